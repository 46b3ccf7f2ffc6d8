#pragma once
// What an atlas description says: named sprites made of frames of rectangles cut from numbered
// texture pages.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace QZEngine::Atlas {

enum : uint8_t {
    kAtlasTileMirrorX = 1,
    kAtlasTileMirrorY = 2,
    kAtlasTileColorRect = 4,
};

struct sAtlasTile {
    int16_t left = 0, top = 0, width = 0, height = 0;  // on the page, logical pixels; sizes >= 0
    int16_t x = 0, y = 0;                              // within the frame
    uint8_t flags = 0;
    int page = -1;  // index into the page names; -1 = no page
};

struct sAtlasSprite {
    int frameDelay = 100;  // ms
    std::string type = "Forward";
    int width = -1, height = -1;  // the frame size in logical pixels
    std::vector<std::vector<sAtlasTile>> frames;
    int frameCount = 0;
};

struct sAtlasDescription {
    std::unordered_map<std::string, sAtlasSprite> sprites;  // key: strTransform(path, 5)
    std::vector<std::string> pageNames;
};

}  // namespace QZEngine::Atlas
