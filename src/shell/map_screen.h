#pragma once
// The level map of the current mode: a point per level whose look tells what the player achieved
// there, a column per episode with its summary, and the top buttons "Menu", "Next", "Episodes"
// and "Options". The map is dragged up and down, coasts after a drag and scrolls itself to an
// episode; hovering a point shows its record, a click selects an open point and a click on the
// selected one (or "Next") starts it through the level loading screen.
//
// The map's tree is built once per run, by the throw-away map screen of the game-loading screen,
// and lent to every later map screen. The same start-up fills the level-restrictions cache,
// which the level screen reads.
#include <map>
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"
#include "src/data/level_records.h"
#include "src/engine/window.h"
#include "src/shell/game_mode.h"

namespace Engine {
class SoundActor;
class TransformActor;
}  // namespace Engine

namespace Game {
class GridObject;
class Tooltip;
}  // namespace Game

// One episode's summary for its column's tooltip.
struct EpisodeStat {
    int passed = 0;
    int expert = 0;
    int allSecrets = 0;
};

// All loading steps are done; from then on every map screen reuses the tree. Set only by the
// game-loading screen.
extern bool MapBuilt;
// Holds the map; its child 0 is the root of res/json/interface/map.json. Never deleted.
extern Engine::TransformActor* MapRoot;
// The layout root's child count.
extern int MapObjectCount;
// The episode columns by column number.
extern Game::GridObject* MapColumns[4];
// Every grid object among the layout root's children, by unique name.
extern std::map<std::string, Game::GridObject*> MapObjectsByName;
// The buttons the map layout registered in the first map screen, given to every later one.
extern Engine::Window::ButtonMap MapSavedButtons;
extern std::string MapAmbientSound;
// Per episode 1 to 4, rewritten whenever the points' looks are set.
extern EpisodeStat EpisodeStats[4];
// Debug switch: every level counts as open; the map toggles it with Shift and A while the
// debug switch is on.
extern bool MapAllLevelsOpen;
// The building restrictions of each mode's level files, one entry per level 0..39 in order.
extern std::vector<Game::BuildingLevelRestrictions> LevelRestrictionsCache[4];
// The next level file to read into the cache, and the next map object to prepare.
extern int LevelRestrictionsCursor;
extern int MapPrepareCursor;

// Reads one level file of the mode into the cache: true when the mode is complete (levels 0 to
// 39 were read). A missing file gets a default entry, silently, and so does an unreadable one or
// one whose root is no grid, with a log line: the level screen reads the entry by its level.
bool LoadNextLevelRestrictions(Game::EGameMode mode);
// Places one object of the map layout; true when all are done.
bool PrepareNextMapObject();

class MapScreen : public Engine::Window {
public:
    static constexpr float kMaxOffset = 598.0f;

    MapScreen();
    // Gives the map tree back; the tree survives.
    ~MapScreen() override;

    void OnMouseMoved(const Deku2D::Vector2& position) override;
    // 1 the left button, 16 shift, 65 the letter A.
    void OnKeyPressed(int key) override;
    void OnKeyReleased(int key) override;
    void OnUpdate(float dt) override;

    // Every point's and column's look from the profile; rewrites EpisodeStats.
    void RefreshLevelPoints();
    void UpdateEpisodeColumn(int episode, int allSecrets, int passed, int expert);
    // Hover of points and columns, with their tooltips.
    void UpdateHover(const Deku2D::Vector2& position);
    void ShowEpisodeTips(int column, bool relax);
    void StartSelectedLevel();
    void FadeOutToLevel();
    void OpenLevel();
    void ScrollToEpisodes();
    void ReturnToMainMenu();

    // The map's vertical offset, 0 to 598 at rest.
    static float GetOffset();
    static void SetOffset(float offset);

    int GetSelectedLevel() const { return selectedLevel_; }
    int GetSelectedInEpisode() const { return selectedInEpisode_; }
    int GetHoveredColumn() const { return hoveredColumn_; }
    bool IsAutoScrolling() const { return autoScrolling_; }
    bool IsDragging() const { return dragging_; }
    float GetScrollSpeed() const { return scrollSpeed_; }
    // Level order, 41 slots; a point the layout lacks is null.
    const std::vector<Game::GridObject*>& GetLevelPoints() const { return levelPoints_; }
    Game::Tooltip* GetMapTooltip() const { return tooltip_; }

private:
    void BuildMapTree();
    void BorrowMapTree();
    void SetTopButtonHandlers();
    // The open level moves the pulse and the selection.
    void Select(int level);
    bool IsOpen(int level) const;
    void StartAutoScroll(float distance, int direction);
    void StopAutoScroll();
    void AutoScroll(float dt);
    void Coast(float dt);
    void ShowLevelTips(Game::GridObject* point, int level);
    void LeaveColumn();

    bool scrollFirstBrake_ = true;
    float scrollBrakeTime_ = 1.0f;
    float scrollBrakeElapsed_ = 0.0f;
    float scrollTravelled_ = 0.0f;
    float scrollDistance_ = 0.0f;
    float scrollAcceleration_ = 500.0f;
    int episodeOffsets_[4] = {10, 200, 350, 500};
    Game::Tooltip* tooltip_ = nullptr;
    bool dragging_ = false;
    Deku2D::Vector2 lastMousePos_{0.0f, 0.0f};
    float scrollSpeed_ = 0.0f;
    int selectedInEpisode_ = 0;
    int selectedEpisode_ = 0;
    int hoveredEpisode_ = -1;
    int selectedLevel_ = 0;
    int scrollDirection_ = 1;
    int hoveredInEpisode_ = -1;
    std::vector<Game::GridObject*> levelPoints_;
    bool shiftDown_ = false;
    int hoveredColumn_ = -1;
    bool autoScrolling_ = false;
    Engine::SoundActor* ambientSound_ = nullptr;
};
