// The map's looks and hover: a point's state from its level record, the episode columns'
// summaries, and the tooltips of both.
#include <cstdio>
#include <string>

#include "src/engine/localize.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid_object.h"
#include "src/shell/cursors.h"
#include "src/shell/game_context.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"

namespace {

constexpr const char* kHoverSound = "res/sounds/m_point_sel.ogg";
// Added to the end of a column's state while the pointer is on it, and cut off again by
// WithoutColumnHover.
constexpr const char* kColumnHover = "|SEL";
const Engine::Color kLevelLine = Engine::Color::FromArgb(0xFF3A1000);
const Engine::Color kColumnFirstLine = Engine::Color::FromArgb(0xFF157800);
const Engine::Color kColumnLine = Engine::Color::FromArgb(0xFF6C4F35);

// The number of levels of episode index e (the fifth holds only the bonus level).
int LevelsIn(int episode) {
    return episode < 4 ? 10 : 1;
}

// Turns zero-based indexes into the one-based names of the layout: level 13 is episode 1, number 3
// and so "2_4", and the bonus level 40 is "5_1".
std::string PointName(int episode, int number) {
    return std::to_string(episode + 1) + "_" + std::to_string(number + 1);
}

// Cuts one trailing hover suffix, so "ALL_SECRETS_FOUND|SEL" becomes "ALL_SECRETS_FOUND"; a state
// without it comes back unchanged. The length is tested first because the unsigned subtraction
// would wrap for a shorter state.
std::string WithoutColumnHover(const std::string& state) {
    const std::string suffix = kColumnHover;
    const bool hovered = state.size() >= suffix.size() &&
                         state.compare(state.size() - suffix.size(), suffix.size(), suffix) == 0;
    return hovered ? state.substr(0, state.size() - suffix.size()) : state;
}

// 125 seconds give "02:05". Minutes are not carried into hours, so 3725 seconds give "62:05".
std::string Clock(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

// Counts per episode while it sets the looks, then hands the counts to UpdateEpisodeColumn. It
// must run after the map tree is in place, because points are found by name, and before the
// constructor's Select, which reads levelPoints_.
void MapScreen::RefreshLevelPoints() {
    Profile* profile = GetCurrentProfile();
    const bool relax = profile->mode == Game::EGameMode::RELAX;
    const bool allOpen = CheatsEnabled && MapAllLevelsOpen;
    const std::string finished = relax ? "FIN_RELAX" : "FIN_NORMAL";
    const std::string expertFinished = relax ? "FIN_RELAX" : "FIN_EXPERT";
    // The slot of a level without a point stays null; UpdateHover and Select test for that.
    std::fill(levelPoints_.begin(), levelPoints_.end(), nullptr);
    for (int episode = 0; episode < 5; ++episode) {
        int passed = 0, expert = 0, allSecrets = 0;
        for (int number = 0; number < LevelsIn(episode); ++number) {
            const int level = episode * 10 + number;
            Game::GridObject* point = FindObject(PointName(episode, number));
            if (point == nullptr) {
                // A level the map does not show cannot spoil its episode's secrets.
                ++allSecrets;
                continue;
            }
            const LevelRecord record = *profile->GetLevelRecord(level);
            levelPoints_[static_cast<size_t>(level)] = point;
            Game::GridObject* companion = FindObject("h_" + PointName(episode, number));
            std::string look;
            bool secrets = false;
            // The debug switch shows the best look and counts the level in all three totals, but
            // leaves the profile's record as it is.
            if (allOpen) {
                look = expertFinished;
                secrets = true;
                ++passed, ++expert, ++allSecrets;
            } else if (record.compl_ == 0) {
                look = "LOCKED";
            } else if (record.compl_ == 2 || record.compl_ == 3) {
                // In compl_, 0 is locked, 2 is passed and 3 is passed as expert; another value
                // means open but not passed. In relax mode 2 and 3 look alike, yet 3 still counts
                // as expert.
                look = record.compl_ == 3 ? expertFinished : finished;
                secrets = record.allKeys;
                ++passed;
                if (record.compl_ == 3) ++expert;
                if (secrets) ++allSecrets;
            } else {
                look = "AVAILABLE";
            }
            // The companion gets the plain look; the secrets suffix goes to the point alone.
            if (companion != nullptr) companion->SetState(look, nullptr);
            point->SetState(secrets ? look + "|ALL_SECRETS" : look, nullptr);
        }
        // Episode index 4 holds the bonus level and has neither a column nor an EpisodeStats
        // entry.
        if (episode < 4) UpdateEpisodeColumn(episode, allSecrets, passed, expert);
    }
}

void MapScreen::UpdateEpisodeColumn(int episode, int allSecrets, int passed, int expert) {
    EpisodeStats[episode] = {passed, expert, allSecrets};
    Game::GridObject* column = MapColumns[episode];
    // The expert count is used directly as the frame number: three expert levels show frame 3.
    if (auto* base = Engine::Utils::FindNamed<Engine::SpriteActor>(*column, "Base")) base->SetFrame(expert);
    column->SetState(allSecrets == 10 ? "ALL_SECRETS_FOUND" : "", nullptr);
}

// Runs on pointer moves and again on every update, since the map can move under a resting pointer.
// Points are tested first, and a hit returns before the columns are looked at, so a hovered column
// keeps its look while the pointer is on a point.
void MapScreen::UpdateHover(const Deku2D::Vector2& position) {
    // The window stops reporting the pointer while it is over a top button, so the last position
    // off the buttons would keep its point or column hovered beside the button: the button takes
    // the hover, and the cursor its hover handler chose.
    const bool overButton = IsButtonHovered();
    bool pointHit = false;
    int hitEpisode = -1, hitNumber = -1;
    for (size_t i = 0; i < levelPoints_.size(); ++i) {
        Game::GridObject* point = levelPoints_[i];
        if (point == nullptr) continue;
        const int episode = static_cast<int>(i) / 10, number = static_cast<int>(i) % 10;
        // Both parts: "2_3" and "1_3" share their number within the episode.
        const bool hovered = hoveredEpisode_ == episode && hoveredInEpisode_ == number;
        if (overButton || !point->HitTest(position)) {
            if (hovered) {
                point->OnHoverLeave();
                tooltip_->FadeOut();
                // This field alone marks that no point is hovered; hoveredEpisode_ keeps its old
                // value, so test hoveredInEpisode_ before using the pair.
                hoveredInEpisode_ = -1;
            }
            continue;
        }
        pointHit = true;
        hitEpisode = episode;
        hitNumber = number;
        // Without this the sound and the tooltip would start afresh on every update.
        if (hovered) continue;
        Engine::Utils::PlaySoundEffect(kHoverSound);
        hoveredEpisode_ = episode;
        hoveredInEpisode_ = number;
        // Must come before ShowLevelTips, which changes the frame to 0 for a locked level.
        point->SetSelectionFrame(2);
        point->OnHoverEnter();
        ShowLevelTips(point, static_cast<int>(i));
    }
    if (pointHit) {
        hoveredEpisode_ = hitEpisode;
        hoveredInEpisode_ = hitNumber;
        return;
    }
    if (overButton) {
        tooltip_->FadeOut();
        LeaveColumn();
        return;
    }
    Game::SetCursor(Game::CursorMain4);
    const bool relax = GetCurrentProfile()->mode == Game::EGameMode::RELAX;
    for (int column = 0; column < 4; ++column) {
        if (!MapColumns[column]->HitTest(position)) continue;
        // Repeated on every call, not just on entry, so the tooltip shows the current counts and
        // is placed again while the map scrolls.
        ShowEpisodeTips(column, relax);
        if (column != hoveredColumn_) {
            // The old column has to be left first, because LeaveColumn finds it through
            // hoveredColumn_.
            LeaveColumn();
            hoveredColumn_ = column;
            MapColumns[column]->SetState(MapColumns[column]->GetState() + kColumnHover, nullptr);
            MapColumns[column]->OnHoverEnter();
        }
        return;
    }
    tooltip_->FadeOut();
    LeaveColumn();
}

void MapScreen::LeaveColumn() {
    // UpdateHover calls this on each pass that finds nothing, so no hovered column is the usual
    // case.
    if (hoveredColumn_ == -1) return;
    Game::GridObject* column = MapColumns[hoveredColumn_];
    column->SetState(WithoutColumnHover(column->GetState()), nullptr);
    column->OnHoverLeave();
    hoveredColumn_ = -1;
}

void MapScreen::ShowLevelTips(Game::GridObject* point, int level) {
    const LevelRecord record = *GetCurrentProfile()->GetLevelRecord(level);
    const int episode = level / 10;
    tooltip_->SetStyle(2);
    tooltip_->Clear();
    // Adds a text and ends its row. The closing texts for a locked or unpassed level bypass it and
    // so leave no empty row below.
    const auto line = [this](const std::string& text) {
        tooltip_->AddText(text, kLevelLine);
        tooltip_->AddRowBreak();
    };
    // With the debug switch on, the tooltip carries the title alone, as the record may not match
    // the look shown.
    if (CheatsEnabled && MapAllLevelsOpen) {
        tooltip_->SetStyle(2);
    } else if (record.compl_ == 0) {
        if (episode == 4) line(Localize("TOOLTIP_MAP_FOR_EXPERTS"));
        tooltip_->AddText(Localize("TOOLTIP_MAP_LEVEL_LOCKED"), kLevelLine);
        tooltip_->SetStyle(0);
        // Takes back the frame 2 that UpdateHover has just set.
        point->SetSelectionFrame(0);
    } else if (record.compl_ == 2 || record.compl_ == 3) {
        if (record.compl_ == 3 && GetCurrentProfile()->mode != Game::EGameMode::RELAX)
            line(Localize("TOOLTIP_MAP_EXPERT"));
        // A time of -1 means that none is recorded, and Clock must not be given it.
        if (record.time != -1) line(Localize("TOOLTIP_MAP_LEVEL_TIME") + Clock(record.time));
        if (record.score > 0) line(Localize("TOOLTIP_MAP_LEVEL_SCORE") + std::to_string(record.score));
        line(
            Localize(record.allKeys ? "TOOLTIP_MAP_ALL_SECRETS_FOUND" : "TOOLTIP_MAP_NOT_ALL_SECRETS_FOUND"));
    } else {
        tooltip_->AddText(Localize("TOOLTIP_MAP_LEVEL_NOT_PASSED"), kLevelLine);
    }
    tooltip_->SetTitle(episode == 4 ? "TOOLTIP_MAP_BONUS_LEVEL"
                                    : Localize("LEVEL") + " " + std::to_string(level + 1));
    tooltip_->PlaceNear(point);
    tooltip_->FadeIn();
}

void MapScreen::ShowEpisodeTips(int column, bool relax) {
    const EpisodeStat& stat = EpisodeStats[column];
    tooltip_->SetStyle(3);
    tooltip_->Clear();
    tooltip_->SetTitle(Localize("TIPS_COLUMN_TITLE" + std::to_string(column)));
    // The total is fixed at 10 because the columns stand for episode indexes 0 to 3, which have
    // ten levels each.
    tooltip_->AddText(Localize("TIPS_COLUMN_PASSED") + std::to_string(stat.passed) +
                          Localize("TIPS_COLUMN_PASSED_OF") + "10",
                      kColumnFirstLine);
    tooltip_->AddRowBreak();
    if (!relax) {
        tooltip_->AddText(Localize("TIPS_COLUMN_PASSED_EXPERT") + std::to_string(stat.expert), kColumnLine);
        tooltip_->AddRowBreak();
    }
    tooltip_->AddText(Localize("TIPS_COLUMN_GATHERED_ALL_SECRETS") + std::to_string(stat.allSecrets),
                      kColumnLine);
    tooltip_->PlaceNear(MapColumns[column]);
    tooltip_->FadeIn();
}
