// Copies into texture layouts, the built-in XPM image, dithering, images from raw pixels and
// the encoders' refusals.
#include <gtest/gtest.h>

#include "engine/core/app/app.h"
#include "engine/core/str/path.h"
#include "engine/media/font/builtin_font_data.h"
#include "engine/media/image/png_image.h"
#include "engine/media/image/tga_image.h"
#include "engine/media/image/xpm_image.h"
#include "tests/image/image_support.h"
#include "tests/support/headless.h"

namespace {

using imgtest::Bytes;

// Makes an image from tightly packed RGBA bytes: 4 bytes a pixel, rows of width * 4 bytes, then a
// size and a shift for red, green, blue and alpha. The check is an EXPECT because the function
// returns a value.
std::unique_ptr<cFileImage> Rgba(int width, int height, const Bytes& pixels) {
    auto image = std::make_unique<cPNGImage>();
    EXPECT_EQ(image->Create(width, height, pixels.data(), 4, width * 4, 8, 0, 8, 8, 8, 16, 8, 24), 0);
    return image;
}

TEST(BuiltInXpm, OnlyItsOwnNameMakesIt) {
    // The built-in image is asked for by its full path under the base folder; the bare name of
    // another XPM file gives null, as does this path with one letter added.
    const std::string name = pathJoin(appGetBasePath(), "qzengine0$xpm.xpm", '\\');
    std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension(name.c_str()));
    ASSERT_NE(dynamic_cast<cXPMImage*>(image.get()), nullptr);
    EXPECT_EQ(cFileImage::CreateByExtension((name + "x").c_str()), nullptr);
    EXPECT_EQ(cFileImage::CreateByExtension("other.xpm"), nullptr);

    // The two calls report success differently: ReadInfo with 1, LoadFromMemory with 0. Null is
    // accepted as the source because the picture is built into the program.
    ASSERT_EQ(image->ReadInfo(nullptr), 1);
    EXPECT_EQ(image->GetWidth(), 512);
    EXPECT_EQ(image->GetHeight(), 64);
    ASSERT_EQ(image->LoadFromMemory(nullptr, 0), 0);
    int copied = -1;
    const Bytes pixels = imgtest::AsRgba(*image, &copied);
    ASSERT_EQ(copied, 0);
    // A blank is opaque white, '.' has alpha 0.
    int white = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 512; ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * 512 + x) * 4];
            // The first three strings of an XPM with two colours are its header and the two colour
            // lines, so pixel row y is string 3 + y.
            if (kBuiltInFontXpm[3 + y][x] == ' ') {
                ASSERT_EQ(Bytes(p, p + 4), (Bytes{255, 255, 255, 255})) << x << "," << y;
                ++white;
            } else {
                ASSERT_EQ(p[3], 0) << x << "," << y;
            }
        }
    }
    // Guards against a picture that is blank throughout, which would pass the loop without showing
    // a single glyph pixel.
    EXPECT_GT(white, 1000);
}

TEST(Blt, EightBitImagesWithoutPaletteAreGrey) {
    cTGAImage image;
    const Bytes file = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0x20, 0, 200};
    ASSERT_EQ(image.LoadFromMemory(file.data(), static_cast<int>(file.size())), 0);
    int copied = -1;
    // The grey value is repeated in red, green and blue, and the missing alpha becomes 255: the
    // pixel 200 turns into 200, 200, 200, 255.
    EXPECT_EQ(imgtest::AsRgba(image, &copied), (Bytes{0, 0, 0, 255, 200, 200, 200, 255}));
}

TEST(Blt, LayoutsAndRectangles) {
    auto image = Rgba(2, 1, {10, 20, 30, 40, 50, 60, 70, 80});
    // A 5-5-5-0 destination is refused before anything is written.
    Bytes untouched(4, 0xEE);
    EXPECT_EQ(image->Blt(0, 0, 2, 1, untouched.data(), 0, 0, 2, 4, 5, 5, 5, 0, 10, 5, 0, 0), 1);
    EXPECT_EQ(untouched, Bytes(4, 0xEE));
    // A negative width mirrors; a BGRA destination swaps channels.
    Bytes bgra(8);
    ASSERT_EQ(image->Blt(0, 0, -2, 1, bgra.data(), 0, 0, 4, 8, 8, 8, 8, 8, 16, 8, 0, 24), 0);
    // The source's second pixel, 50, 60, 70, 80, comes first because of the mirroring, and is
    // stored as 70, 60, 50, 80 because of the swap.
    EXPECT_EQ(bgra, (Bytes{70, 60, 50, 80, 30, 20, 10, 40}));
    // A rectangle outside the image is refused.
    EXPECT_EQ(image->Blt(1, 0, 2, 1, bgra.data(), 0, 0, 4, 8, 8, 8, 8, 8, 16, 8, 0, 24), 1);
    // A 32-bit image gives no mask; a 24-bit one gives its red channel.
    EXPECT_EQ(image->BltAlpha(0, 0, 2, 1, bgra.data(), 0, 0, 4, 8, 8, 24), 1);
    cTGAImage mask;
    const Bytes file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0x20, 0, 0, 99, 0, 0, 7};
    ASSERT_EQ(mask.LoadFromMemory(file.data(), static_cast<int>(file.size())), 0);
    ASSERT_EQ(mask.BltAlpha(0, 0, 2, 1, bgra.data(), 0, 0, 4, 8, 8, 24), 0);
    // The mask's reds, 99 and 7, replace the alpha bytes alone. The colours are still those of the
    // mirrored copy above, so the refused calls in between must not have touched the buffer.
    EXPECT_EQ(bgra, (Bytes{70, 60, 50, 99, 30, 20, 10, 7}));
}

TEST(Create, MirrorsAndRefusesOtherDepths) {
    const Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2 of 3 bytes
    cPNGImage image;
    // A negative height turns the order of the rows round but not the pixels within them: bytes 7
    // to 12 come first. With an alpha size of 0 the image has 24 bits a pixel.
    ASSERT_EQ(image.Create(2, -2, rows.data(), 3, 6, 8, 0, 8, 8, 8, 16, 0, 0), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_EQ(Bytes(image.GetPixels(), image.GetPixels() + 12),
              (Bytes{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
    // A 16-bit 5-6-5 source is refused, and the image from the call before is gone afterwards, as
    // the width of 0 shows.
    EXPECT_EQ(image.Create(2, 2, rows.data(), 2, 4, 5, 0, 6, 5, 5, 11, 0, 0), 1);
    EXPECT_EQ(image.GetWidth(), 0);
}

TEST(Dither, QuantisesOnlyNarrowChannels) {
    Bytes ramp;
    // Red climbs from 0 to 252 in steps of 4, half of what 5 bits can tell apart, so that there is
    // an error to spread; the other channels stay constant.
    for (int i = 0; i < 64; ++i) ramp.insert(ramp.end(), {static_cast<uint8_t>(i * 4), 77, 200, 123});
    auto image = Rgba(8, 8, ramp);
    // At 8 bits a channel there is nothing to round, so the bytes must come back unchanged.
    image->Dither(8, 8, 8);
    EXPECT_EQ(Bytes(image->GetPixels(), image->GetPixels() + ramp.size()), ramp);
    image->Dither(5, 6, 5);
    long redSum = 0, originalSum = 0;
    for (size_t i = 0; i < ramp.size(); i += 4) {
        const uint8_t* p = image->GetPixels() + i;
        // Keeping 5 of 8 bits leaves multiples of 8, and keeping 6 leaves multiples of 4.
        EXPECT_EQ(p[0] % 8, 0);
        EXPECT_EQ(p[1] % 4, 0);
        EXPECT_EQ(p[2] % 8, 0);
        EXPECT_EQ(p[3], 123) << "alpha is left alone";
        redSum += p[0];
        originalSum += ramp[i];
    }
    // Error diffusion keeps the average close to the original.
    EXPECT_LT(std::abs(redSum - originalSum) / 64.0, 4.0);
    // 8-bit images are never dithered.
    cTGAImage grey;
    const Bytes file = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 8, 0x20, 13};
    ASSERT_EQ(grey.LoadFromMemory(file.data(), static_cast<int>(file.size())), 0);
    grey.Dither(1, 1, 1);
    EXPECT_EQ(grey.GetPixels()[0], 13);
}

TEST(Save, TgaHeaderAndRefusals) {
    test::TempFolder folder;
    const auto path = folder.Path() / "out.tga";
    cTGAImage tga;
    // The temporary byte vector is gone when this statement ends, so the image has to hold its own
    // copy for the save and the check after it.
    ASSERT_EQ(tga.Create(1, 2, Bytes{1, 2, 3, 4, 5, 6, 7, 8}.data(), 4, 4, 8, 0, 8, 8, 8, 16, 8, 24), 0);
    ASSERT_EQ(tga.save(path.c_str()), 0);
    const Bytes written = imgtest::ReadBytes(path);
    // The header takes 18 bytes and the two pixels 4 each: 18 + 2 * 4 = 26.
    ASSERT_EQ(written.size(), 26u);
    EXPECT_EQ(written[2], 2);
    EXPECT_EQ(written[16], 32);
    EXPECT_EQ(written[17], 0x28);
    // The file stores blue before red, so 1, 2, 3, 4 is written as 3, 2, 1, 4. The swap must not
    // remain in the image, which the next check confirms.
    EXPECT_EQ(Bytes(written.begin() + 18, written.end()), (Bytes{3, 2, 1, 4, 7, 6, 5, 8}));
    EXPECT_EQ(tga.GetPixels()[0], 1) << "saving leaves the image as it was";

    // A folder that does not exist: the log line, the module's line and result 1.
    testing::internal::CaptureStderr();
    const auto missing = folder.Path() / "missing" / "out.tga";
    // A file that cannot be opened gives 1, whereas an image of an unsupported format gives -1
    // further down.
    EXPECT_EQ(tga.save(missing.c_str()), 1);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("cTGAImage::save cannot write to file "), std::string::npos) << printed;
    EXPECT_NE(printed.find("Failed to open file"), std::string::npos) << printed;

    // PNG refuses greyscale images.
    imgtest::PngLayout grey;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    grey.rows = {{9}};
    int result = -1;
    // The grey image is made by decoding a PNG; the decoding must succeed first, so that the
    // refusal can only come from saving.
    auto greyImage = imgtest::Decode("g.png", imgtest::WritePng(grey), &result);
    ASSERT_EQ(result, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(greyImage->save((folder.Path() / "g.png").c_str()), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cPNGImage::save: only RGB output supported!"),
              std::string::npos);
    // The refusal has to come before the file is created, or an empty one would be left behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "g.png"));
    // JPEG and TGA refuse images that are not 24- or 32-bit (here: empty ones).
    std::unique_ptr<cFileImage> jpg(cFileImage::CreateByExtension("g.jpg"));
    EXPECT_EQ(jpg->save((folder.Path() / "g.jpg").c_str()), -1);
    EXPECT_EQ(cTGAImage().save((folder.Path() / "g.tga").c_str()), -1);
}

}  // namespace
