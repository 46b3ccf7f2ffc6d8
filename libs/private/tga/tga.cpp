/*
 * Opens, closes and reports on Libtga files, and swaps colour bytes in place. LibtgaOpenFile hands
 * out a heap record that owns its stream, and LibtgaCloseFile must take it back. Open and close
 * failures go through LibtgaReport, which prints them and stores the code if there is a record.
 */
#include "libs/private/tga/tga.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/platform/system/file.h"

namespace {

constexpr const char* kSource = "libs/private/tga/tga";

// Only the first letter and a '+' anywhere count, so "wb" gives Write and "r+b" ReadWrite. On
// false, out is left unset.
bool ParseMode(const char* mode, platform::OpenMode* out) {
    if (mode == nullptr) return false;
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
        case 'r':
            *out = update ? platform::OpenMode::ReadWrite : platform::OpenMode::Read;
            return true;
        case 'w':
            *out = update ? platform::OpenMode::ReadWrite : platform::OpenMode::Write;
            return true;
        case 'a':
            *out = platform::OpenMode::Append;
            return true;
        default:
            return false;
    }
}

}  // namespace

const char* LibtgaErrorText(int code) {
    switch (code & 0xFF) {
        case LIBTGA_OK:
            return "Success";
        case LIBTGA_OUT_OF_MEMORY:
            return "Out of memory";
        case LIBTGA_OPEN_FAILED:
            return "Failed to open file";
        case LIBTGA_SEEK_FAILED:
            return "Seek failed";
        case LIBTGA_READ_FAILED:
            return "Read failed";
        case LIBTGA_WRITE_FAILED:
            return "Write failed";
        case LIBTGA_UNKNOWN_SUB_FORMAT:
            return "Unknown sub-format";
        default:
            return "Error";
    }
}

void LibtgaReport(LibtgaFile* file, const char* source, int line, int code) {
    if (code != LIBTGA_OK) {
        // The callback runs before lastError changes, so it still sees the previous code there. It
        // must not free the file, which is written to afterwards.
        if (file != nullptr && file->errorCallback != nullptr) file->errorCallback(file, code);
        std::fprintf(stderr, "Libtga:%s:%d: %s\n", source, line, LibtgaErrorText(code));
    }
    if (file != nullptr) file->lastError = code;
}

LibtgaFile* LibtgaOpenFile(const char* path, const char* mode) {
    LibtgaFile* file = new (std::nothrow) LibtgaFile;
    if (file == nullptr) {
        LibtgaReport(nullptr, kSource, __LINE__, LIBTGA_OUT_OF_MEMORY);
        return nullptr;
    }
    platform::OpenMode openMode;
    // A null path or unknown mode leaves the stream empty and ends as LIBTGA_OPEN_FAILED.
    if (path != nullptr && ParseMode(mode, &openMode)) file->stream = platform::File::Open(path, openMode);
    if (!file->stream) {
        LibtgaReport(file, kSource, __LINE__, LIBTGA_OPEN_FAILED);
        delete file;
        return nullptr;
    }
    file->offset = file->stream->Tell();
    return file;
}

int LibtgaCloseFile(LibtgaFile* file) {
    if (file == nullptr) return LIBTGA_OK;
    int result = LIBTGA_OK;
    if (!file->stream->Close()) {
        result = LIBTGA_WRITE_FAILED;
        LibtgaReport(file, kSource, __LINE__, result);
    }
    // The record goes even when closing failed, so the pointer is dead whatever the answer.
    delete file;
    return result;
}

void LibtgaSwapRedBlue(uint8_t* bytes, size_t length, size_t step) {
    if (step == 0) return;
    // The bound keeps k + 2 inside the buffer: length 8 with step 4 swaps bytes 0 and 2, then 4
    // and 6.
    for (size_t k = 0; k + 2 < length; k += step) {
        const uint8_t red = bytes[k];
        bytes[k] = bytes[k + 2];
        bytes[k + 2] = red;
    }
}
