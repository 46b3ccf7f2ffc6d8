#pragma once
// Cursor files (".cur"): an icon directory of type 2 whose entries carry a hot spot. The first
// image is read, either a device-independent bitmap (colour rows, then the AND mask, both
// bottom-up; 1, 4, 8, 24 or 32 bits per pixel, uncompressed) or a PNG stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The directory's size bytes can say no more; a larger image is refused before it is decoded.
constexpr int kMaxCursorSide = 256;

struct sCursorImage {
    int width = 0;
    int height = 0;
    int hotspotX = 0;
    int hotspotY = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first; masked pixels transparent black
};

// Decodes the first image of a cursor file's bytes. False, with the reason in `error`, for bytes
// that are no cursor file or are damaged; nothing outside the bytes is ever read.
bool imgReadCursor(const void* data, size_t size, sCursorImage& cursor, std::string& error);
