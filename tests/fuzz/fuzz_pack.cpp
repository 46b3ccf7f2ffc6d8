// The pack reader on arbitrary bytes: mount, read every member found, unmount.
#include <cstdint>
#include <string>

#include "engine/core/fs/file_api.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/fs/fs_object.h"
#include "tests/fuzz/scratch_folder.h"

namespace {

void ReadAll(QZEngine::FS::CFSDirectoryEntry& directory, const std::string& path) {
    for (const auto& [name, child] : directory.GetChildren()) {
        const std::string childPath = path + "\\" + name;
        if (child->IsDirectory()) {
            ReadAll(static_cast<QZEngine::FS::CFSDirectoryEntry&>(*child), childPath);
            continue;
        }
        auto* file = static_cast<QZEngine::FS::CFSFileEntry*>(child.get());
        std::shared_ptr<platform::File> handle = file->container->Open();
        if (!handle) continue;
        cFileArchive member(file->container, handle, file->dataOffset, file->size);
        char buffer[4096];
        for (int i = 0; i < 64 && member.Read(buffer, sizeof buffer); ++i) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratchFile("input.zip", data, size);
    auto* fs = QZEngine::FS::CFSObject::GetInstance();
    fs->MountAndInit("fuzz", path.c_str(), 0, 0, "~\\fuzz");
    if (auto* root = fs->FindEntry("~\\fuzz"); root && root->IsDirectory())
        ReadAll(static_cast<QZEngine::FS::CFSDirectoryEntry&>(*root), "~\\fuzz");
    fs->Unmount("fuzz");
    fs->RebuildAll();
    return 0;
}
