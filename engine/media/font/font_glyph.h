#pragma once
// One glyph as the fonts hand it out.
#include <cstdint>

struct sFontGlyph {
    int32_t width = 4;
    int32_t height = 10;
    float left = 0.0f;     // bearing added before the glyph
    float right = 0.0f;    // bearing added after it
    int32_t x = 0, y = 0;  // top-left corner in its page
    int32_t page = -1;     // -1: no image, drawn as a red box
    int32_t yOffset = 0;   // pixels the glyph is drawn higher
};
