#include "engine/media/sprite/image_source.h"

#include "engine/media/image/file_image.h"

namespace {

// A decoded image, or null when the file cannot be read or decoded.
cFileImage* LoadImage(const std::string& path) {
    cFileImage* image = cFileImage::CreateByExtension(path.c_str());
    if (image != nullptr && image->LoadFile(path.c_str()) != 0) {
        delete image;
        return nullptr;
    }
    return image;
}

}  // namespace

sImageSource::sImageSource(const std::string& imageName, const std::string& alpha)
    : name(imageName), alphaName(alpha) {}

sImageSource::~sImageSource() {
    for (auto& [image, alpha] : parts) {
        delete image;
        delete alpha;
    }
}

int sImageSource::LoadParts() {
    if (IsLoaded()) return 1;
    cFileImage* image = LoadImage(name);
    if (image == nullptr) return 0;
    cFileImage* alpha = !alphaName.empty() && image->GetBitsPerPixel() < 32 ? LoadImage(alphaName) : nullptr;
    AddPart(image, alpha);
    return 1;
}
