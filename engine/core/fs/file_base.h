#pragma once
// Open files handed out by the file manager: a file on disk or a member read in place from
// its pack.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class File;
}
namespace QZEngine::FS {
class CFSContainer;
}

class cFileBase {
public:
    virtual ~cFileBase() = default;
    virtual bool Close() = 0;
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual size_t Write(const void* data, size_t count) = 0;
    virtual uint64_t GetSize() = 0;
    virtual bool Seek(uint64_t position) = 0;
    virtual bool Skip(int64_t delta) = 0;
    virtual uint64_t Tell() = 0;
    virtual bool IsEOF() = 0;
    virtual bool Flush() = 0;
    // Closes and deletes the object.
    virtual void Release() = 0;
};

class cFileBaseImpl : public cFileBase {
public:
    bool Skip(int64_t delta) override;
    void Release() override;
};

// A save that failed: an error-log and a text-log line with the file and the system's reason.
void fileReportSaveFailure(const std::string& path, int error);

// A file on disk. One opened for writing replaces the named file only when closed
// successfully (see platform::File), so Close reports whether the data is in place; a written
// file names its path, so that a failed Close is reported.
class cFileUsual final : public cFileBaseImpl {
public:
    explicit cFileUsual(std::unique_ptr<platform::File> file, std::string savePath = {});
    ~cFileUsual() override;

    bool Close() override;
    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* data, size_t count) override;
    uint64_t GetSize() override;
    bool Seek(uint64_t position) override;
    uint64_t Tell() override;
    bool IsEOF() override;
    bool Flush() override;

private:
    std::unique_ptr<platform::File> file_;
    std::string savePath_;  // empty for a file that is only read
};

// A stored pack member, read at its data offset with reads that leave the pack's handle
// unpositioned, so members of one pack may be read from several threads at once.
class cFileArchive final : public cFileBaseImpl {
public:
    cFileArchive(std::shared_ptr<QZEngine::FS::CFSContainer> container,
                 std::shared_ptr<platform::File> handle, uint64_t dataOffset, uint64_t size);
    ~cFileArchive() override;

    bool Close() override { return false; }  // the handle belongs to the pack
    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void*, size_t) override { return 0; }
    uint64_t GetSize() override { return size_; }
    bool Seek(uint64_t position) override;
    uint64_t Tell() override { return handle_ ? position_ : 0; }
    bool IsEOF() override { return position_ >= size_; }
    bool Flush() override { return false; }

private:
    std::shared_ptr<QZEngine::FS::CFSContainer> container_;  // kept alive while the member is open
    std::shared_ptr<platform::File> handle_;
    uint64_t dataOffset_;
    uint64_t size_;
    uint64_t position_ = 0;
};
