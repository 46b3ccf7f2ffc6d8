// What the level screen and the task rules feed the HUD: the stock, the clock bar, the evening
// notice and the task list.
#include <algorithm>

#include "src/data/level_settings.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/localize.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"
#include "src/level/hud/hud.h"
#include "src/level/hud/task_line.h"
#include "src/widgets/tooltip.h"

namespace Game {

namespace {

constexpr Engine::Color kCountColour = Engine::Color::FromArgb(0xFF000000);
constexpr Engine::Color kFullColour = Engine::Color::FromArgb(0xFFFF0000);
// The clock bar's first pixels stand for the red time.
constexpr float kRedPixels = 35.0f;
constexpr float kEveningPixels = 33.0f;
// The day part empties five seconds before the red time begins.
constexpr float kDayLead = 5.0f;
constexpr float kNightNoticeSeconds = 2.0f;

std::array<int, HUD::kResources> Counts(const GameResources& r) {
    return {r.Food, r.Wood, r.Stones, r.Money, r.Bombs};
}

// Both rows of the column at x, its texture fraction following; x is kept on the bar.
void SetColumn(Engine::DistortionMesh& mesh, int column, float x, float width) {
    x = std::clamp(x, 0.0f, width);
    for (int row = 0; row < 2; ++row) {
        Engine::DistortionMesh::VertexRef vertex = mesh.GetVertex(column, row);
        vertex.position->x = x;
        vertex.texCoord->x = width > 0.0f ? x / width : 0.0f;
    }
}

// The share of the green time left that the day part shows, 1 at the start. A green time of
// five seconds or less has no lead to spare: its part empties as the red time begins.
float DayShare(float remaining, float green, float red) {
    if (green > kDayLead) return (remaining - red - kDayLead) / (green - kDayLead);
    return (remaining - red) / green;
}

}  // namespace

void HUD::SetResourceCounts(const GameResources& counts, const GameResources& limits) {
    const std::array<int, kResources> count = Counts(counts), limit = Counts(limits);
    for (int i = 0; i < kResources; ++i) {
        resourceCounts_[i]->SetText(std::to_string(count[i]));
        resourceCounts_[i]->SetColor(count[i] < limit[i] ? kCountColour : kFullColour);
    }
}

void HUD::SetBagBonusText(const std::string& text) {
    for (int i = 0; i < kResources; ++i) {
        bagTexts_[i]->SetText(text);
        resourceCounts_[i]->GetPosition().y = text.empty() ? 11.0f : 19.0f;
    }
}

void HUD::SetTimeBar(float remaining, float green, float red) {
    if (green == 0.0f) return;
    const float width = timeBarFill_->GetSprite().GetCurrentFrame().Width;
    SetColumn(*timeBarFill_, 0, 0.0f, width);
    if (remaining < red) {
        if (timeBarFill_->GetSpriteFrame() != 1 && !frozen_) {
            timeBarFill_->SetFrame(1);
            timeBarFill_->RebuildMesh();
        }
        SetColumn(*timeBarFill_, 1, 0.0f, width);
        SetColumn(*timeBarFill_, 2, kEveningPixels * remaining / red, width);
        return;
    }
    SetColumn(*timeBarFill_, 1, kRedPixels, width);
    SetColumn(*timeBarFill_, 2, kRedPixels + (width - kRedPixels) * DayShare(remaining, green, red), width);
}

void HUD::HideTimeBar() {
    timeBarFill_->SetVisible(false);
    timeBarBack_->SetFrame(1);
}

void HUD::ShowNightTooltip() {
    nightTooltipShown_ = true;
    nightTooltipTime_ = 0.0f;
    nightTooltipDuration_ = kNightNoticeSeconds;
    nightTooltip_->Clear();
    nightTooltip_->SetTitle("TOOLTIP_TIMEBAR_NIGHT");
    nightTooltip_->ShowAt(BelowCentre(*timeBarBack_, 15.0f));
    nightTooltip_->FadeIn();
}

void HUD::OnUpdate(float dt) {
    if (!built_) return;
    if (nightTooltipShown_) {
        nightTooltipTime_ += dt;
        if (nightTooltipTime_ > nightTooltipDuration_) {
            nightTooltipShown_ = false;
            nightTooltip_->FadeOut();
        }
    }
    UpdateBonuses(dt);
}

void HUD::AddTaskLine(const LevelTask& task) {
    const int targets = task.GetTargetCount();
    const int done = task.CountDone();
    std::string suffix;
    if (targets > 0 && TaskShowsCount(targets, task.GetTarget(0)) && done != 0 && done != targets)
        suffix = TaskCountSuffix(targets - done);
    taskList_->AppendMarkup(TaskIconMarkup(task.IsDone()) + Localize(task.Text) + suffix);
}

}  // namespace Game
