#pragma once
// An open file of the operating system.
//
// A file opened for writing (created or truncated) is written to a temporary file in the same
// folder and only replaces the named file when Close succeeds: the data is flushed to disk,
// renamed over the old file and the folder is synced. A crash, a full disk or a failed write
// therefore never leaves a cut or empty file behind; the old one stays as it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class OpenMode { Read, Write, Append, ReadWrite };

class File {
public:
    // The path may use '\' and may differ in letter case from a relative file on disk
    // (ResolvePath). Null when the file cannot be opened; *error then holds the system's
    // error number.
    static std::unique_ptr<File> Open(std::string_view path, OpenMode mode, int* error = nullptr);

    ~File();  // closes; an unfinished replacing write is thrown away
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // At the current position: reads up to count bytes (fewer only at the end or on an
    // error) and advances. Sets the end-of-file flag when fewer bytes were read.
    size_t Read(void* buffer, size_t count);
    // At an absolute offset, leaving the current position alone: safe from several threads.
    size_t ReadAt(uint64_t offset, void* buffer, size_t count) const;
    // Writes all bytes or records the failure (a replacing write then keeps the old file).
    size_t Write(const void* data, size_t count);

    bool Seek(uint64_t position);  // clears the end-of-file flag
    uint64_t Tell() const;
    uint64_t Size() const;
    bool IsEOF() const { return eof_; }
    bool Flush();
    // Finishes the file; for a replacing write, true only when the new file is in place.
    bool Close();
    // The system's error number of the first failed write or Close, 0 while none failed.
    int Error() const { return error_; }

private:
    File(int descriptor, std::string target, std::string temporary);
    void Fail(int error);  // keeps the first error

    int descriptor_;
    std::string target_;     // the named file (replacing writes only)
    std::string temporary_;  // the file written meanwhile (replacing writes only)
    int error_ = 0;
    bool eof_ = false;
};

// Deletes the temporary files of replacing writes whose process died before Close
// (".<name>.<8 hex digits>" directly inside the folder) and answers how many went. Only safe
// while no other process writes there.
int RemoveLeftoverTemporaries(std::string_view folder);

}  // namespace platform
