// Files that nobody here wrote: PNG and JPEG files shipped by Debian packages, and TGA files
// written by ImageMagick, decoded and compared with ImageMagick's own decode, then written
// back as TGA, PNG and JPEG.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/media/image/jpg_image.h"
#include "engine/media/image/png_image.h"
#include "engine/media/image/tga_image.h"
#include "tests/image/image_support.h"
#include "tests/support/headless.h"

namespace {

using imgtest::Bytes;

struct RealFile {
    const char* path;
    int bitsPerPixel;  // as decoded
    int tolerance;     // against ImageMagick's decode
};

const RealFile kRealFiles[] = {
    {"/usr/share/doc/libvorbis-dev/html/fish_xiph_org.png", 8, 0},  // palette with tRNS
    {"/usr/share/doc/libsamplerate0-dev/SRC.png", 24, 0},           // RGB
    {"/usr/share/doc/libogg-dev/html/pages.png", 32, 0},            // RGBA
    {"/usr/share/doc/python3-pip/html/topics/deps.png", 32, 0},
    {"/usr/share/doc/nodejs/full-white-stripe.jpg", 24, 2},
    {"/usr/share/doc/nodejs/thin-white-stripe.jpg", 24, 2},
};

class RealFileTest : public testing::TestWithParam<RealFile> {};

TEST_P(RealFileTest, DecodesLikeImageMagickAndWritesBack) {
    const RealFile& file = GetParam();
    if (!std::filesystem::exists(file.path)) GTEST_SKIP() << file.path << " is not installed";
    std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension(file.path));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->LoadFile(file.path), 0);
    EXPECT_EQ(image->GetBitsPerPixel(), file.bitsPerPixel);

    int copied = -1;
    const Bytes ours = imgtest::AsRgba(*image, &copied);
    ASSERT_EQ(copied, 0);
    EXPECT_LE(imgtest::MaxDifference(ours, imgtest::MagickPixels(file.path, "rgba")), file.tolerance);

    // Written back through each encoder from a 32-bit copy, then read again.
    cPNGImage rgba;
    ASSERT_EQ(rgba.Create(image->GetWidth(), image->GetHeight(), ours.data(), 4, image->GetWidth() * 4, 8, 0,
                          8, 8, 8, 16, 8, 24),
              0);
    test::TempFolder folder;
    for (const char* name : {"back.tga", "back.png", "back.jpg"}) {
        const auto path = folder.Path() / name;
        std::unique_ptr<cFileImage> writer(cFileImage::CreateByExtension(name));
        ASSERT_EQ(writer->Create(rgba.GetWidth(), rgba.GetHeight(), rgba.GetPixels(), 4, rgba.GetPitch(), 8,
                                 0, 8, 8, 8, 16, 8, 24),
                  0);
        ASSERT_EQ(writer->save(path.c_str()), 0) << name;
        std::unique_ptr<cFileImage> reread(cFileImage::CreateByExtension(name));
        ASSERT_EQ(reread->LoadFile(path.c_str()), 0) << name;
        const Bytes again = imgtest::AsRgba(*reread, &copied);
        ASSERT_EQ(copied, 0);
        const bool lossy = std::string(name) == "back.jpg";
        if (lossy) {
            // JPEG keeps no alpha: compare colours only, within the loss of its default quality.
            Bytes a = ours, b = again;
            for (size_t i = 3; i < a.size(); i += 4) a[i] = b[i] = 0;
            long total = 0;
            for (size_t i = 0; i < a.size(); ++i) total += std::abs(int{a[i]} - int{b[i]});
            EXPECT_LT(static_cast<double>(total) / a.size(), 4.0) << name;
        } else {
            EXPECT_EQ(again, ours) << name;
            // ImageMagick reads our file the same way.
            EXPECT_EQ(imgtest::MagickPixels(path, "rgba"), ours) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DebianFiles, RealFileTest, testing::ValuesIn(kRealFiles),
                         [](const testing::TestParamInfo<RealFile>& info) {
                             std::string name = std::filesystem::path(info.param.path).filename().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// TGA files written by ImageMagick: bottom-up and top-down, 24 and 32 bits, colour-mapped;
// its run-length files are refused. The reference is stb_image: ImageMagick 6.9 stores some
// 24-bit files top row first under a bottom-up descriptor and reads them back the same way.
TEST(ImageMagickTga, DecodesWhatImageMagickWrites) {
    const char* source = "/usr/share/doc/libvorbis-dev/html/fish_xiph_org.png";
    if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is not installed";
    test::TempFolder folder;
    struct Case {
        const char* options;
        int bitsPerPixel;
        int result;
    };
    const Case cases[] = {
        {"-compress none", 32, 0},
        {"-compress none -alpha off", 24, 0},
        {"-compress none -orient TopLeft", 32, 0},
        {"-compress none -alpha off -colors 16 -type Palette", 8, 0},
        {"-compress RLE", 32, 1},
    };
    for (const Case& c : cases) {
        const auto path = folder.Path() / "magick.tga";
        ASSERT_TRUE(imgtest::RunMagick(std::string(source) + " " + c.options + " " + imgtest::Quoted(path)))
            << c.options;
        cTGAImage image;
        ASSERT_EQ(image.LoadFile(path.c_str()), c.result) << c.options;
        if (c.result != 0) continue;
        EXPECT_EQ(image.GetBitsPerPixel(), c.bitsPerPixel) << c.options;
        int copied = -1;
        const Bytes ours = imgtest::AsRgba(image, &copied);
        ASSERT_EQ(copied, 0);
        EXPECT_EQ(ours, imgtest::StbPixels(path)) << c.options;
    }
}

}  // namespace
