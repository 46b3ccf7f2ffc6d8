/*
 * Loads image files into a texture that may be larger than the picture, and reloads them after a
 * release. grLoadTexturePOT reuses a registered texture or picks a format and size, creates the
 * surface, registers the object and uploads. Upload writes each level and narrows the source
 * rectangle to the picture. ReleaseTexture clears the resident mark, and the next TouchTexture
 * loads the images again by the stored names. Dithering alters the images in place, so both paths
 * do it before Upload.
 */
#include "engine/media/texture/texture_pot.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/app/app.h"
#include "engine/core/log/log.h"
#include "engine/core/str/path.h"
#include "engine/media/image/file_image.h"
#include "engine/media/render/backend.h"
#include "engine/media/sprite/image_source.h"
#include "engine/media/texture/texture_registry.h"
#include "engine/media/texture/texture_transfer.h"
#include "engine/platform/system/native_path.h"

namespace {

constexpr uint8_t kTransparentBlack[4] = {0, 0, 0, 0};

// n & (n - 1) clears the lowest set bit: 64 & 63 is 0, but 96 & 95 leaves 64. Zero would pass that
// test too, hence n > 0.
bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

void DitherForFormat(sImageSource& source, const sTextureFormat& format) {
    // Formats of three or more bytes need no dithering; for smaller ones, only images of 24 bits
    // or more are reduced to the format's channel bits.
    if (format.bytesPerPixel >= 3) return;
    for (size_t i = 0; cFileImage* image = source.GetImage(i); ++i) {
        if (image->GetBitsPerPixel() >= 24) image->Dither(format.redBits, format.greenBits, format.blueBits);
    }
}

}  // namespace

CTexturePOT::CTexturePOT(int width, int height, const sTextureFormat& format, float scale,
                         const std::string& imageName, const std::string& alphaName)
    : CCachedTexture(width, height, format, scale), imageName_(imageName), alphaName_(alphaName) {
    // Covers the whole texture until Upload knows the picture's size.
    sourceRect_ = {0, 0, width_, height_};
}

// Parts are measured against the main picture, not the grown texture. For a 200 x 100 picture,
// part 1 must be at least 100 x 50; at 99 x 50 it ends the count and the result is 1. Later parts
// are then not considered, since levels must be consecutive. Zero comes back only without a main
// image.
int CTexturePOT::UsableLevels(const sImageSource& source, int width, int height) {
    const cFileImage* main = source.GetImage(0);
    if (main == nullptr) return 0;
    const int sourceWidth = std::abs(main->GetWidth()), sourceHeight = std::abs(main->GetHeight());
    int levels = 1;
    for (; const cFileImage* part = source.GetImage(levels); ++levels) {
        // A 4 x 4 texture has levels of 4, 2 and 1 pixels; at level 3 both shifts give 0, so the
        // count stops at 3.
        if ((width >> levels) == 0 && (height >> levels) == 0) break;  // past the smallest level
        const int needWidth = sourceWidth >> levels, needHeight = sourceHeight >> levels;
        if (std::abs(part->GetWidth()) < needWidth || std::abs(part->GetHeight()) < needHeight) {
            logPrintf("Texture '%s': image part %d is smaller than its level (%dx%d, needs %dx%d)",
                      platform::NativePath(source.name).c_str(), levels, std::abs(part->GetWidth()),
                      std::abs(part->GetHeight()), needWidth, needHeight);
            break;
        }
    }
    return levels;
}

bool CTexturePOT::Upload(sImageSource& source) {
    if (!source.LoadParts() || source.GetImage(0) == nullptr) return false;
    // The fills and blits below add to this sum, so a repeated upload has to start from zero.
    bytesLoaded_ = 0;
    const cFileImage* main = source.GetImage(0);
    const int imageWidth = std::abs(main->GetWidth()), imageHeight = std::abs(main->GetHeight());
    int sourceWidth = width_, sourceHeight = height_;
    if (imageWidth != width_ || imageHeight != height_) {
        logPrintf("Loading into grown POT texture: %s (%dx%d)->(%dx%d)",
                  platform::NativePath(source.name).c_str(), imageWidth, imageHeight, width_, height_);
        sourceWidth = imageWidth;
        sourceHeight = imageHeight;
    }
    if (surface_) {
        // The surface may have fewer levels than there are usable parts, or more; the smaller
        // number keeps both the lock and GetImage within range.
        levelCount_ =
            static_cast<uint16_t>(std::min(UsableLevels(source, width_, height_), surface_->Levels()));
        // Two pixels at scale 1, four at scale 2.
        const int pad = static_cast<int>(std::lround(2.0f * scale_));
        const int bpp = format_.bytesPerPixel;
        for (int level = 0; level < levelCount_; ++level) {
            int pitch = 0;
            // Every level is written anew: its old pixels are not needed.
            void* bits = grLockTextureLevel(surface_.get(), level, &pitch, platform::gpu::Lock::Discard);
            if (bits == nullptr) continue;
            // Transparent black beside the picture, so that filtering at its edge and wrapping at
            // the texture's edge read nothing but the picture.
            if (sourceWidth < width_) {
                // A 200-pixel picture in a 256-pixel texture at scale 1 gets columns 200 and 201
                // cleared, and column 255 by the next fill. A 255-pixel picture is clamped to the
                // single column 255. The rectangles are in level 0 pixels at each level, with the
                // level passed beside them.
                const int end = std::min(sourceWidth + pad, static_cast<int>(width_));
                bytesLoaded_ += grFillTextureRect(format_, level, bits, sourceWidth, 0, end - sourceWidth,
                                                  height_, bpp, pitch, kTransparentBlack);
                bytesLoaded_ += grFillTextureRect(format_, level, bits, width_ - 1, 0, 1, height_, bpp, pitch,
                                                  kTransparentBlack);
            }
            if (sourceHeight < height_) {
                const int end = std::min(sourceHeight + pad, static_cast<int>(height_));
                bytesLoaded_ += grFillTextureRect(format_, level, bits, 0, sourceHeight, width_,
                                                  end - sourceHeight, bpp, pitch, kTransparentBlack);
                bytesLoaded_ += grFillTextureRect(format_, level, bits, 0, height_ - 1, width_, 1, bpp, pitch,
                                                  kTransparentBlack);
            }
            bytesLoaded_ += grBlitImageToTexture(format_, source.GetImage(level), source.GetAlpha(level), 0,
                                                 0, sourceWidth, sourceHeight, level, bits, 0, 0, pitch);
            grUnlockTextureLevel(surface_.get(), level);
        }
    }
    // With a 200 x 100 picture in a 256 x 128 texture this is (0, 0, 200, 100), so GetSourceRect
    // leaves out the padding.
    sourceRect_ = {0, 0, static_cast<uint16_t>(imageWidth), static_cast<uint16_t>(imageHeight)};
    return surface_ != nullptr;
}

void CTexturePOT::TouchTexture() {
    if (resident_) return;
    sImageSource source(imageName_, alphaName_);
    if (!source.LoadParts()) {
        appShowMessageBox(imageName_.c_str(), "CTexturePOT::TouchTexture: file not found", 0);
    } else {
        std::unique_ptr<platform::gpu::Texture> surface;
        const int levels = UsableLevels(source, width_, height_);
        // If no new surface can be made, the texture keeps the one it has, and Upload writes into
        // that.
        if (grCreateTexture(width_, height_, format_, levels, surface) && surface)
            SetSurface(std::move(surface), 0);
        DitherForFormat(source, format_);
        Upload(source);
    }
    // Set even when the files were not found, so that the message box does not return at each
    // draw.
    resident_ = true;
    MoveToMostRecent();
}

// After this GetMemorySize reports 0. A second call does nothing.
void CTexturePOT::ReleaseTexture() {
    if (!resident_) return;
    resident_ = false;
    levelCount_ = 0;
    bytesLoaded_ = 0;
}

CTexturePOT* grLoadTexturePOT(sImageSource& source, bool lowQuality, bool grow) {
    // A registered texture is returned as it is, whatever lowQuality and grow say. One of another
    // class under the same names counts as not found.
    if (auto* found = dynamic_cast<CTexturePOT*>(grFindTexture(source.name, source.alphaName))) return found;
    if (!source.LoadParts()) return nullptr;
    cFileImage* image = source.GetImage(0);
    if (image == nullptr) return nullptr;
    // Alpha comes from a separate image, a 32-bit main image, a colour key or the transparency
    // flag; any one of them is enough.
    const bool alpha = source.GetAlpha(0) != nullptr || image->GetBitsPerPixel() == 32 ||
                       image->HasColorKey() || image->HasFlags(kImageTransparency);
    const sTextureFormat& format = grPickTextureFormat(image->GetBitsPerPixel(), alpha, false, lowQuality);
    int width = std::abs(image->GetWidth()), height = std::abs(image->GetHeight());
    // One unsuitable side is enough to enter, and both sides are then recomputed: 200 x 100
    // becomes 256 x 128.
    if (grow && (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))) {
        const int grownWidth = static_cast<int>(nextPowerOfTwo(width));
        const int grownHeight = static_cast<int>(nextPowerOfTwo(height));
        logPrintf("Growing regular texture '%s' size from %dx%d to %dx%d to make POT",
                  platform::NativePath(source.name).c_str(), width, height, grownWidth, grownHeight);
        width = grownWidth;
        height = grownHeight;
    }
    std::unique_ptr<platform::gpu::Texture> surface;
    // Created before the object, so a refusal leaves nothing registered.
    if (!grCreateTexture(width, height, format, CTexturePOT::UsableLevels(source, width, height), surface) ||
        !surface) {
        return nullptr;
    }
    auto* texture = new CTexturePOT(width, height, format, static_cast<float>(source.scale), source.name,
                                    source.alphaName);
    // Upload writes into the surface, so it must be set by then.
    texture->SetSurface(std::move(surface), 0);
    grRegisterTexture(source.name, source.alphaName, texture);
    DitherForFormat(source, format);
    texture->Upload(source);
    // Without the mark, the first TouchTexture would load and upload the same images a second
    // time.
    texture->MarkResident();
    return texture;
}
