/*
 * Turns names into full paths and serves them from the mounted packs or the disk. A relative name
 * goes to the search folders with a finder, which calls back into IsFileExistAbsolute for its
 * candidates; the path found is then looked up again by the method that needs it. Existence, size
 * and reading share one order, pack before disk, so they agree on which file a path means.
 * Writing, deleting, moving and creating folders go to the disk alone. Paths are converted to
 * backslashes before they are compared with the base folder or handed to the platform layer.
 */
#include "engine/core/fs/file_manager.h"

#include "engine/core/app/app.h"
#include "engine/core/fs/fs_object.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/path.h"
#include "engine/core/str/text.h"
#include "engine/platform/system/file.h"
#include "engine/platform/system/file_system.h"
#include "engine/platform/system/native_path.h"

using QZEngine::FS::CFSDirectoryEntry;
using QZEngine::FS::CFSFileEntry;
using QZEngine::FS::CFSObject;

namespace {

bool IsEmpty(const char* text) {
    return !text || !*text;
}

std::string Backslashes(const std::string& path) {
    return strTransform(path, kStrToBackslashes);
}

platform::OpenMode ModeOf(int mode) {
    switch (mode) {
        case kFileRead:
            return platform::OpenMode::Read;
        case kFileWrite:
            return platform::OpenMode::Write;
        case kFileAppend:
            return platform::OpenMode::Append;
        default:
            return platform::OpenMode::ReadWrite;
    }
}

// The file entry a virtual path names in the mounted packs, or null (directories do not count).
CFSFileEntry* PackFile(const std::string& virtualPath) {
    QZEngine::FS::CFSEntry* entry = CFSObject::GetInstance()->FindEntry(virtualPath);
    // IsDirectory decides the cast: an entry that is not a directory is taken to be a
    // CFSFileEntry.
    return entry && !entry->IsDirectory() ? static_cast<CFSFileEntry*>(entry) : nullptr;
}

}  // namespace

// A new entry starts as a file and the caller sets the folder flag through the reference. Use that
// reference at once, because the next Add may move the vector's storage.
sDirectoryEntry& cDirectoryListingImpl::Add(const std::string& name) {
    for (auto& entry : entries_)
        if (entry.name == name) return entry;
    entries_.push_back({name, false});
    return entries_.back();
}

// The search paths copy from basePath_, which must stay declared before them so that it is built
// first.
cFileManagerImpl::cFileManagerImpl() : basePath_(appGetBasePath()), searchPaths_(basePath_) {}

// A plain byte comparison of the prefix: case and separators must match the base path, so callers
// convert slashes first.
bool cFileManagerImpl::IsUnderBase(const std::string& path) const {
    return path.compare(0, basePath_.size(), basePath_) == 0;
}

std::string cFileManagerImpl::ToPackPath(const std::string& relative) {
    if (!relative.empty() && relative[0] == '~') return relative;
    return "~\\" + Backslashes(relative);
}

std::string cFileManagerImpl::MapToPack(const std::string& path) const {
    if (!path.empty() && path[0] == '~') return path;
    // The base is cut off by length, without a comparison, so the path must already have passed
    // IsUnderBase. With base '.' and path '.\res\a.png', start moves from 1 past the backslash to
    // 2, and 'res\a.png' becomes '~\res\a.png'.
    size_t start = basePath_.size();
    while (start < path.size() && (path[start] == '/' || path[start] == '\\')) ++start;
    return ToPackPath(path.substr(start));
}

std::string cFileManagerImpl::FindFile(const char* name) {
    if (IsEmpty(name)) return {};
    // An absolute name comes back without a check that it exists, which is why IsFileExist sends
    // such names to IsFileExistAbsolute instead.
    if (pathIsAbsolute(name)) return name;
    cFileFinder finder(strToLower(name));
    return searchPaths_.Enumerate(finder) ? finder.GetResult() : std::string();
}

std::string cFileManagerImpl::FindFont(const char* name, int* flag) {
    if (flag) *flag = 0;
    if (IsEmpty(name)) return {};
    if (pathIsAbsolute(name)) {
        // The search folders are not used for an absolute name. Its extension is replaced, so
        // 'a.ttf' is tried as 'a.fxml'; if that is absent, the 'a.fh' path is returned untested
        // with flag 0.
        const std::string xml = pathReplaceExtension(name, "fxml");
        const bool isXml = IsFileExistAbsolute(xml.c_str());
        if (flag) *flag = isXml ? 1 : 0;
        return isXml ? xml : pathReplaceExtension(name, "fh");
    }
    const std::string lower = strToLower(name);
    cFontFinder finder(lower);
    if (!searchPaths_.Enumerate(finder)) {
        logPrintf("Font was not found: %s", platform::NativePath(lower).c_str());
        return {};
    }
    if (flag) *flag = finder.GetFlag();
    return finder.GetResult();
}

bool cFileManagerImpl::Enumerate(cBaseFinder& finder) {
    return searchPaths_.Enumerate(finder);
}

bool cFileManagerImpl::IsFileExist(const char* path) {
    if (IsEmpty(path)) return false;
    if (pathIsAbsolute(path)) return IsFileExistAbsolute(path);
    return !FindFile(strToLower(path).c_str()).empty();
}

bool cFileManagerImpl::IsFileExistAbsolute(const char* path) {
    if (IsEmpty(path)) return false;
    const std::string backslashed = Backslashes(path);
    if (IsUnderBase(backslashed) && PackFile(MapToPack(backslashed))) return true;
    // A folder of that name does not count as a file.
    return platform::GetEntryKind(backslashed) == platform::EntryKind::File;
}

// Returns 0 for a missing file as well as for an empty one, so the size alone can't tell them
// apart.
uint64_t cFileManagerImpl::GetFileSizeAbsolute(const std::string& path) {
    const std::string backslashed = Backslashes(path);
    if (IsUnderBase(backslashed))
        if (CFSFileEntry* member = PackFile(MapToPack(backslashed))) return member->size;
    uint64_t size = 0;
    return platform::GetEntryKind(backslashed, &size) == platform::EntryKind::File ? size : 0;
}

uint64_t cFileManagerImpl::GetFileSize(const char* path) {
    if (IsEmpty(path)) return 0;
    if (pathIsAbsolute(path)) return GetFileSizeAbsolute(path);
    const std::string found = FindFile(strToLower(path).c_str());
    return found.empty() ? 0 : GetFileSizeAbsolute(found);
}

bool cFileManagerImpl::DeleteFile(const char* path) {
    return !IsEmpty(path) && platform::DeleteFile(Backslashes(path));
}

// A relative name is searched for only when reading. In the other modes the file may not exist
// yet, so 'saves/a.txt' simply becomes '.\saves\a.txt'. The caller owns the result and gives it
// back through Close.
cFileBase* cFileManagerImpl::Open(const char* path, int mode) {
    if (IsEmpty(path)) return nullptr;
    std::string full;
    if (pathIsAbsolute(path))
        full = path;
    else if (mode == kFileRead)
        full = FindFile(path);
    else
        full = std::string(".") + "\\" + path;
    if (full.empty()) return nullptr;
    full = Backslashes(full);

    // Only pure reading looks in the packs; append and read-write go to the disk even when a pack
    // holds the same path.
    if (mode == kFileRead && IsUnderBase(full)) {
        if (CFSFileEntry* member = PackFile(MapToPack(full))) {
            std::shared_ptr<platform::File> handle = member->container->Open();
            // A pack that can't be opened ends the attempt here; the disk is not tried in its
            // place.
            if (!handle) return nullptr;
            // The file takes its own references to the container and the handle, so both outlive a
            // Close of the pack.
            return new cFileArchive(member->container, std::move(handle), member->dataOffset, member->size);
        }
    }
    int error = 0;
    std::unique_ptr<platform::File> file = platform::File::Open(full, ModeOf(mode), &error);
    // Left empty for reading, which keeps a failed open, and later a failed Close, from being
    // reported as a failed save.
    const std::string savePath = mode == kFileRead ? std::string() : full;
    if (!file) {
        if (!savePath.empty()) fileReportSaveFailure(savePath, error);
        return nullptr;
    }
    return new cFileUsual(std::move(file), savePath);
}

bool cFileManagerImpl::Close(cFileBase* file) {
    if (!file) return false;
    // A pack member's Close answers false by design (its handle belongs to the pack): only a
    // disk file can fail to close.
    const bool closed = file->Close() || dynamic_cast<cFileArchive*>(file);
    // Release deletes the object and returns nothing, so the result had to be taken from Close
    // before it.
    file->Release();
    return closed;
}

size_t cFileManagerImpl::LoadFile(const char* path, void** buffer) {
    // Cleared before anything can fail, so that every early return leaves the caller with a null
    // buffer.
    if (buffer) *buffer = nullptr;
    if (!buffer) return 0;
    cFileBase* file = Open(path, kFileRead);
    if (!file) return 0;
    const uint64_t size = file->GetSize();
    // The upper limit matters where size_t is narrower than 64 bits: the cast for the allocation
    // would otherwise cut the size down.
    if (size == 0 || size > SIZE_MAX) {
        Close(file);
        return 0;
    }
    char* data = static_cast<char*>(memAlloc(static_cast<size_t>(size)));
    size_t done = 0;
    // A read may deliver less than asked: a 100-byte file may arrive as 60 and then 40 bytes.
    while (done < size) {
        const size_t got = file->Read(data + done, static_cast<size_t>(size) - done);
        if (got == 0) break;  // a file that shrank or a cut pack: never wait for more
        done += got;
    }
    Close(file);
    // A partial file is never handed out: the buffer is freed here and the caller's pointer is
    // still null.
    if (done < size) {
        logPrintf("File was cut short while reading: %s", platform::NativePath(path).c_str());
        memFree(data);
        return 0;
    }
    *buffer = data;
    return static_cast<size_t>(size);
}

size_t cFileManagerImpl::SaveFile(const char* path, const void* data, size_t size) {
    cFileBase* file = Open(path, kFileWrite);
    if (!file) return 0;
    const size_t written = file->Write(data, size);
    // Close stands first in the condition so that it runs after a short write too; the other way
    // round, the file would stay open.
    return Close(file) && written == size ? written : 0;
}

void cFileManagerImpl::AddSearchPath(const char* path) {
    if (IsEmpty(path)) return;
    std::string root =
        pathIsAbsolute(path) ? std::string(path) : pathJoin(searchPaths_.GetBaseFolder(), path, '\\');
    // Finders join folder and name without adding a separator, so a root has to end in a
    // backslash.
    searchPaths_.AddRoot(Backslashes(pathAddSeparator(root, '\\')));
}

void cFileManagerImpl::ResetSearchPaths() {
    searchPaths_.ResetRoots();
}

cDirectoryListing* cFileManagerImpl::ListDirectory(const char* path) {
    if (IsEmpty(path)) return nullptr;
    const bool absolute = pathIsAbsolute(path);
    const std::string backslashed = Backslashes(path);
    std::string virtualPath;
    if (!absolute)
        virtualPath = "~\\" + backslashed;
    else if (IsUnderBase(backslashed))
        virtualPath = MapToPack(backslashed);

    cDirectoryListingImpl* listing = nullptr;
    if (QZEngine::FS::CFSEntry* entry = CFSObject::GetInstance()->FindEntry(virtualPath);
        entry && entry->IsDirectory()) {
        listing = new cDirectoryListingImpl;
        // Pack children go in first; the disk entries below are merged into the same listing.
        for (const auto& [name, child] : static_cast<CFSDirectoryEntry*>(entry)->GetChildren())
            listing->Add(name).isDirectory = child->IsDirectory();
    }
    const std::string diskPath = absolute ? backslashed : searchPaths_.GetBaseFolder() + backslashed;
    std::vector<platform::FolderEntry> entries;
    if (platform::ListFolder(diskPath, entries)) {
        for (const auto& entry : entries) {
            if (!listing) listing = new cDirectoryListingImpl;
            // Add finds a name the packs already gave, so it is listed once, and the disk's answer
            // on whether it is a folder replaces the pack's. Names are compared exactly, including
            // case.
            listing->Add(entry.name).isDirectory = entry.isFolder;
        }
    }
    return listing;
}

void cFileManagerImpl::Release(cDirectoryListing* listing) {
    delete listing;
}

bool cFileManagerImpl::CreateDirectory(const char* path, bool recursive) {
    return !IsEmpty(path) && pathIsAbsolute(path) && platform::CreateFolder(Backslashes(path), recursive);
}

bool cFileManagerImpl::EmptyDirectory(const char* path) {
    if (IsEmpty(path) || !pathIsAbsolute(path)) return false;
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(Backslashes(path), entries)) return false;
    // The result of each deletion is not looked at: true means that the folder could be listed,
    // not that it is now empty.
    for (const auto& entry : entries) platform::DeleteFile(pathJoin(Backslashes(path), entry.name, '\\'));
    return true;
}

bool cFileManagerImpl::RemoveDirectory(const char* path) {
    return !IsEmpty(path) && pathIsAbsolute(path) && platform::RemoveEmptyFolder(Backslashes(path));
}

bool cFileManagerImpl::MoveFile(const char* from, const char* to) {
    // Both names must be absolute; a relative one fails here without a search.
    return !IsEmpty(from) && !IsEmpty(to) && pathIsAbsolute(from) && pathIsAbsolute(to) &&
           platform::MoveFileNoReplace(Backslashes(from), Backslashes(to));
}
