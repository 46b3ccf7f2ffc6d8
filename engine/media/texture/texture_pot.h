#pragma once
// A texture loaded from image files into a power-of-two surface, one level per image part.
#include <string>

#include "engine/media/texture/cached_texture.h"

struct sImageSource;

class CTexturePOT : public CCachedTexture {
public:
    CTexturePOT(int width, int height, const sTextureFormat& format, float scale,
                const std::string& imageName, const std::string& alphaName);

    bool IsSpriteOwned() const override { return false; }
    sTextureRect GetSourceRect() const override { return sourceRect_; }
    // When not resident, reloads the images and uploads them again.
    void TouchTexture() override;
    void ReleaseTexture() override;
    int GetMemorySize() const override { return resident_ ? bytesLoaded_ : 0; }
    void MarkResident() override { resident_ = true; }

    // Fills every level from the image parts; true when the texture has a surface.
    bool Upload(sImageSource& source);
    // The number of parts that can be levels: each part at least its level's size.
    static int UsableLevels(const sImageSource& source, int width, int height);

    const std::string& GetImageName() const { return imageName_; }
    const std::string& GetAlphaName() const { return alphaName_; }
    bool IsResident() const { return resident_; }
    int GetLevelCount() const { return levelCount_; }

private:
    std::string imageName_;
    std::string alphaName_;
    bool resident_ = false;
    uint16_t levelCount_ = 0;
    int bytesLoaded_ = 0;
    sTextureRect sourceRect_;
};

// The registered texture of the source's names, or a new one of the main image's size (grown
// to powers of two with grow set); null without a main image or when the device refuses it.
CTexturePOT* grLoadTexturePOT(sImageSource& source, bool lowQuality, bool grow);
