/*
 * Breaks paths into components and walks or grows a tree of named nodes with them. Lookups descend
 * from directory to directory and change nothing, while the adding methods create what is absent
 * and replace a node of the wrong kind. Hashing and comparison fold letters alike, so names that
 * differ only in ASCII case share one slot of the child map.
 */
#include "engine/core/fs/fs_entry.h"

#include "engine/core/str/hash.h"

namespace QZEngine::FS {
namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Splits off the first component of a relative path: separators in front are skipped.
std::string_view FirstComponent(std::string_view path, std::string_view& rest) {
    size_t start = 0;
    while (start < path.size() && IsSeparator(path[start])) ++start;
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    // The separator that ends the component is dropped: "res/a.png" gives "res" and leaves
    // "a.png".
    rest = end < path.size() ? path.substr(end + 1) : std::string_view();
    return path.substr(start, end - start);
}

}  // namespace

uint32_t strHashNoCase(std::string_view name) {
    if (name.empty()) return 0;
    std::string upper(name);
    // Only a to z are folded, so bytes of non-ASCII letters stay case-sensitive. NoCaseEqual must
    // fold the same way, or equal names would land under different hashes.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return murmurHash2(upper.data(), upper.size(), 12345);
}

bool CFSDirectoryEntry::NoCaseEqual::operator()(const std::string& left, const std::string& right) const {
    if (left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i) {
        char l = left[i], r = right[i];
        if (l >= 'a' && l <= 'z') l = static_cast<char>(l - 'a' + 'A');
        if (r >= 'a' && r <= 'z') r = static_cast<char>(r - 'a' + 'A');
        if (l != r) return false;
    }
    return true;
}

CFSEntry* CFSDirectoryEntry::Find(std::string_view path) {
    std::string_view rest;
    const std::string_view name = FirstComponent(path, rest);
    // Nothing but separators is left, so "res/" names the directory itself.
    if (name.empty()) return this;
    auto found = children_.find(std::string(name));
    if (found == children_.end()) return nullptr;
    if (found->second->IsDirectory()) return static_cast<CFSDirectoryEntry*>(found->second.get())->Find(rest);
    // A file ends the walk; separators alone may follow it.
    std::string_view after;
    // "a.png/" still finds the file, while "a.png/x" gives null.
    return FirstComponent(rest, after).empty() ? found->second.get() : nullptr;
}

CFSDirectoryEntry* CFSDirectoryEntry::GetOrAddPath(std::string_view path) {
    CFSDirectoryEntry* directory = this;
    for (;;) {
        std::string_view rest;
        const std::string_view name = FirstComponent(path, rest);
        if (name.empty()) return directory;
        directory = directory->GetOrAddDirectory(name);
        path = rest;
    }
}

CFSDirectoryEntry* CFSDirectoryEntry::GetOrAddDirectory(std::string_view name) {
    std::unique_ptr<CFSEntry>& slot = children_[std::string(name)];
    // The lookup above inserts a null slot for a new name, filled here. Replacing a file destroys
    // its entry, so pointers to it dangle.
    if (!slot || !slot->IsDirectory()) slot = std::make_unique<CFSDirectoryEntry>();
    return static_cast<CFSDirectoryEntry*>(slot.get());
}

CFSFileEntry* CFSDirectoryEntry::GetOrAddFile(std::string_view name) {
    std::unique_ptr<CFSEntry>& slot = children_[std::string(name)];
    // Replacing a directory destroys the whole subtree below it.
    if (!slot || slot->IsDirectory()) slot = std::make_unique<CFSFileEntry>();
    return static_cast<CFSFileEntry*>(slot.get());
}

CFSFileEntry* CFSDirectoryEntry::AddFile(std::string_view folder, std::string_view name) {
    return GetOrAddPath(folder)->GetOrAddFile(name);
}

}  // namespace QZEngine::FS
