/*
 * Loads the icon picture at 64 x 64 pixels and sets it as the window's big icon; an empty pixel
 * list leaves the window's icon as it is.
 */
#include "src/shell/window_icon.h"

#include "engine/app/image_pixels.h"
#include "engine/core/app/window_placement.h"
#include "engine/platform/window/icon.h"

namespace {

constexpr const char* kIconPath = "res/images/interface/icon.png";
constexpr int kIconSize = 64;
constexpr int kBigIcon = 1;

}  // namespace

void SetGameWindowIcon() {
    const std::vector<uint32_t> pixels = appLoadImagePixels(kIconPath, kIconSize, "icon");
    if (!pixels.empty())
        appSetWindowIcon(platform::CreateIcon(pixels.data(), kIconSize, kIconSize), kBigIcon);
}
