#pragma once
// Small pictures for the window system (cursors, the window icon) from image files.
#include <cstdint>
#include <vector>

// The top-left side x side pixels 0xAARRGGBB (rows top first; transparent beyond the image) of
// an image read through the file manager, or nothing when it cannot be read; each failure is
// in the error log, naming the file and what the picture was for ("cursor", "icon").
std::vector<uint32_t> appLoadImagePixels(const char* path, int side, const char* what);
