// The sprite finders, the image sources and the sprite table over a temporary game folder.
#include "engine/media/sprite/sprite_finder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/fs/file_manager.h"
#include "engine/core/fs/fs_object.h"
#include "engine/media/image/file_image.h"
#include "engine/media/image/xpm_image.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/image_source.h"
#include "engine/media/sprite/sprite.h"
#include "tests/support/headless.h"

namespace {

// Runs each test inside its own temporary folder, so the relative "res/f" paths reach files made
// by the test. The current directory and the content scale belong to the whole process and are put
// back afterwards.
class SpriteFinder : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        std::filesystem::create_directories("res/f");
    }
    void TearDown() override {
        // Some tests raise the content scale to 2 or 3, which would change which files later tests
        // find.
        grSetWindowSize(100, 100, 1.0f);
        std::filesystem::current_path(previous_);
    }
    // Makes a picture with ImageMagick's convert and then rebuilds the file index, so the engine
    // sees the new file. The arguments go through a shell and need its quoting. A failed assertion
    // leaves this helper, not the calling test.
    void Image(const std::string& arguments) {
        ASSERT_EQ(std::system(("convert " + arguments + " >/dev/null 2>&1").c_str()), 0) << arguments;
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    }
    // The file the finder accepts for the name, "" when none.
    static std::string Found(const std::string& name, bool xml = false) {
        if (xml) {
            QZEngine::Sprite::cXmlSpriteFinder finder(name);
            if (!cFileManagerImpl::GetInstance()->Enumerate(finder)) return "";
            return pathFileName(finder.GetResult());
        }
        QZEngine::Sprite::cSpriteFinder finder(name);
        if (!cFileManagerImpl::GetInstance()->Enumerate(finder)) return "";
        return pathFileName(finder.foundPath);
    }
    // Cuts at the last slash of either kind, so expectations do not depend on the folder or the
    // path style; a bare name comes back whole.
    static std::string pathFileName(const std::string& path) {
        const size_t cut = path.find_last_of("/\\");
        return cut == std::string::npos ? path : path.substr(cut + 1);
    }

    test::TempFolder folder_;
    std::filesystem::path previous_;
};

TEST_F(SpriteFinder, DescriptionBeforeImagesAndExtensionOrder) {
    Image("-size 4x4 xc:red res/f/hero.png");
    folder_.Write("res/f/hero.xml", "<Animations/>");
    EXPECT_EQ(Found("res\\f\\hero", true), "hero.xml");
    EXPECT_EQ(Found("res\\f\\hero"), "hero.png");
    Image("-size 4x4 xc:red res/f/knight.jpg");
    Image("-size 4x4 xc:red res/f/knight.tga");
    // Both files exist, so this fixes the order: .jpg is tried before .tga.
    EXPECT_EQ(Found("res\\f\\knight"), "knight.jpg");
    EXPECT_EQ(Found("res\\f\\nobody"), "");
}

TEST_F(SpriteFinder, ScaleVariantFollowsTheContentScale) {
    Image("-size 4x4 xc:red res/f/hero.png");
    Image("-size 8x8 xc:red res/f/hero@2x.png");
    EXPECT_EQ(Found("res\\f\\hero"), "hero.png");
    grSetWindowSize(100, 100, 2.0f);
    QZEngine::Sprite::cSpriteFinder finder("res\\f\\hero");
    ASSERT_TRUE(cFileManagerImpl::GetInstance()->Enumerate(finder));
    EXPECT_EQ(pathFileName(finder.foundPath), "hero@2x.png");
    EXPECT_EQ(finder.scaleLevel, 2);
    grSetWindowSize(100, 100, 3.0f);
    // A scale of 3 starts the search at level 4. There is no @4x file here, so the search comes
    // down to the @2x one.
    EXPECT_EQ(QZEngine::Sprite::SpriteStartScaleLevel(), 4);
    EXPECT_EQ(Found("res\\f\\hero"), "hero@2x.png");
}

TEST_F(SpriteFinder, BuiltInPictureIsFoundWithoutAFile) {
    QZEngine::Sprite::cSpriteFinder finder("qzengine0$xpm");
    ASSERT_TRUE(cFileManagerImpl::GetInstance()->Enumerate(finder));
    EXPECT_TRUE(cXPMImage::IsBuiltIn(finder.foundPath.c_str()));
    sImageSource source(finder.foundPath, "");
    ASSERT_EQ(source.LoadParts(), 1);
    EXPECT_EQ(source.GetImage(0)->GetWidth(), 512);
}

TEST_F(SpriteFinder, ScaleDigitIsOneToNine) {
    // The digit counts only between '@' and 'x', with or without an extension after it. Zero, a
    // letter or a missing 'x' falls back to scale 1.
    const std::pair<const char*, int> cases[] = {{"hero@2x", 2}, {"hero@9x.png", 9}, {"hero@0x", 1},
                                                 {"hero@ax", 1}, {"hero@2", 1},      {"hero", 1}};
    for (const auto& [name, scale] : cases) EXPECT_EQ(sImageSource::ScaleOf(name), scale) << name;
}

TEST_F(SpriteFinder, ImplicitMaskExtraPartsAndUndecodableFiles) {
    Image("-size 8x8 xc:red PNG24:res/f/hero.png");
    Image("-size 8x8 xc:white -type Grayscale res/f/_hero.tga");
    Image("-size 4x4 xc:red PNG24:res/f/hero#1.png");
    Image("-size 8x8 xc:red PNG32:res/f/solid.png");
    Image("-size 8x8 xc:white -type Grayscale res/f/_solid.tga");
    // The file with a leading underscore serves as the mask without being named. LoadParts returns
    // 1 although hero#1.png gives a second image, so its result is not the number of parts.
    sImageSource hero("res/f/hero.png", "");
    ASSERT_EQ(hero.LoadParts(), 1);
    EXPECT_NE(hero.GetAlpha(0), nullptr);
    ASSERT_NE(hero.GetImage(1), nullptr);
    EXPECT_EQ(hero.GetAlpha(1), nullptr);
    EXPECT_EQ(hero.GetImage(2), nullptr);
    sImageSource solid("res/f/solid.png", "");
    ASSERT_EQ(solid.LoadParts(), 1);
    // This picture differs from hero in being written as PNG32, with an alpha channel of its own;
    // its mask file is then not used.
    EXPECT_EQ(solid.GetAlpha(0), nullptr);

    folder_.Write("res/f/broken.png", "\x89PNG not really");
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    sImageSource broken("res/f/broken.png", "");
    EXPECT_EQ(broken.LoadParts(), 0);
    // The two failures both load nothing, and this field is what tells a damaged file from an
    // absent one.
    EXPECT_EQ(broken.failure, sImageSource::eFailure::Undecodable);
    sImageSource missing("res/f/missing.png", "");
    EXPECT_EQ(missing.LoadParts(), 0);
    EXPECT_EQ(missing.failure, sImageSource::eFailure::None);
}

TEST_F(SpriteFinder, EmptyMissingAndUndecodableFilesAreEachReportedOnceAsWhatTheyAre) {
    struct Case {
        const char* name;
        const char* bytes;    // null: no file
        const char* caption;  // the log line's start and the box's caption
        const char* named;    // the file the log line names
    };
    const Case cases[] = {
        {"res/f/empty", "", "Image file is empty", "empty.png"},
        {"res/f/broken", "\x89PNG not really", "Image file could not be decoded", "broken.png"},
        {"res/f/gone", nullptr, "Sprite file was not found", "gone"},
    };
    // Counts occurrences, moving on by one character after each match.
    const auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    for (const Case& c : cases) {
        if (c.bytes) folder_.Write(std::string(c.name) + ".png", c.bytes);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        // The text log and the headless message boxes also write to standard error.
        testing::internal::CaptureStderr();
        // Loading has to happen between the start and the end of the capture, and the capture ends
        // before the first ASSERT, so a failing case does not leave standard error redirected.
        EXPECT_EQ(grLoadSprite(c.name), nullptr) << c.name;
        const std::string log = testing::internal::GetCapturedStderr();
        const size_t line = log.find(std::string(c.caption) + ": ");
        ASSERT_NE(line, std::string::npos) << log;
        EXPECT_NE(log.find(c.named, line), std::string::npos) << log;
        // If the line is the last one and has no newline, the length comes out huge and substr
        // stops at the end of the text.
        const std::string logLine = log.substr(line, log.find('\n', line) - line);
        EXPECT_EQ(logLine.find('\\'), std::string::npos) << "a path in the system's form: " << logLine;
        for (const Case& other : cases) {
            // Checks all three captions for each case: its own box exactly once and the other two
            // not at all, which catches both repeated and mistaken reports.
            EXPECT_EQ(count(log, "Message box \"" + std::string(other.caption) + "\""),
                      &other == &c ? 1u : 0u)
                << c.name << "\n"
                << log;
        }
    }
}

TEST_F(SpriteFinder, LoadsAndUnloadsAreCounted) {
    Image("-size 8x8 xc:red PNG24:res/f/counted.png");
    // The counters run for the whole process, so the test compares differences from this point.
    const sSpriteCounters before = grGetSpriteCounters();
    const auto expect = [&](int loads, int unloads) {
        EXPECT_EQ(grGetSpriteCounters().loads - before.loads, loads);
        EXPECT_EQ(grGetSpriteCounters().unloads - before.unloads, unloads);
    };
    auto* sprite = dynamic_cast<CBaseSprite*>(grLoadSprite("res/f/counted"));
    ASSERT_NE(sprite, nullptr);
    expect(1, 0);
    EXPECT_EQ(grLoadSprite("res/f/counted"), sprite);  // shared, not loaded again
    // Gives back the reference of the second load; the first one still keeps the sprite alive for
    // the calls below.
    grReleaseSprite(sprite);
    sprite->Unload();
    sprite->Unload();  // already unloaded: not counted
    expect(1, 1);
    // Unloading leaves the sprite object in the table, so it can be loaded again in place. That
    // counts as a new load, but a repeated call does not.
    sprite->EnsureLoaded();
    sprite->EnsureLoaded();
    expect(2, 1);
    EXPECT_EQ(grLoadSprite("res/f/uncounted"), nullptr);  // nothing found, nothing loaded
    expect(2, 1);
    grReleaseSprite(sprite);  // the deletion unloads
    expect(2, 2);
}

TEST_F(SpriteFinder, TableKeysKeepNameAndMaskApartAndIgnoreForeignReleases) {
    auto* first = new CBaseSprite();
    auto* second = new CBaseSprite();
    // Both pairs join to "abc", so a key made by plain concatenation would mix up the two sprites.
    grRegisterSprite("ab", "c", first);
    grRegisterSprite("a", "bc", second);
    EXPECT_EQ(grFindSprite("AB", "c"), first);
    EXPECT_EQ(grFindSprite("a", "BC"), second);
    // Lives on the stack, so a release that deleted it would be fatal; its count must stay at 1.
    CBaseSprite stranger;
    grReleaseSprite(&stranger);  // not in the table: nothing happens
    EXPECT_EQ(stranger.referenceCount, 1);
    // The count goes from 1 to 2 and back to 1, so the sprite survives the next release. The
    // lookups in between add no reference, or the last release below would not delete it.
    grAddRefSprite(first);
    grReleaseSprite(first);
    EXPECT_EQ(grFindSprite("ab", "c"), first);
    grReleaseSprite(first);  // the last reference deletes it
    EXPECT_EQ(grFindSprite("ab", "c"), nullptr);
    grReleaseSprite(second);
    EXPECT_EQ(grFindSprite("a", "bc"), nullptr);
    EXPECT_EQ(grLoadSprite(""), nullptr);
}

}  // namespace
