// The level check on arbitrary level files, in a copy of the sample game data (its templates
// are what the references name): whatever the document, the check answers and a level it does
// not refuse loads with its references resolved. Every fatal report, of the reader or the
// loader, ends the run as a finding: the check exists so that no level reaches one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/fs/fs_object.h"
#include "mflect/type_info.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/level/check/level_check.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mflect::finalize_registry();
    const std::filesystem::path game = fuzz::ScratchPath("game");
    std::filesystem::copy(WAYFORGE_SOURCE_DIR "/assets", game, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(game);
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratchFile("level.json", data, size);
    if (Game::CheckLevelFile(path).Refused()) return 0;
    std::unique_ptr<Engine::Actor> level(Engine::Utils::LoadActor(path, true));
    return 0;
}
