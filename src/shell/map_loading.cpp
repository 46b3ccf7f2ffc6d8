// The start-up work of the map: the level-restrictions cache, one level file per call, and the
// placing of the map's objects, one per call.
#include <memory>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/transform_actor.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/shell/game_loading_screen.h"
#include "src/shell/level_files.h"
#include "src/shell/map_screen.h"

std::vector<Game::BuildingLevelRestrictions> LevelRestrictionsCache[4];
int LevelRestrictionsCursor = 0;
int MapPrepareCursor = 0;

namespace {

// The levels read per mode: the bonus level 40 is never read.
constexpr int kCachedLevels = 40;

// Every kind at level 1 where the file gives nothing to read. The level check's reader, never
// the fatal loader: a broken level must not end the start-up.
Game::BuildingLevelRestrictions ReadRestrictions(const std::string& path) {
    if (!fileExists(path.c_str())) return {};
    std::string error;
    std::unique_ptr<Engine::Actor> root(Engine::Utils::LoadActor(path, false, &error));
    if (root == nullptr) {
        logPrintf("Level restrictions of %s: %s; every building kind stays at level 1", path.c_str(),
                  error.c_str());
        return {};
    }
    const auto* grid =
        static_cast<Game::Grid*>(mflect::object_cast(root.get(), Game::Grid::StaticTypeInfo()));
    if (grid == nullptr) {
        logPrintf("Level restrictions of %s: its root is no Grid; every building kind stays at level 1",
                  path.c_str());
        return {};
    }
    return grid->LevelSettings.GetBuildingLevelRestrictions();
}

}  // namespace

bool LoadNextLevelRestrictions(Game::EGameMode mode) {
    const int index = static_cast<int>(mode);
    if (index < 0 || index >= 4) return true;
    const int level = LevelRestrictionsCursor;
    LevelRestrictionsCache[index].push_back(ReadRestrictions(LevelFilePath(mode, level)));
    LevelRestrictionsCursor = level + 1;
    if (LevelRestrictionsCursor == kCachedLevels) {
        LevelRestrictionsCursor = 0;
        return true;
    }
    ++LoadingProgressCount;
    return false;
}

bool PrepareNextMapObject() {
    if (MapRoot == nullptr || MapPrepareCursor >= MapObjectCount) return true;
    Engine::Actor* object = MapRoot->GetChild(0)->GetChild(MapPrepareCursor);
    if (auto* gridObject =
            static_cast<Game::GridObject*>(mflect::object_cast(object, Game::GridObject::StaticTypeInfo())))
        gridObject->OnPlaced();
    ++MapPrepareCursor;
    ++LoadingProgressCount;
    return false;
}
