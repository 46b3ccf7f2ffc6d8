#pragma once
// The one door through which the engine and the game find, open, read and write files.
// A relative name is searched in the search folders (the current language's folder first);
// a path under the base folder is looked up in the mounted packs before the disk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/fs/directory_listing.h"
#include "engine/core/fs/file_base.h"
#include "engine/core/fs/finders.h"
#include "engine/core/fs/search_paths.h"
#include "engine/core/singleton/singleton.h"

// Open modes.
enum : int { kFileRead = 1, kFileWrite = 2, kFileAppend = 4 };  // any other value reads and writes

class cFileManager {
public:
    virtual ~cFileManager() = default;
    // The full path of a file: an absolute name as given, a relative one found through the
    // search folders (lower-cased); "" when not found.
    virtual std::string FindFile(const char* name) = 0;
    // The font's path in its XML form (flag 1, "fxml") or bitmap form (flag 0, "fh").
    virtual std::string FindFont(const char* name, int* flag) = 0;
    virtual bool Enumerate(cBaseFinder& finder) = 0;
    virtual bool IsFileExist(const char* path) = 0;
    virtual bool IsFileExistAbsolute(const char* path) = 0;
    virtual bool DeleteFile(const char* path) = 0;
    virtual cFileBase* Open(const char* path, int mode) = 0;
    // Closes and releases a file; false when the close failed (for a written file: the data
    // did not reach the disk and the old file is unchanged).
    virtual bool Close(cFileBase* file) = 0;
    virtual uint64_t GetFileSize(const char* path) = 0;
    // Reads a whole file into a buffer from memAlloc (not terminated) that the caller frees
    // with memFree. 0 and no buffer for a missing, empty or unreadable file.
    virtual size_t LoadFile(const char* path, void** buffer) = 0;
    // Writes a whole file; the byte count, or 0 when it could not be written (the old file is
    // then unchanged).
    virtual size_t SaveFile(const char* path, const void* data, size_t size) = 0;
    virtual void AddSearchPath(const char* path) = 0;
    virtual void ResetSearchPaths() = 0;
    // A listing released with Release, or null when neither the packs nor the disk have the folder.
    virtual cDirectoryListing* ListDirectory(const char* path) = 0;
    virtual void Release(cDirectoryListing* listing) = 0;
    virtual bool CreateDirectory(const char* path, bool recursive) = 0;
    virtual bool EmptyDirectory(const char* path) = 0;
    virtual bool RemoveDirectory(const char* path) = 0;
    // Fails when the target exists.
    virtual bool MoveFile(const char* from, const char* to) = 0;
};

class cFileManagerImpl : public cFileManager, public cIntSingleton<cFileManagerImpl> {
public:
    cFileManagerImpl();

    std::string FindFile(const char* name) override;
    std::string FindFont(const char* name, int* flag) override;
    bool Enumerate(cBaseFinder& finder) override;
    bool IsFileExist(const char* path) override;
    bool IsFileExistAbsolute(const char* path) override;
    bool DeleteFile(const char* path) override;
    cFileBase* Open(const char* path, int mode) override;
    bool Close(cFileBase* file) override;
    uint64_t GetFileSize(const char* path) override;
    size_t LoadFile(const char* path, void** buffer) override;
    size_t SaveFile(const char* path, const void* data, size_t size) override;
    void AddSearchPath(const char* path) override;
    void ResetSearchPaths() override;
    cDirectoryListing* ListDirectory(const char* path) override;
    void Release(cDirectoryListing* listing) override;
    bool CreateDirectory(const char* path, bool recursive) override;
    bool EmptyDirectory(const char* path) override;
    bool RemoveDirectory(const char* path) override;
    bool MoveFile(const char* from, const char* to) override;

    // A path under the base folder as a virtual path ('.\res\a.png' -> '~\res\a.png').
    bool IsUnderBase(const std::string& path) const;
    std::string MapToPack(const std::string& path) const;

private:
    static std::string ToPackPath(const std::string& relative);
    uint64_t GetFileSizeAbsolute(const std::string& path);

    std::string basePath_;
    cFileSearchPaths searchPaths_;
};
