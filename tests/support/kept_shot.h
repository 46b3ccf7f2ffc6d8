#pragma once
// A frame kept as a PNG for a person to look at: written to the folder $WAYFORGE_E2E_SHOTS names
// (the build folder's e2e-shots under ctest), and nowhere when it is unset.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/image/png_image.h"
#include "tests/support/back_buffer_pixels.h"

namespace test {

inline void KeepShot(const BackBufferPixels& frame, int width, int height, const std::string& name) {
    const char* folder = std::getenv("WAYFORGE_E2E_SHOTS");
    if (folder == nullptr || *folder == '\0') return;
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int shift : {16, 8, 0}) rgb.push_back(static_cast<uint8_t>(frame.Rgb(x, y) >> shift));
    cPNGImage image;
    ASSERT_EQ(image.Create(width, height, rgb.data(), 3, width * 3, 8, 0, 8, 8, 8, 16, 0, 0), 0);
    std::filesystem::create_directories(folder);
    std::ofstream file(std::filesystem::path(folder) / (name + ".png"), std::ios::binary);
    EXPECT_EQ(image.save(file), 0) << name;
}

}  // namespace test
