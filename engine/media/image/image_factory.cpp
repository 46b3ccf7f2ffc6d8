/*
 * Chooses the codec object from the text of a path alone; no file is opened.
 */
#include <cstring>
#include <string>

#include "engine/core/str/text.h"
#include "engine/media/image/jpg_image.h"
#include "engine/media/image/png_image.h"
#include "engine/media/image/tga_image.h"
#include "engine/media/image/xpm_image.h"

cFileImage* cFileImage::CreateByExtension(const char* path) {
    if (path == nullptr) return nullptr;
    // Only the first 1023 characters are searched. The tests run in a fixed order, so
    // "icon.png.tga" and "icon.tga.png" both give a TGA image.
    const std::string lower = strToLower(std::string(path, strnlen(path, 1023)));
    // The first of the extensions found anywhere in the path decides.
    if (lower.find(".tga") != std::string::npos) return new cTGAImage;
    if (lower.find(".jpg") != std::string::npos) return new cJPGImage;
    if (lower.find(".png") != std::string::npos) return new cPNGImage;
    if (lower.find(".xpm") != std::string::npos) return cXPMImage::CreateBuiltIn(path);
    return nullptr;
}
