/*
 * Shows the grid of one level file with the terrain speeds and alphas of settings_, and lets a key
 * toggle its ground codes. grid_ stays null when the root is of another type, so its users must
 * test it.
 */
#include "src/shell/level_viewer.h"

#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/grid/grid.h"

namespace {

constexpr int kKeyM = 'M';

}  // namespace

LevelViewer::LevelViewer(const std::string& path) {
    Engine::Actor* loaded = Engine::Utils::LoadActor(path, true);
    grid_ = static_cast<Game::Grid*>(mflect::object_cast(loaded, Game::Grid::StaticTypeInfo()));
    if (grid_ == nullptr) {
        logPrintf("%s: its root is no Grid; nothing to show", path.c_str());
        // Nothing has taken the loaded root yet, so it is deleted here.
        delete loaded;
        return;
    }
    // The tuning the level screen gives the layers.
    Game::TerrainLayers& layers = grid_->GetTerrainLayers();
    layers.lavaSpeed_ = settings_.WaterSettings.LavaSpeed;
    layers.cloudSpeed_ = settings_.WaterSettings.CloudsSpeed;
    layers.lavaAlpha_ = settings_.WaterSettings.LavaAlpha;
    layers.cloudAlpha_ = settings_.WaterSettings.CloudsAlpha;
    GetRoot()->AddChild(grid_);
}

void LevelViewer::OnKeyPressed(int key) {
    if (key == kKeyM && grid_ != nullptr) grid_->GridVisible = !grid_->GridVisible;
}
