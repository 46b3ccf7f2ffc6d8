/*
 * Routes virtual paths into one entry tree and keeps the packs in a table under normalised ids.
 * Mounting only registers a container and its source; Init follows separately, at once in
 * MountAndInit or for the whole table in RebuildAll. Path lookups go to the tree alone and never
 * consult the table.
 */
#include "engine/core/fs/fs_object.h"

#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/core/str/text.h"
#include "engine/platform/system/native_path.h"

namespace QZEngine::FS {
namespace {

// The relative part of a virtual path below "~"; false for a path outside it.
bool BelowRoot(const std::string& virtualPath, std::string& rest) {
    if (virtualPath.empty() || virtualPath[0] != '~') return false;
    // "~/res/a.png" leaves "/res/a.png", whose leading separator the tree walk skips; "~" leaves
    // an empty path, which names the root.
    rest = virtualPath.substr(1);
    return true;
}

}  // namespace

std::string CFSObject::ContainerId(const char* id) {
    // "Data/Main" and "data\main" become the same key, and a null id shares the key of an empty
    // one.
    return strTransform(id ? id : "", kStrLowerCase | kStrToBackslashes);
}

void CFSObject::Mount(const char* id, const char* packPath, uint64_t windowOffset, uint64_t windowLength,
                      const char* mountPoint) {
    std::string fullPath;
    if (!fileFind(fullPath, packPath)) return;
    const std::string key = ContainerId(id);
    if (auto existing = containers_.find(key); existing != containers_.end()) {
        logPrintf("Duplicate container: new=%s existing=%s. Second one was ignored",
                  platform::NativePath(packPath).c_str(), existing->first.c_str());
        return;
    }
    auto container = std::make_shared<CFSContainerZip>();
    container->SetSource(fullPath, windowOffset, windowLength, mountPoint ? mountPoint : "~");
    containers_.emplace(key, std::move(container));
}

void CFSObject::MountAndInit(const char* id, const char* packPath, uint64_t windowOffset,
                             uint64_t windowLength, const char* mountPoint) {
    Mount(id, packPath, windowOffset, windowLength, mountPoint);
    // Mount returns no result, so the id is looked up again. For a duplicate id this runs Init on
    // the container already held.
    if (auto found = containers_.find(ContainerId(id)); found != containers_.end()) found->second->Init();
}

void CFSObject::Unmount(const char* id) {
    containers_.erase(ContainerId(id));
}

void CFSObject::Remount(const char* id, const char* packPath, uint64_t windowOffset, uint64_t windowLength,
                        const char* mountPoint) {
    // Without this, Mount would reject the id as a duplicate. If the new pack is not found, the id
    // ends up with no container.
    Unmount(id);
    Mount(id, packPath, windowOffset, windowLength, mountPoint);
}

void CFSObject::RebuildAll() {
    // Entry pointers obtained earlier dangle after this.
    root_.Clear();
    // Containers are visited in key order, not in the order of mounting.
    for (auto& [id, container] : containers_) container->Init();
}

CFSEntry* CFSObject::FindEntry(const std::string& virtualPath) {
    std::string rest;
    return BelowRoot(virtualPath, rest) ? root_.Find(rest) : nullptr;
}

CFSDirectoryEntry* CFSObject::GetDirectory(const std::string& virtualPath) {
    std::string rest;
    return BelowRoot(virtualPath, rest) ? root_.GetOrAddPath(rest) : &root_;
}

}  // namespace QZEngine::FS
