// Textures on the offscreen OpenGL context: file textures grown to powers of two, the atlas
// cell allocator with replicated borders, levels from image parts, the registry and the dump.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/memory/mem.h"
#include "engine/media/image/png_image.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/image_source.h"
#include "engine/media/texture/atlas_texture.h"
#include "engine/media/texture/texture_cache.h"
#include "engine/media/texture/texture_pot.h"
#include "engine/media/texture/texture_registry.h"
#include "tests/support/headless.h"
#include "tests/support/offscreen_window.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Starts the renderer on a fresh hidden window for each test and shuts it down in TearDown, while
// the window and folder members still exist. The loading tests write a pattern, load it as a
// texture and compare the pixels read back through Raster and At.
class Textures : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window_.Get(), nullptr);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 1, window_.Get()), 0);
    }
    void TearDown() override { grDone(false); }

    // Level 0 read back through the texture, 4 bytes per pixel.
    static Bytes Raster(CBaseTexture* texture) {
        int width = 0, height = 0, bpp = 0;
        uint8_t* pixels = texture->GetRaster(&width, &height, &bpp);
        EXPECT_NE(pixels, nullptr);
        EXPECT_EQ(bpp, 4);
        Bytes out(pixels, pixels + static_cast<size_t>(width) * height * bpp);
        // The raster is the caller's to free, so its bytes are copied out first.
        memFree(pixels);
        return out;
    }
    static Bytes At(const Bytes& raster, int width, int x, int y) {
        // Rows are packed without gaps: at width 512, pixel (10, 10) starts at byte (10 * 512 +
        // 10) * 4 = 20520.
        const uint8_t* p = &raster[(static_cast<size_t>(y) * width + x) * 4];
        return Bytes(p, p + 4);
    }

    // An RGBA PNG of a pattern that differs in every pixel.
    std::string WritePattern(int width, int height, Bytes* pixels) {
        pixels->resize(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* p = &(*pixels)[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y),
                p[2] = static_cast<uint8_t>(x ^ y);
                // Alpha runs from 128 to 255, so no pattern pixel can pass for the clear padding.
                p[3] = static_cast<uint8_t>(128 + (x + y) % 128);
            }
        }
        cPNGImage image;
        EXPECT_EQ(image.Create(width, height, pixels->data(), 4, width * 4, 8, 0, 8, 8, 8, 16, 8, 24), 0);
        // Only the width is in the name: a second pattern of the same width in one test replaces
        // the first.
        const std::string path = (folder_.Path() / ("pattern" + std::to_string(width) + ".png")).string();
        EXPECT_EQ(image.save(path.c_str()), 0);
        return path;
    }

    test::OffscreenWindow window_{1024, 768};
    test::TempFolder folder_;
};

TEST_F(Textures, GrownTextureKeepsTransparentPaddingBesideTheImage) {
    Bytes pixels;
    const std::string path = WritePattern(300, 200, &pixels);
    sImageSource source(path, "");
    testing::internal::CaptureStderr();
    CTexturePOT* texture = grLoadTexturePOT(source, false, true);
    // The capture ends before the first fatal assertion, which would otherwise return with stderr
    // still captured.
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(log.find("Growing regular texture '" + path + "' size from 300x200 to 512x256 to make POT"),
              std::string::npos)
        << log;
    EXPECT_EQ(texture->GetWidth(), 512);
    EXPECT_EQ(texture->GetHeight(), 256);
    EXPECT_EQ(texture->GetSourceRect().width, 300);
    EXPECT_EQ(texture->GetSourceRect().height, 200);
    EXPECT_TRUE(texture->IsResident());
    // The bound is the size before growing, 240000 bytes; 512 x 256 pixels of 4 bytes come to
    // 524288.
    EXPECT_GT(texture->GetMemorySize(), 300 * 200 * 4);

    const Bytes raster = Raster(texture);
    // A sample of the image, rows 0 to 196 and columns 0 to 297, each at its old coordinates: the
    // image sits in the top left corner of the grown texture.
    for (int y = 0; y < 200; y += 7) {
        for (int x = 0; x < 300; x += 3) {
            ASSERT_EQ(At(raster, 512, x, y),
                      Bytes(&pixels[(y * 300 + x) * 4], &pixels[(y * 300 + x) * 4 + 4]))
                << x << "," << y;
        }
    }
    const Bytes clear(4, 0);
    // The two columns next to the image show any bleeding across its edge, the last column any
    // pixels wrapped from a neighbouring row.
    for (int y = 0; y < 256; ++y) {
        for (int x : {300, 301, 511}) ASSERT_EQ(At(raster, 512, x, y), clear) << x << "," << y;
    }
    for (int x = 0; x < 512; ++x) {
        for (int y : {200, 201, 255}) ASSERT_EQ(At(raster, 512, x, y), clear) << x << "," << y;
    }

    // The same names give the same texture; the last release destroys it and its entry.
    sImageSource again(path, "");
    EXPECT_EQ(grLoadTexturePOT(again, false, true), texture);
    // Neither load took a reference, so this pair moves the count from 0 to 1 and back, which
    // destroys the texture. From here on it may only be looked up by name.
    texture->AddRef();
    texture->Release();
    EXPECT_EQ(grFindTexture(path, ""), nullptr);
}

TEST_F(Textures, UploadWritesEachLevelAnewWithoutItsOldPixels) {
    Bytes pixels;
    const std::string path = WritePattern(300, 200, &pixels);
    sImageSource source(path, "");
    CTexturePOT* texture = grLoadTexturePOT(source, false, true);
    ASSERT_NE(texture, nullptr);
    int pitch = 0;
    auto* bits = static_cast<uint8_t*>(grLockTextureLevel(texture->GetSurface(), 0, &pitch));
    ASSERT_NE(bits, nullptr);
    // Fills the padding as well as the image, so a pixel that Upload skips reads back as opaque
    // white. The pitch gives the real length of a row in the locked level.
    std::memset(bits, 0xFF, static_cast<size_t>(pitch) * texture->GetHeight());
    grUnlockTextureLevel(texture->GetSurface(), 0);

    ASSERT_TRUE(texture->Upload(source));
    const Bytes raster = Raster(texture);
    // (10, 10) lies in the image, (400, 100) to the right of its 300 columns and (100, 230) below
    // its 200 rows.
    EXPECT_EQ(At(raster, 512, 10, 10), Bytes(&pixels[(10 * 300 + 10) * 4], &pixels[(10 * 300 + 10) * 4 + 4]));
    EXPECT_EQ(At(raster, 512, 400, 100), Bytes(4, 0));  // beside the padding: nothing of the old level
    EXPECT_EQ(At(raster, 512, 100, 230), Bytes(4, 0));
}

TEST_F(Textures, AtlasCellsAreFoundFirstFitAndFreed) {
    ASSERT_EQ(grGetAtlasSize(), 512);
    CSoftwareAtlasTexture* atlas = grCreateAtlasTexture(512, 512, fmtRGBA, 1.0f);
    ASSERT_NE(atlas, nullptr);
    gTextureSlotMap& slots = atlas->GetSlotMap();
    slots.Allocate(512);
    // A cell is 8 x 8 pixels, so a side of 512 gives 64 cells each way, 4096 in all.
    EXPECT_EQ(slots.FreeCells(), 64 * 64);

    sAtlasPlace place;
    ASSERT_TRUE(atlas->PlaceArea(8, 8, 0, 0, true, &place));
    EXPECT_EQ(place.left, 0);
    ASSERT_TRUE(atlas->PlaceArea(8, 8, 0, 0, true, &place));
    EXPECT_EQ(place.left, 8);
    EXPECT_EQ(place.top, 0);
    // 9 x 9 pixels take 2 x 2 cells.
    ASSERT_TRUE(atlas->PlaceArea(9, 9, 0, 0, true, &place));
    EXPECT_EQ(place.left, 16);
    // Two single cells and one 2 x 2 block: 1 + 1 + 4 = 6.
    EXPECT_EQ(slots.FreeCells(), 64 * 64 - 6);
    // Pixel 16 is the start of cell column 2, and the ninth pixel reaches into column 3.
    for (int cx : {2, 3}) {
        for (int cy : {0, 1}) EXPECT_TRUE(slots.IsOccupied(cx, cy));
    }
    EXPECT_FALSE(slots.IsOccupied(4, 0));
    // A full-width row of 8 pixels high no longer fits at the top: it goes below the 9 x 9 block.
    ASSERT_TRUE(atlas->PlaceArea(512, 8, 0, 0, false, &place));
    EXPECT_EQ(place.top, 16);
    // More cells than are free: refused at once.
    EXPECT_FALSE(atlas->PlaceArea(512, 512, 0, 0, false, &place));
    // Freed cells are found again.
    slots.Free(8, 0, 16, 8);
    ASSERT_TRUE(atlas->PlaceArea(8, 8, 0, 0, false, &place));
    // Free was given the edges left 8, top 0, right 16, bottom 8, which is the second cell alone,
    // so the first fit is there again.
    EXPECT_EQ(place.left, 8);
    EXPECT_EQ(place.top, 0);
    // The 6 cells taken less the 1 freed. The calls that pass false find a place without taking
    // its cells, so neither the full-width row nor the last area counts.
    EXPECT_EQ(slots.FreeCells(), 64 * 64 - 5);
}

TEST_F(Textures, AtlasTileBordersRepeatTheEdgePixels) {
    CSoftwareAtlasTexture* atlas = grCreateAtlasTexture(512, 512, fmtRGBA, 1.0f);
    ASSERT_NE(atlas, nullptr);
    atlas->GetSlotMap().Allocate(512);
    sAtlasPlace place;
    ASSERT_TRUE(atlas->PlaceArea(3, 2, 1, 1, true, &place));
    // The place is the tile without its border, and right and bottom are exclusive: 1 + 3 = 4 and
    // 1 + 2 = 3.
    EXPECT_EQ(place.left, 1);
    EXPECT_EQ(place.top, 1);
    EXPECT_EQ(place.right, 4);
    EXPECT_EQ(place.bottom, 3);
    Bytes tile;
    // Red runs from 10 to 60 in row order, so it tells which of the six pixels was repeated.
    for (int i = 0; i < 6; ++i) tile.insert(tile.end(), {static_cast<uint8_t>(10 * (i + 1)), 1, 2, 255});
    grUploadToAtlasPlace(atlas, place, tile.data());

    // Each pixel of the 5 x 4 block around the tile shows the nearest tile pixel.
    const Bytes raster = Raster(atlas);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Takes off the border and clamps to the tile: x 0 and 1 give column 0, x 3 and 4 give
            // column 2, and y 2 and 3 give row 1.
            const int sx = std::clamp(x - 1, 0, 2), sy = std::clamp(y - 1, 0, 1);
            EXPECT_EQ(At(raster, 512, x, y), Bytes(&tile[(sy * 3 + sx) * 4], &tile[(sy * 3 + sx) * 4 + 4]))
                << x << "," << y;
        }
    }
    EXPECT_EQ(At(raster, 512, 5, 0)[3], 0) << "nothing beyond the border";
}

TEST_F(Textures, ImagePartsBecomeLevelsOnlyWhenLargeEnough) {
    auto makeImage = [](int size, uint8_t red) {
        Bytes pixels(static_cast<size_t>(size) * size * 4, 0);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = red, pixels[i + 3] = 255;
        auto* image = new cPNGImage;
        image->Create(size, size, pixels.data(), 4, size * 4, 8, 0, 8, 8, 8, 16, 8, 24);
        return image;
    };
    sImageSource good("mip", "");
    good.AddPart(makeImage(64, 10), nullptr);
    // Level 1 has half the side of level 0, so 32 x 32 is just large enough. The differing reds,
    // 10 and 20, show which part filled a level.
    good.AddPart(makeImage(32, 20), nullptr);
    CTexturePOT* texture = grLoadTexturePOT(good, false, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelCount(), 2);
    int pitch = 0;
    auto* level1 =
        static_cast<uint8_t*>(texture->GetSurface()->LockLevel(1, &pitch, platform::gpu::Lock::ReadOnly));
    ASSERT_NE(level1, nullptr);
    // The locked level holds pixels in the texture's own format, so the expected pixel is packed
    // with that format's shifts. With red at 16 and alpha at 24 the value would be 0xFF140000.
    const Bytes formatRed = [&] {
        const sTextureFormat& f = texture->GetFormat();
        Bytes b(4, 0);
        const uint32_t v = uint32_t{20} << f.redShift | uint32_t{255} << f.alphaShift;
        std::memcpy(b.data(), &v, 4);
        return b;
    }();
    // The last pixel of the level, (31, 31): reaching it by the pitch also proves that the whole
    // 32 x 32 part arrived in place.
    EXPECT_EQ(Bytes(level1 + 31 * pitch + 31 * 4, level1 + 31 * pitch + 32 * 4), formatRed);
    texture->GetSurface()->UnlockLevel(1);

    // A part smaller than its level is refused, with the log line.
    sImageSource small("mip-small", "");
    small.AddPart(makeImage(64, 10), nullptr);
    small.AddPart(makeImage(16, 20), nullptr);
    testing::internal::CaptureStderr();
    CTexturePOT* refused = grLoadTexturePOT(small, false, false);
    const std::string log = testing::internal::GetCapturedStderr();
    // The load still succeeds with the first part; only the level is dropped, and texture and
    // surface must agree on the count.
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetLevelCount(), 1);
    EXPECT_EQ(refused->GetSurface()->Levels(), 1);
    EXPECT_NE(log.find("image part 1 is smaller than its level (16x16, needs 32x32)"), std::string::npos)
        << log;
}

TEST_F(Textures, DumpWritesTheTextureAsAnImage) {
    Bytes pixels;
    sImageSource source(WritePattern(64, 32, &pixels), "");
    CTexturePOT* texture = grLoadTexturePOT(source, false, false);
    ASSERT_NE(texture, nullptr);
    const std::string path = (folder_.Path() / "007.png").string();
    texture->Dump(path.c_str());
    cPNGImage dumped;
    ASSERT_EQ(dumped.LoadFile(path.c_str()), 0);
    // 64 x 32 is already a power of two each way, so there is no padding and the dump must match
    // the pattern byte for byte.
    EXPECT_EQ(Bytes(dumped.GetPixels(), dumped.GetPixels() + pixels.size()), pixels);

    testing::internal::CaptureStderr();
    // The parent folder does not exist, so the write fails; Dump reports that in the log.
    texture->Dump((folder_.Path() / "missing" / "x.png").c_str());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unable to dump texture file"), std::string::npos);
}

TEST_F(Textures, KillFocusReleasesEveryRegisteredTexture) {
    CSoftwareAtlasTexture* atlas = grCreateAtlasTexture(64, 64, fmtRGBA, 1.0f);
    ASSERT_NE(atlas, nullptr);
    // These references are left open on purpose: the texture must still be registered when
    // grKillFocus runs, and must go in spite of them.
    atlas->AddRef();
    atlas->AddRef();
    ASSERT_EQ(grGetRegisteredTextures().size(), 1u);
    testing::internal::CaptureStderr();
    grKillFocus();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error! grKillFocus texture left undeleted!"),
              std::string::npos);
    EXPECT_TRUE(grGetRegisteredTextures().empty());
    // The use list has to be emptied along with the registry, or it would still point at the
    // destroyed texture.
    EXPECT_EQ(CCachedTexture::LeastRecentlyUsed(), nullptr);
}

TEST(TextureRegistry, KeysKeepImageAndAlphaNamesApart) {
    CBaseTexture texture(2, 2, {});
    grRegisterTexture("Res/AB", "c", &texture);
    // Lookup ignores case and treats both slashes alike.
    EXPECT_EQ(grFindTexture("res\\ab", "C"), &texture);
    // This pair and the next spell the same letters as "res/ab" with "c", so a key made by simply
    // joining the names would wrongly match.
    EXPECT_EQ(grFindTexture("res/a", "bc"), nullptr);
    EXPECT_EQ(grFindTexture("res/abc", ""), nullptr);
    // The texture is a local object, so its entry must go before it does.
    grUnregisterTexture(&texture);
    EXPECT_EQ(grFindTexture("res/ab", "c"), nullptr);
}

TEST(TextureUseList, TouchMovesToTheMostRecentEnd) {
    CSoftwareAtlasTexture a(8, 8, {}, 1.0f), b(8, 8, {}, 1.0f);
    // New textures join at the most recent end, which leaves the first one made as the oldest.
    EXPECT_EQ(CCachedTexture::LeastRecentlyUsed(), &a);
    a.TouchTexture();
    EXPECT_EQ(CCachedTexture::LeastRecentlyUsed(), &b);
    // The order is now b, then a; null marks the most recent end.
    EXPECT_EQ(b.NextMoreRecent(), &a);
    EXPECT_EQ(a.NextMoreRecent(), nullptr);
}

TEST(TextureCacheSettings, DefaultsInBytes) {
    grLoadTextureCacheSettings();
    EXPECT_EQ(grGetTextureCacheSettings().limit, 0);
    // 2 * 1024 * 1024 bytes.
    EXPECT_EQ(grGetTextureCacheSettings().gap, 2097152);
    EXPECT_EQ(grGetTextureCacheSettings().loose, 0);
}

}  // namespace
