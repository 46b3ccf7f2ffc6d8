#pragma once
// The virtual file system: mounted packs and the tree of their members below "~".
#include <map>
#include <memory>
#include <string>

#include "engine/core/fs/fs_container.h"
#include "engine/core/fs/fs_entry.h"
#include "engine/core/singleton/singleton.h"

namespace QZEngine::FS {

class CFSObject : public cSingleton<CFSObject> {
public:
    // Registers a zip pack found through the search folders under the id; its members are
    // read by its Init. A missing pack is ignored; a known id is logged and ignored.
    void Mount(const char* id, const char* packPath, uint64_t windowOffset, uint64_t windowLength,
               const char* mountPoint);
    // Mount, then Init of the container held under the id.
    void MountAndInit(const char* id, const char* packPath, uint64_t windowOffset, uint64_t windowLength,
                      const char* mountPoint);
    // Takes the container out of the table; the entries of its members stay (and keep it
    // alive) until the next RebuildAll.
    void Unmount(const char* id);
    void Remount(const char* id, const char* packPath, uint64_t windowOffset, uint64_t windowLength,
                 const char* mountPoint);
    // Empties the tree and reads every container of the table again.
    void RebuildAll();

    // The entry a virtual path ("~", "~\res", "~/res/a.png") names, or null.
    CFSEntry* FindEntry(const std::string& virtualPath);
    // The directory of a virtual path, created along the way; the root for any other path.
    CFSDirectoryEntry* GetDirectory(const std::string& virtualPath);

private:
    static std::string ContainerId(const char* id);

    std::map<std::string, std::shared_ptr<CFSContainer>> containers_;
    CFSDirectoryEntry root_;
};

}  // namespace QZEngine::FS
