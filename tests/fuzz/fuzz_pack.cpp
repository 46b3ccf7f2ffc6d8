// The pack reader on arbitrary bytes: mount, load every member found through the file manager
// as the game does, unmount.
#include <cstdint>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/fs/fs_object.h"
#include "engine/core/memory/mem.h"
#include "tests/fuzz/scratch_folder.h"

namespace {

// The file manager maps a path below the base folder to the pack's "~\..." of the same rest.
void LoadAll(QZEngine::FS::CFSDirectoryEntry& directory, const std::string& path) {
    for (const auto& [name, child] : directory.GetChildren()) {
        const std::string childPath = path + "\\" + name;
        if (child->IsDirectory()) {
            LoadAll(static_cast<QZEngine::FS::CFSDirectoryEntry&>(*child), childPath);
            continue;
        }
        void* bytes = nullptr;
        if (fileLoad(childPath.c_str(), &bytes)) memFree(bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratchFile("input.zip", data, size);
    auto* fs = QZEngine::FS::CFSObject::GetInstance();
    fs->MountAndInit("fuzz", path.c_str(), 0, 0, "~\\fuzz");
    if (auto* root = fs->FindEntry("~\\fuzz"); root && root->IsDirectory())
        LoadAll(static_cast<QZEngine::FS::CFSDirectoryEntry&>(*root),
                std::string(appGetBasePath()) + "\\fuzz");
    fs->Unmount("fuzz");
    fs->RebuildAll();
    return 0;
}
