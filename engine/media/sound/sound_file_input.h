#pragma once
// The one seam between the sound readers and the files they read: an open file with the reads,
// seeks and size queries the readers need. Until the engine's file manager exists it opens
// loose files by path, with '\' read as '/'.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

class SoundFileInput {
public:
    // Null when the file cannot be opened for reading.
    static std::unique_ptr<SoundFileInput> Open(const char* path);
    ~SoundFileInput();
    SoundFileInput(const SoundFileInput&) = delete;
    SoundFileInput& operator=(const SoundFileInput&) = delete;

    size_t Read(void* buffer, size_t count);  // bytes read
    bool Seek(int64_t position);              // from the start
    bool Skip(int64_t delta);
    int64_t Tell();
    int64_t GetSize();

private:
    explicit SoundFileInput(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};
