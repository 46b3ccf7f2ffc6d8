#pragma once
// The working folder of the sprite tests: pictures made with ImageMagick below res/t/, the
// missing-texture picture and a resource manifest naming them, loaded once as the program-wide
// manifest after the registry is linked.
//
// res/t/strip4.png: four 32 x 32 frames in a row, red, lime, blue, white.
// res/t/panel.png: two 40 x 20 frames stacked; frame 0 red at x 0..9, blue 10..29, green 30..39;
//                  frame 1 white.
// res/t/tall.png: 32 x 64 white. res/t/big.png: 800 x 600.
// res/fx/: the sample effects.
// Images: T_STRIP (strip4, one sequence, 0.1 s a frame), T_LOOP (the same, looping), T_TWO
// (strip4 as two sequences of two), T_PANEL, T_TALL, T_EMPTY (0 rows).
#include <filesystem>
#include <string>

#include "tests/support/image_magick.h"

namespace test {

constexpr uint32_t kRed = 0xFFFF0000, kLime = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;

// The shared folder the sprite tests work in.
const std::filesystem::path& SpriteFolder();

}  // namespace test
