/*
 * Wraps one C stdio file for the sound readers: Open turns backslashes into slashes and hands out
 * an object that owns the handle until its destructor closes it.
 */
#include "engine/media/sound/sound_file_input.h"

#include <string>

std::unique_ptr<SoundFileInput> SoundFileInput::Open(const char* path) {
    if (!path || !*path) return nullptr;
    std::string native(path);
    for (char& c : native)
        if (c == '\\') c = '/';
    std::FILE* file = std::fopen(native.c_str(), "rb");
    return file ? std::unique_ptr<SoundFileInput>(new SoundFileInput(file)) : nullptr;
}

SoundFileInput::~SoundFileInput() { std::fclose(file_); }

size_t SoundFileInput::Read(void* buffer, size_t count) { return std::fread(buffer, 1, count, file_); }

bool SoundFileInput::Seek(int64_t position) {
    return position >= 0 && fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
}

bool SoundFileInput::Skip(int64_t delta) { return Seek(Tell() + delta); }

int64_t SoundFileInput::Tell() { return ftello(file_); }

// Measures by seeking to the end and back, so the read position is kept; 0 when the end cannot be
// reached.
int64_t SoundFileInput::GetSize() {
    const int64_t here = Tell();
    if (fseeko(file_, 0, SEEK_END) != 0) return 0;
    const int64_t size = Tell();
    fseeko(file_, static_cast<off_t>(here), SEEK_SET);
    return size;
}
