#pragma once
// The bytes of a zip archive, read at offsets: a span in memory or a window of a file read in
// place, so that minizip needs no file of the archive's own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class File;
}

namespace QZEngine::FS {

class ZipSource {
public:
    virtual ~ZipSource() = default;
    virtual uint64_t Size() const = 0;
    // Up to count bytes at offset, which lies inside [0, Size()]; fewer only at the end or on an
    // error.
    virtual size_t ReadAt(uint64_t offset, void* buffer, size_t count) const = 0;
};

// Bytes owned by the caller, which keeps them alive as long as the source.
class MemoryZipSource final : public ZipSource {
public:
    MemoryZipSource(const void* data, size_t size)
        : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    uint64_t Size() const override { return size_; }
    size_t ReadAt(uint64_t offset, void* buffer, size_t count) const override;

private:
    const unsigned char* data_;
    size_t size_;
};

// The bytes [offset, offset + length) of a file; length 0 means up to its end.
class FileWindowZipSource final : public ZipSource {
public:
    // Null when the file cannot be opened or the window does not lie inside it.
    static std::unique_ptr<FileWindowZipSource> Open(const std::string& path, uint64_t offset,
                                                     uint64_t length);
    ~FileWindowZipSource() override;

    uint64_t Size() const override { return length_; }
    size_t ReadAt(uint64_t offset, void* buffer, size_t count) const override;

private:
    FileWindowZipSource(std::unique_ptr<platform::File> file, uint64_t offset, uint64_t length);

    std::unique_ptr<platform::File> file_;
    uint64_t offset_;
    uint64_t length_;
};

}  // namespace QZEngine::FS
