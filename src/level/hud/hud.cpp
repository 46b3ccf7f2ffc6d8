#include "src/level/hud/hud.h"

#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/format.h"

namespace Game {

namespace {

std::string Counts(const GameResources& r) {
    return Engine::Utils::Format("%d %d %d %d %d", r.Food, r.Wood, r.Stones, r.Money, r.Bombs);
}

}  // namespace

HUD* HUD::current_ = nullptr;

HUD::HUD(int levelNumber) : levelNumber_(levelNumber) {
    current_ = this;
    windowName_ = "HUD";
    scoreText_ = new Engine::TextActor;
    scoreText_->SetText("0");
    GetRoot()->InsertChild(scoreText_, 0);
    sunHolder_ = new Engine::TransformActor;
    GetRoot()->InsertChild(sunHolder_, 0);
}

HUD::~HUD() {
    if (current_ == this) current_ = nullptr;
}

void HUD::Build(const BonusLevelSettings&) {
    Note("Build");
}

void HUD::SetResourceCounts(const GameResources& counts, const GameResources& limits) {
    Note("SetResourceCounts " + Counts(counts) + " / " + Counts(limits));
}

void HUD::SetTimeBar(float remaining, float green, float red) {
    Note(Engine::Utils::Format("SetTimeBar %g %g %g", remaining, green, red));
}

void HUD::HideTimeBar() {
    Note("HideTimeBar");
}

void HUD::UpdateManaBar() {
    Note("UpdateManaBar");
}

void HUD::ShowNightTooltip() {
    Note("ShowNightTooltip TOOLTIP_TIMEBAR_NIGHT");
}

void HUD::OpenInGameMenu() {
    Note("OpenInGameMenu");
    paused_ = true;
    destroyEnabled_ = false;
    if (Window* level = GetParentWindow()) {
        level->paused_ = true;
        level->ShowChildWindow("InGameMenu");
    }
}

void HUD::EnableDestroyButton() {
    Note("EnableDestroyButton");
    destroyEnabled_ = true;
}

void HUD::ReleaseHover() {
    Note("ReleaseHover");
}

void HUD::UpdateLevelCaption() {
    Note("UpdateLevelCaption");
}

}  // namespace Game
