// Sprites and fonts named by aliases of the resource manager load as their descriptors say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/singleton/singleton.h"
#include "engine/media/font/font_fh.h"
#include "engine/media/font/text.h"
#include "engine/media/resource/res_manager.h"
#include "engine/media/sprite/sprite.h"
#include "tests/core_fs/pack_fixture.h"

namespace {

// Sets up a game folder with one bitmap font and one plain image, plus a resource list that gives
// each an alias and a quality. The tests then load by alias and look at what the loaded sprite
// received.
class AliasedMedia : public test::GameFolderTest {
protected:
    void SetUp() override {
        test::GameFolderTest::SetUp();
        const std::filesystem::path fonts = std::filesystem::path(WAYFORGE_SOURCE_DIR) / "assets/res/fonts";
        std::filesystem::create_directories("res/fonts");
        for (const char* file : {"debug_fh.fh", "debug_fh.png"})
            std::filesystem::copy(fonts / file, std::filesystem::path("res/fonts") / file);
        std::filesystem::copy(fonts / "debug_fh.png", "res/fonts/hero.png");
        // The files were copied in after the base fixture's set-up, so the file system has to
        // index the folder again to find them.
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        const std::string list = R"(<properties>
            <sprites_properties><s path="res/fonts/hero" name="Hero" quality="2"/></sprites_properties>
            <fonts_properties><f path="res/fonts/debug_fh" name="Debug" quality="1"/></fonts_properties>
        </properties>)";
        // The list is passed from memory, so no resource file has to exist in the folder.
        cResManagerImpl::GetInstance()->ReadList(list.data(), list.size());
    }
    void TearDown() override {
        singletonDestroyAll();
        test::GameFolderTest::TearDown();
    }
};

// The caller asks for quality 0 and later -1, but the descriptor's 2 is what the sprite ends up
// with.
TEST_F(AliasedMedia, SpriteTakesTheDescriptorsQualityWhateverTheCallerAsks) {
    auto* hero = dynamic_cast<CBaseSprite*>(grLoadSpriteEx("hero", "", 0));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name, "res\\fonts\\hero");
    EXPECT_EQ(hero->loadParameter, 2);
    EXPECT_EQ(hero->GetLoadParam(), 2);
    // Another spelling of the alias and another quality still find the same sprite, so two
    // releases are needed before it disappears.
    EXPECT_EQ(grLoadSpriteEx("HERO", "", -1), hero);
    EXPECT_EQ(hero->referenceCount, 2);
    grReleaseSprite(hero);
    grReleaseSprite(hero);
    EXPECT_EQ(grFindSprite("res\\fonts\\hero", ""), nullptr);
}

TEST_F(AliasedMedia, BitmapFontLoadsTheAliasedFileWithItsQualityAndNoMask) {
    CGraphFont* font = grLoadFont("Debug", "res/fonts/mask");
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->IsNG());
    const cFontFH* sprite = static_cast<cWrappedFontFH*>(font)->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "res\\fonts\\debug_fh");
    // The mask passed to the load call is dropped when the name resolves through an alias.
    EXPECT_EQ(sprite->alphaName, "");
    EXPECT_EQ(sprite->loadParameter, 1);
    EXPECT_EQ(grLoadFont("debug"), font);  // the registry answers before the alias is asked
    grReleaseFont(font);
    grReleaseFont(font);
    EXPECT_EQ(grFindFont("Debug"), nullptr);
}

}  // namespace
