#pragma once
// Cursor files made from real PNG files: ImageMagick draws the PNG and writes it in the icon
// directory format (as an icon file); the type field then becomes 2 (cursor) and the fields that
// an icon uses for planes and depth take the hot spot. Also the byte patches that break them.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/headless.h"

namespace test {

// Offsets of the directory and of its first entry.
constexpr size_t kCurType = 2, kCurCount = 4, kCurHotspotX = 10, kCurHotspotY = 12, kCurImageSize = 14,
                 kCurImageAt = 18, kCurFirstImage = 22;

inline void PutLittle(std::string& bytes, size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct MadeCursor {
    std::filesystem::path png;  // the picture the cursor was made from
    std::string bytes;          // the cursor file; empty when ImageMagick failed
};

// `drawing`: ImageMagick's arguments that draw the picture (written as 32-bit PNG);
// `iconOptions`: those of the icon conversion ("-type Palette" gives a bitmap with a colour
// table; a picture 256 pixels wide is stored as PNG).
inline MadeCursor MakeCursorFile(const std::filesystem::path& folder, const std::string& name,
                                 const std::string& drawing, const std::string& iconOptions,
                                 uint16_t hotspotX, uint16_t hotspotY) {
    MadeCursor made;
    made.png = folder / (name + ".png");
    const std::filesystem::path icon = folder / (name + ".ico");
    const std::string command = "convert " + drawing + " 'PNG32:" + made.png.string() + "' && convert '" +
                                made.png.string() + "' " + iconOptions + " '" + icon.string() + "'";
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return made;
    made.bytes = ReadFile(icon);
    if (made.bytes.size() < kCurFirstImage) return made;
    PutLittle(made.bytes, kCurType, 2, 2);
    PutLittle(made.bytes, kCurHotspotX, hotspotX, 2);
    PutLittle(made.bytes, kCurHotspotY, hotspotY, 2);
    return made;
}

}  // namespace test
