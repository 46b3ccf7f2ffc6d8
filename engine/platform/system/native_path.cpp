#include "engine/platform/system/native_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::atomic<long> gListingsRead{0};

// Listings of folders by their resolved path: lower-cased name -> name on disk.
class FolderCache {
public:
    // The entry of the folder whose name matches the component ignoring ASCII case; "" when none.
    std::string Match(const std::string& folder, std::string_view component) {
        struct stat info {};
        if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
        std::lock_guard lock(mutex_);
        Listing& listing = folders_[folder];
        // A relative key names another folder after a change of the working folder: the
        // folder's identity is checked along with its time of change.
        if (!listing.valid || listing.device != info.st_dev || listing.inode != info.st_ino ||
            !SameTime(listing.modified, info.st_mtim))
            Read(folder, info, listing);
        if (listing.exact.count(std::string(component))) return std::string(component);
        auto found = listing.lowered.find(LowerAscii(component));
        return found == listing.lowered.end() ? std::string() : found->second;
    }

    void Forget(const std::string& folder) {
        std::lock_guard lock(mutex_);
        folders_.erase(folder);
    }

private:
    struct Listing {
        bool valid = false;
        timespec modified{};
        dev_t device = 0;
        ino_t inode = 0;
        std::unordered_set<std::string> exact;
        // The lower-cased form maps to the first of its names in sorted order, so a folder
        // holding both "A" and "a" resolves the same way each run.
        std::unordered_map<std::string, std::string> lowered;
    };

    static void Read(const std::string& folder, const struct stat& info, Listing& listing) {
        ++gListingsRead;
        listing.exact.clear();
        listing.lowered.clear();
        listing.valid = true;
        listing.modified = info.st_mtim;
        listing.device = info.st_dev;
        listing.inode = info.st_ino;
        DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
        if (!dir) return;
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            std::string lower = LowerAscii(name);
            auto [slot, added] = listing.lowered.emplace(lower, name);
            if (!added && name < slot->second) slot->second = name;
            listing.exact.insert(std::move(name));
        }
        closedir(dir);
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> folders_;
};

FolderCache& Cache() {
    static FolderCache cache;
    return cache;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string NativePath(std::string_view path) {
    std::string native(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

std::string ResolvePath(std::string_view path) {
    std::string native = NativePath(path);
    if (native.empty() || native[0] == '/' || Exists(native)) return native;

    // Rebuilt component by component; each folder is named exactly as its cache key.
    std::string resolved;
    bool matching = true;
    size_t start = 0;
    while (start < native.size()) {
        size_t end = native.find('/', start);
        if (end == std::string::npos) end = native.size();
        std::string_view component(native.data() + start, end - start);
        start = end + 1;
        if (component.empty()) continue;  // doubled separators
        std::string name(component);
        if (matching && component != "." && component != "..") {
            std::string match = Cache().Match(resolved, component);
            if (match.empty())
                matching = false;  // nothing below a missing folder can match either
            else
                name = std::move(match);
        }
        resolved = resolved.empty() ? name : resolved + "/" + name;
    }
    if (!native.empty() && native.back() == '/') resolved += '/';
    return resolved;
}

void ForgetFolderOf(const std::string& nativePath) {
    Cache().Forget(FolderOf(nativePath));
}

long FolderListingsRead() {
    return gListingsRead;
}

}  // namespace platform
