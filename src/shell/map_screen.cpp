/*
 * Shows the shared map tree in a window, moves it vertically and turns keys and clicks into
 * selection, scrolling and level starts. While MapBuilt is false the constructor builds the tree
 * and fills the globals that describe it; afterwards it borrows the tree and registers the saved
 * buttons with the new window. Dragging, coasting and automatic scrolling exclude one another, and
 * all of them act through the y position of MapRoot. The tree outlives the screens, so it has to
 * be detached before a screen is replaced or destroyed.
 */
#include "src/shell/map_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/engine/animation/animate.h"
#include "src/engine/sound_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/template_path.h"
#include "src/shell/cursors.h"
#include "src/shell/game_context.h"
#include "src/shell/level_files.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/main_menu_screen.h"
#include "src/shell/options_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"

bool MapBuilt = false;
Engine::TransformActor* MapRoot = nullptr;
int MapObjectCount = 0;
Game::GridObject* MapColumns[4] = {};
std::map<std::string, Game::GridObject*> MapObjectsByName;
Engine::Window::ButtonMap MapSavedButtons;
// The sound name from the map's level settings, kept so that BorrowMapTree can start it; empty
// when the layout root is no Grid.
std::string MapAmbientSound;
EpisodeStat EpisodeStats[4];
bool MapAllLevelsOpen = false;

namespace {

constexpr const char* kMapLayout = "res/json/interface/map.json";
constexpr const char* kTopButtons = "res/json/interface/top-buttons-map-global.json";
constexpr const char* kBonusPoint = "5_1";
constexpr const char* kTopButtonNames[] = {"Menu", "Next", "Episodes", "Options"};
constexpr int kLeftButton = 1, kShift = 16, kLetterA = 65;
// The offset ScrollToEpisodes heads for; it lies inside the range 0 to kMaxOffset.
constexpr float kEpisodesOffset = 567.0f;
constexpr float kFadeSeconds = 0.5f;
const Engine::Color kBlack = Engine::Color::FromArgb(0xFF000000);
const Engine::Color kClear = Engine::Color::FromArgb(0x00000000);

// The result is null for a layout child of another kind, so callers test it before use.
Game::GridObject* AsGridObject(Engine::Actor* actor) {
    return static_cast<Game::GridObject*>(mflect::object_cast(actor, Game::GridObject::StaticTypeInfo()));
}

Engine::Actor* LayoutRoot() {
    return MapRoot->GetChild(0);
}

// The column number of a "column_N" name: -1 for another name, and, with a log line, for a
// number the map has no column of.
int ColumnNumber(const std::string& uniqueName) {
    const std::vector<std::string> pieces = Engine::Utils::Split(uniqueName, '_');
    if (pieces.size() < 2 || pieces[0] != "column") return -1;
    char* end = nullptr;
    const long number = std::strtol(pieces[1].c_str(), &end, 10);
    // The empty piece is tested separately because strtol would read it as 0. The end pointer
    // rejects trailing text: "column_2" gives 2, while "column_2x" and "column_7" are logged and
    // give -1.
    if (pieces[1].empty() || *end != '\0' || number < 0 || number > 3) {
        logPrintf("%s: %s names no column 0 to 3; it is ignored", kMapLayout, uniqueName.c_str());
        return -1;
    }
    return static_cast<int>(number);
}

// The map cannot be shown without these objects.
void RequireObject(const void* object, const std::string& name) {
    if (object == nullptr)
        appFatalErrorAt(std::string(kMapLayout) + ": no object " + name, __FILE__, __LINE__);
}

}  // namespace

// The order matters: the tree must be attached before the points are looked up, and
// RefreshLevelPoints must fill levelPoints_ before Select starts a pulse in it.
MapScreen::MapScreen() : levelPoints_(LEVEL_COUNT, nullptr) {
    if (MapBuilt)
        BorrowMapTree();
    else
        BuildMapTree();
    // A screen that did not give the tree back (none of the program's) is left without it.
    if (MapRoot->GetParent() != nullptr) MapRoot->RemoveFromParent();
    GetRoot()->InsertChild(MapRoot, GetRoot()->GetChildCount());
    GetRoot()->InsertChild(LoadLayout(kTopButtons, true), 1);
    Profile* profile = GetCurrentProfile();
    // Set for every screen, because the same tree serves all modes and would keep the visibility
    // of the last one. BuildMapTree has made sure the point exists.
    MapObjectsByName[kBonusPoint]->SetVisible(profile->mode != Game::EGameMode::RELAX);
    tooltip_ = new Game::Tooltip;
    GetRoot()->InsertChild(tooltip_, 0);
    tooltip_->SetVisible(false);
    profile->level = profile->GetLastAvailableLevel();
    RefreshLevelPoints();
    // A negative level cannot index levelPoints_, so level 0 is selected instead.
    const int level = std::max(profile->level, 0);
    Select(level);
    SetTopButtonHandlers();
    // The bonus level belongs to no episode of the table: the last episode's offset shows it.
    SetOffset(static_cast<float>(episodeOffsets_[std::min(level / 10, 3)]));
}

// The parent is compared because OpenLevel or ReturnToMainMenu may have detached the tree already,
// and another screen may hold it by now.
MapScreen::~MapScreen() {
    if (MapRoot != nullptr && MapRoot->GetParent() == GetRoot()) MapRoot->RemoveFromParent();
}

void MapScreen::BuildMapTree() {
    // Only a test builds twice; the old tree goes with everything that pointed into it.
    if (MapRoot != nullptr && MapRoot->GetParent() != nullptr) MapRoot->RemoveFromParent();
    // Deleting the root invalidates the pointers in MapColumns and MapObjectsByName, hence the two
    // resets that follow.
    delete MapRoot;
    std::fill(std::begin(MapColumns), std::end(MapColumns), nullptr);
    MapObjectsByName.clear();
    MapRoot = new Engine::TransformActor;
    MapRoot->SetPosition({0.0f, 0.0f});
    MapRoot->InsertChild(LoadLayout(kMapLayout, false), 0);
    Engine::Actor* layoutRoot = LayoutRoot();
    MapObjectCount = layoutRoot->GetChildCount();
    // Taken before the constructor loads the top buttons, so the saved map holds none of them;
    // each screen loads its own.
    MapSavedButtons = GetButtons();
    MapAmbientSound.clear();
    if (auto* grid =
            static_cast<Game::Grid*>(mflect::object_cast(layoutRoot, Game::Grid::StaticTypeInfo()))) {
        grid->GetTerrainLayers().causticAlpha_ = settings_.WaterSettings.WaterAlpha;
        MapAmbientSound = grid->LevelSettings.AmbientSound;
    }
    for (int i = 0; i < MapObjectCount; ++i) {
        Game::GridObject* object = AsGridObject(layoutRoot->GetChild(i));
        // Children of other kinds still count in MapObjectCount, so index loops over the layout
        // must cast each child again.
        if (object == nullptr) continue;
        const int column = ColumnNumber(object->GetUniqueName());
        if (column != -1) MapColumns[column] = object;
        MapObjectsByName[object->GetUniqueName()] = object;
    }
    // The lookup inserts a null entry for an unknown name, which RequireObject then reports as
    // fatal.
    RequireObject(MapObjectsByName[kBonusPoint], kBonusPoint);
    for (int column = 0; column < 4; ++column)
        RequireObject(MapColumns[column], "column_" + std::to_string(column));
}

// Prepares a tree that an earlier screen has used: fades in from black, starts the ambient sound,
// registers the buttons with this window and clears leftover pulses and hovers.
void MapScreen::BorrowMapTree() {
    Engine::Utils::AnimateColor(GetDarkening(), kBlack, kClear, kFadeSeconds, 0, nullptr);
    if (!MapAmbientSound.empty() && ambientSound_ == nullptr) {
        const std::string file = Game::TemplatePath("res/sounds/", MapAmbientSound);
        if (!file.empty()) {
            ambientSound_ = new Engine::SoundActor;
            ambientSound_->SetFilename(file);
            ambientSound_->SetLoop(true);
            GetRoot()->InsertChild(ambientSound_, 0);
        }
    }
    if (ambientSound_ != nullptr) ambientSound_->Play();
    // The buttons live in the shared tree, but registration belongs to a window, so each borrowing
    // screen has to repeat it.
    for (const auto& [layer, buttons] : MapSavedButtons)
        for (Engine::Button* button : buttons) RegisterButton(button, layer);
    Engine::Actor* layoutRoot = LayoutRoot();
    for (int i = 0; i < MapObjectCount && i < layoutRoot->GetChildCount(); ++i) {
        if (Game::GridObject* object = AsGridObject(layoutRoot->GetChild(i))) {
            // The previous screen may have left its selected point pulsing or an object hovered;
            // this screen's fields know nothing of that.
            object->StopPulse();
            object->OnHoverLeave();
        }
    }
}

void MapScreen::SetTopButtonHandlers() {
    for (const char* name : kTopButtonNames) {
        // UpdateHover leaves the cursor alone while a button is hovered, so these handlers decide
        // it there.
        SetHoverEnterHandler(name, [](Engine::Button*) { Game::SetCursor(Game::CursorMain); });
        SetHoverLeaveHandler(name, [](Engine::Button*) { Game::SetCursor(Game::CursorMain4); });
    }
    SetClickHandler("Menu", [this](Engine::Button*) { CloseWith([this] { ReturnToMainMenu(); }); });
    SetClickHandler("Next", [this](Engine::Button*) { StartSelectedLevel(); });
    SetClickHandler("Episodes", [this](Engine::Button*) {
        // A second start would reset the travelled distance in the middle of the scroll.
        if (!autoScrolling_) ScrollToEpisodes();
    });
    SetClickHandler("Options", [this](Engine::Button*) { AddChildWindow(new OptionsScreen); });
}

float MapScreen::GetOffset() {
    return MapRoot->GetPosition().y;
}

void MapScreen::SetOffset(float offset) {
    MapRoot->SetPosition({MapRoot->GetPosition().x, offset});
}

// Any compl_ other than 0 counts as open, passed or not.
bool MapScreen::IsOpen(int level) const {
    return (CheatsEnabled && MapAllLevelsOpen) || GetCurrentProfile()->GetLevelRecord(level)->compl_ != 0;
}

// Expects a level from 0 to 40 and skips a missing point. The old pulse stops before the new one
// starts, so selecting the same level again leaves it pulsing. Level 27 becomes episode 2, number
// 7.
void MapScreen::Select(int level) {
    if (Game::GridObject* old = levelPoints_[static_cast<size_t>(selectedLevel_)]) old->StopPulse();
    if (Game::GridObject* point = levelPoints_[static_cast<size_t>(level)]) point->StartPulse();
    selectedLevel_ = level;
    selectedEpisode_ = level / 10;
    selectedInEpisode_ = level % 10;
}

void MapScreen::OnKeyPressed(int key) {
    if (key == kShift) shiftDown_ = true;
    if (key == kLetterA && CheatsEnabled && shiftDown_) {
        MapAllLevelsOpen = !MapAllLevelsOpen;
        RefreshLevelPoints();
        // With the switch off the selected level may be locked again, so the selection returns to
        // the profile's level, which OpenLevel leaves unchanged while the switch is on.
        if (!MapAllLevelsOpen) Select(std::max(GetCurrentProfile()->level, 0));
    }
    // The map keeps the hover of the last pointer position off the buttons: a click that a top
    // button takes is that button's alone.
    if (key != kLeftButton || IsButtonHovered()) return;
    dragging_ = true;
    if (hoveredInEpisode_ != -1) {
        const int level = hoveredEpisode_ * 10 + hoveredInEpisode_;
        // A click on a locked point falls through to the column test below.
        if (IsOpen(level)) {
            if (level == selectedLevel_) {
                StartSelectedLevel();
            } else {
                Engine::Utils::PlaySoundEffect("res/sounds/m_point_click.ogg");
                Select(level);
            }
            return;
        }
    }
    if (hoveredColumn_ != -1)
        StartAutoScroll(std::fabs(GetOffset() - static_cast<float>(episodeOffsets_[hoveredColumn_])), 1);
}

void MapScreen::OnKeyReleased(int key) {
    // From here on OnUpdate lets the map coast with the speed of the last drag step.
    if (key == kLeftButton) dragging_ = false;
    if (key == kShift) shiftDown_ = false;
}

void MapScreen::StartSelectedLevel() {
    const int level = selectedEpisode_ * 10 + selectedInEpisode_;
    // Level 0 can always be started, even while it shows as locked.
    if (level == 0 || IsOpen(level)) FadeOutToLevel();
}

void MapScreen::FadeOutToLevel() {
    // The level opens when the darkening has reached black, not at the click.
    Engine::Utils::AnimateColor(GetDarkening(), kClear, kBlack, kFadeSeconds, 0,
                                [this](Engine::Animator*) { CloseWith([this] { OpenLevel(); }); });
}

void MapScreen::OpenLevel() {
    // Detached before SetScreen replaces this screen, so that the shared tree does not go with it.
    MapRoot->RemoveFromParent();
    const int level = selectedEpisode_ * 10 + selectedInEpisode_;
    Profile* profile = GetCurrentProfile();
    // A level opened through the debug switch must not become the profile's current level; the
    // path below uses the chosen level either way.
    if (!(CheatsEnabled && MapAllLevelsOpen)) profile->level = level;
    Engine::Window::SetScreen(new LevelLoadingScreen(LevelFilePath(profile->mode, level)), false);
}

void MapScreen::ReturnToMainMenu() {
    MapRoot->RemoveFromParent();
    Engine::Window::SetScreen(new MainMenuScreen, false);
}

// Scrolls in one direction: from offset 200 the distance is 367, and beyond 567 nothing moves. A
// distance of exactly 0 is started and then ended by AutoScroll at once.
void MapScreen::ScrollToEpisodes() {
    const float distance = kEpisodesOffset - GetOffset();
    if (distance < 0.0f) {
        autoScrolling_ = false;
        scrollDistance_ = 0.0f;
        return;
    }
    StartAutoScroll(distance, -1);
}

// The distance is a length without sign. From rest the speed turns negative in AutoScroll, so
// direction 1 lowers the offset and -1 raises it. The speed itself is not reset here.
void MapScreen::StartAutoScroll(float distance, int direction) {
    autoScrolling_ = true;
    scrollBrakeElapsed_ = 0.0f;
    scrollDistance_ = distance;
    scrollTravelled_ = 0.0f;
    scrollDirection_ = direction;
}

void MapScreen::StopAutoScroll() {
    scrollSpeed_ = 0.0f;
    autoScrolling_ = false;
    // Arms the braking calculation for the next scroll.
    scrollFirstBrake_ = true;
}

void MapScreen::OnMouseMoved(const Deku2D::Vector2& position) {
    if (dragging_ && !autoScrolling_) {
        const float dy = position.y - lastMousePos_.y;
        const float offset = GetOffset();
        if ((offset >= 0.0f && dy > 0.0f) || (offset >= 0.0f && offset < kMaxOffset && dy < 0.0f))
            scrollSpeed_ = dy;
        // A step that would leave the range is dropped, not shortened: at offset 595 a step of 5
        // moves nothing.
        if (offset + dy >= 0.0f && offset + dy <= kMaxOffset) SetOffset(offset + dy);
    } else {
        UpdateHover(position);
    }
    // Stored in both branches, so a drag measures its first step from where the pointer was, and
    // OnUpdate tests the hover at the latest position.
    lastMousePos_ = position;
}

void MapScreen::OnUpdate(float dt) {
    UpdateHover(lastMousePos_);
    if (autoScrolling_)
        AutoScroll(dt);
    else if (!dragging_)
        Coast(dt);
}

// Here the speed is a distance per update, taken over from the drag, and dt affects the damping
// alone: with dt 0.02 a speed of 10 drops to 9.8.
void MapScreen::Coast(float dt) {
    const float offset = GetOffset();
    if (offset >= 0.0f && offset < kMaxOffset) {
        scrollSpeed_ *= 1.0f - dt;
        if (std::fabs(scrollSpeed_) < 1.0f) scrollSpeed_ = 0.0f;
    } else {
        // Snaps to the nearer end: 605 goes to 598 and -4 goes to 0. The step below may overshoot
        // the range, and the next update brings the map back here.
        SetOffset(std::fabs(offset) > std::fabs(offset - kMaxOffset) ? kMaxOffset : 0.0f);
        scrollSpeed_ = 0.0f;
    }
    SetOffset(GetOffset() + scrollSpeed_);
}

// Speeds up over the first half of the distance and slows down over the second, with the speed in
// units per second. From rest, a distance of 180 reaches about 300 at the halfway mark; the
// remaining 90 then take 90 * 2 / 300 = 0.6 seconds, which is also 300 / 500.
void MapScreen::AutoScroll(float dt) {
    // Nothing to travel: there is no braking time to compute, and the map stays where it is.
    if (!(scrollDistance_ > 0.0f)) {
        StopAutoScroll();
        return;
    }
    if (scrollTravelled_ < scrollDistance_ * 0.5f) {
        scrollSpeed_ -= scrollAcceleration_ * dt;
    } else {
        if (scrollFirstBrake_) {
            // Computed once, when braking begins, from the peak speed and the distance left. A
            // speed of 0 would divide by zero, so it gives no braking time and the scroll ends in
            // this update.
            scrollBrakeTime_ = scrollSpeed_ != 0.0f
                                   ? std::fabs((scrollDistance_ - scrollTravelled_) * 2.0f / scrollSpeed_)
                                   : 0.0f;
            scrollFirstBrake_ = false;
        }
        scrollBrakeElapsed_ += dt;
        scrollSpeed_ += scrollAcceleration_ * dt;
    }
    scrollTravelled_ += std::fabs(scrollSpeed_ * dt);
    // Braking ends by time, not by distance. Stopping sets the speed to 0, so the line below then
    // adds nothing.
    if (!scrollFirstBrake_ && scrollBrakeElapsed_ >= scrollBrakeTime_) StopAutoScroll();
    SetOffset(GetOffset() + scrollSpeed_ * dt * static_cast<float>(scrollDirection_));
}
