#pragma once
// The set-up of a benchmark of game trees: the file system read again from the working
// folder, the registry linked, the folder's resource manifest loaded, and the renderer started
// over a main window of the given size on the offscreen driver. A failed step aborts.
#include <cstdlib>
#include <filesystem>

#include "engine/core/app/app.h"
#include "engine/core/fs/fs_object.h"
#include "engine/media/render/renderer.h"
#include "engine/platform/window/window.h"
#include "mflect/type_info.h"
#include "src/shell/game_context.h"
#include "src/widgets/resource_front_end.h"

namespace bench {

inline void StartGameFolderRenderer(int width, int height) {
    appCheckEngineVersion(QZENGINE_VERSION);  // as the program's start does, so no box asks for it
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    mflect::finalize_registry();
    Game::ResourceFrontEnd::GetManifest().Load();
    platform::WindowHandle window = nullptr;
    if (platform::VideoInit()) window = platform::CreateMainWindow("bench", false, nullptr);
    if (!window) std::abort();
    platform::MoveWindow(window, 0, 0, width, height);
    if (grInit(width, height, 32, 0, 1, window) != 0) std::abort();
}

// The sample data's folder as the working folder and the renderer over the wide logical screen,
// both set up once for the whole program.
inline void StartWideSampleRenderer() {
    static const bool started = [] {
        std::filesystem::current_path(WAYFORGE_ASSETS);
        VirtualScreenWidth = 1366;
        VirtualScreenHeight = 768;
        StartGameFolderRenderer(VirtualScreenWidth, VirtualScreenHeight);
        return true;
    }();
    (void)started;
}

}  // namespace bench
