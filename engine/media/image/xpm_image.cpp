/*
 * Turns XPM text lines held in memory into an 8-bit indexed image. The first line gives the sizes,
 * the next ones give one colour for each key character, and the rest are rows whose characters are
 * looked up in a table built from those keys. CreateBuiltIn only attaches the lines; pixels exist
 * after LoadFromMemory.
 */
#include "engine/media/image/xpm_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/str/path.h"
#include "engine/media/font/builtin_font_data.h"

namespace {

// The length test comes first so that short text is not read past its end; only the first four
// characters are compared.
bool IsNone(const char* value) {
    return std::strlen(value) >= 4 && (value[0] == 'N' || value[0] == 'n') && value[1] == 'o' &&
           (value[2] == 'N' || value[2] == 'n') && (value[3] == 'E' || value[3] == 'e');
}

uint32_t HexColour(const char* digits) {
    unsigned long value = std::strtoul(digits, nullptr, 16);
    return static_cast<uint32_t>(value & 0xFFFFFF);
}

}  // namespace

cXPMImage::~cXPMImage() {
    Reset();
}

std::string cXPMImage::BuiltInName() {
    return pathJoin(appGetBasePath(), "qzengine0$xpm.xpm", '\\');
}

bool cXPMImage::IsBuiltIn(const char* path) {
    return path != nullptr && BuiltInName() == path;
}

// The caller owns the returned image.
cXPMImage* cXPMImage::CreateBuiltIn(const char* path) {
    if (!IsBuiltIn(path)) return nullptr;
    return new cXPMImage(kBuiltInFontXpm, kBuiltInFontXpmLineCount);
}

int cXPMImage::LoadFromMemory(const void*, int) {
    Reset();
    int width = 0, height = 0, colourCount = 0, charsPerPixel = 0;
    if (lineCount_ < 1 ||
        std::sscanf(lines_[0], "%d %d %d %d", &width, &height, &colourCount, &charsPerPixel) != 4) {
        return 1;
    }
    // Indices are one byte, hence at most 256 colours. An image with 3 colours and 64 rows needs 1
    // + 3 + 64 = 68 lines.
    if (colourCount < 0 || colourCount > 256 || 1 + colourCount + height > lineCount_ ||
        !Allocate(width, height, 8)) {
        Reset();
        return 1;
    }
    // Every pixel is one character; a character without a colour line stands for colour 0.
    int indexOf[256] = {};
    std::vector<uint32_t> palette;
    for (int i = 0; i < colourCount; ++i) {
        char key = 0, kind = 0;
        char value[64] = {};
        // The first %c skips no white space, so a space can be a key. The line ". c #FF8000" gives
        // key '.', kind 'c' and value "#FF8000"; the limit of 63 leaves room for the terminator.
        if (std::sscanf(lines_[1 + i], "%c %c %63s", &key, &kind, value) != 3) {
            Reset();
            return 1;
        }
        uint32_t colour = 0;
        if (kind == 'c' && value[0] == '#') {
            colour = HexColour(value + 1);
        } else if (kind == 'c' && IsNone(value)) {
            // Transparency is held by the key index; the palette entry itself stays opaque black.
            // With several such colours the last one is the key.
            hasColorKey_ = true;
            keyIndex_ = static_cast<uint8_t>(i);
            keyAlpha_ = 0;
        }
        // The cast keeps characters above 127 from becoming negative indices; a repeated key takes
        // its last colour.
        indexOf[static_cast<uint8_t>(key)] = i;
        palette.push_back(imgPaletteEntry(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF, 255));
    }
    SetPalette(std::move(palette));
    for (int row = 0; row < height_; ++row) {
        const char* text = lines_[1 + colourCount + row];
        const size_t length = std::strlen(text);
        uint8_t* out = pixels_.data() + static_cast<size_t>(row) * pitch_;
        // Longer text is cut at the width; after shorter text the remaining pixels stay as
        // Allocate left them.
        for (int column = 0; column < width_ && static_cast<size_t>(column) < length; ++column) {
            out[column] = static_cast<uint8_t>(indexOf[static_cast<uint8_t>(text[column])]);
        }
    }
    return 0;
}

int cXPMImage::ReadInfo(const char*) {
    int width = 0, height = 0, colourCount = 0, charsPerPixel = 0;
    if (lineCount_ < 1 ||
        std::sscanf(lines_[0], "%d %d %d %d", &width, &height, &colourCount, &charsPerPixel) != 4) {
        return 0;
    }
    width_ = width;
    height_ = height;
    return 1;
}
