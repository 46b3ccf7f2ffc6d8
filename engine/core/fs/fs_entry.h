#pragma once
// The tree of virtual paths below "~" that mounted packs fill.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace QZEngine::FS {

class CFSContainer;

// MurmurHash2 (seed 12345) over the upper-cased bytes; 0 for an empty name.
uint32_t strHashNoCase(std::string_view name);

class CFSEntry {
public:
    enum Kind { kFile = 0, kDirectory = 1 };
    explicit CFSEntry(Kind kind) : kind_(kind) {}
    virtual ~CFSEntry() = default;
    bool IsDirectory() const { return kind_ == kDirectory; }

private:
    Kind kind_;
};

class CFSFileEntry : public CFSEntry {
public:
    CFSFileEntry() : CFSEntry(kFile) {}

    uint64_t size = 0;        // uncompressed size of the member
    uint64_t dataOffset = 0;  // of its first data byte in the pack file
    uint64_t storedSize = 0;  // compressed size (equal to size for stored members)
    // The pack the member comes from; shared, so that the pack outlives every entry naming it.
    std::shared_ptr<CFSContainer> container;
};

class CFSDirectoryEntry : public CFSEntry {
public:
    struct NoCaseHash {
        size_t operator()(const std::string& name) const { return strHashNoCase(name); }
    };
    struct NoCaseEqual {
        bool operator()(const std::string& left, const std::string& right) const;
    };
    using Children = std::unordered_map<std::string, std::unique_ptr<CFSEntry>, NoCaseHash, NoCaseEqual>;

    CFSDirectoryEntry() : CFSEntry(kDirectory) {}

    // The entry a relative path names below this directory (this one for an empty path), or null.
    CFSEntry* Find(std::string_view path);
    // The directory a relative path names, created along the way (a file in the way becomes
    // an empty directory).
    CFSDirectoryEntry* GetOrAddPath(std::string_view path);
    CFSDirectoryEntry* GetOrAddDirectory(std::string_view name);
    // An existing file entry is reused; a directory of the name is replaced by a new file entry.
    CFSFileEntry* GetOrAddFile(std::string_view name);
    CFSFileEntry* AddFile(std::string_view folder, std::string_view name);

    const Children& GetChildren() const { return children_; }
    void Clear() { children_.clear(); }

private:
    Children children_;
};

}  // namespace QZEngine::FS
