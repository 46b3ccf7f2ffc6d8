/*
 * Checks how the resource manager turns the XML resource list and atlas descriptions into lookup
 * tables. Each test writes files into a temporary game folder, calls Load with a mode number and
 * then queries by alias or path. Mode 0 reads the list, while modes 1 and 2 also find atlas files
 * by scanning folders. Conflicts between entries show up only as log lines, so one helper captures
 * standard error during a load.
 */
#include "engine/media/resource/res_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/singleton/singleton.h"
#include "tests/core_fs/pack_fixture.h"

namespace {

class ResManagerTest : public test::GameFolderTest {
protected:
    void SetUp() override {
        test::GameFolderTest::SetUp();
        // The instance is fetched anew for each test, because tear-down destroys the singletons
        // and an older pointer would no longer be valid.
        manager_ = cResManagerImpl::GetInstance();
    }
    // Loading creates the asset updater, which must go (as at the program's shutdown) while
    // the event queue it subscribed to still exists.
    void TearDown() override {
        singletonDestroyAll();
        test::GameFolderTest::TearDown();
    }
    std::string LoadAndLog(int mode) {
        // Every text-log line also goes to the debugger output, standard error.
        testing::internal::CaptureStderr();
        manager_->Load(mode);
        return testing::internal::GetCapturedStderr();
    }
    cResManagerImpl* manager_ = nullptr;
};

// Lookups before a load return null, even for a path that looks like a real font.
TEST_F(ResManagerTest, EmptyUntilLoaded) {
    EXPECT_EQ(manager_->FindSprite("anything"), nullptr);
    EXPECT_EQ(manager_->FindFont("res/fonts/10_white"), nullptr);
}

TEST_F(ResManagerTest, ListAliasesDuplicatesAndConflicts) {
    folder_.Write("data/ui/atlas.xml",
                  R"(<Animations><A Name="Button.png"/><A Name="icons/Star"/></Animations>)");
    folder_.Write("data/ui/other.xml", R"(<Animations><A Name="Button"/></Animations>)");
    // The sprite entries are chosen to collide. "plain" names a file the first atlas already
    // holds, Star repeats an atlas sprite with animation data, "btn" reuses the alias BTN for
    // another file, and the last entry has no path.
    folder_.Write("data/resources.xml", R"(<properties>
        <atlas_properties><a path="data/ui/atlas.xml" quality="2"/><a path=""/><a path="data/ui/other.xml"/></atlas_properties>
        <sprites_properties>
            <s path="ui/Button.png" name="BTN" quality="1" anim="1" frames="4" time="400"/>
            <s path="data/ui/Button.png" name="plain"/>
            <s path="data/ui/icons/Star" localized="no" anim="true" frames="3" time="90"/>
            <s path="data/ui/other/thing" name="btn"/>
            <s name="no-path"/>
        </sprites_properties>
        <fonts_properties><f path="res/fonts/10_white" name="Default" quality="3"/><f path="res/fonts/other" name="default"/></fonts_properties>
        <sounds_properties><s path="snd/click.wav" name="click" minVol="0.5" maxVol="1" once="1"/><s name="silent"/></sounds_properties>
        <events_properties><e name="Hit"><s name="click"/><s name="bang"/></e></events_properties>
        <music_properties><m name="menu" maxVol="0.8"/></music_properties>
    </properties>)");
    const std::string log = LoadAndLog(0);

    const sSpriteDesc* button = manager_->FindSprite("btn");
    ASSERT_NE(button, nullptr);
    // The alias and the path both lead to the same descriptor, whatever the letter case or slash
    // direction.
    for (const char* alias : {"BTN", "ui/button", "ui\\Button"})
        EXPECT_EQ(manager_->FindSprite(alias), button) << alias;
    // The extension is removed when the list is read but not when a name is looked up, so a query
    // that includes it finds nothing.
    EXPECT_EQ(manager_->FindSprite("ui/Button.png"), nullptr);
    // The stored file name keeps its letter case. Only the lookup ignores case.
    EXPECT_EQ(button->file, "ui\\Button");
    EXPECT_EQ(button->frames, 4);
    EXPECT_TRUE(button->anim);

    // An atlas sprite named again as a plain sprite keeps its atlas and takes the animation.
    const sSpriteDesc* star = manager_->FindSprite("data/ui/icons/STAR");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->atlas, "data\\ui\\atlas.xml");
    EXPECT_EQ(star->quality, 2);
    // The flag stays true from the atlas entry although the later sprite entry says
    // localized="no".
    EXPECT_TRUE(star->localized);
    EXPECT_TRUE(star->anim);
    EXPECT_EQ(star->frames, 3);
    EXPECT_EQ(star->time, 90);
    // The same sprite from a second atlas is refused with a warning, another file under a
    // taken alias with an error; neither adds its keys.
    const sSpriteDesc* atlasButton = manager_->FindSprite("data\\ui\\button");
    ASSERT_NE(atlasButton, nullptr);
    EXPECT_EQ(atlasButton->atlas, "data\\ui\\atlas.xml");
    // The refused entry loses its alias as well as its data, so "plain" is unknown even though its
    // file is registered through the atlas.
    EXPECT_EQ(manager_->FindSprite("plain"), nullptr);
    // The clash was over the alias btn alone, yet the entry's own path is not registered either.
    EXPECT_EQ(manager_->FindSprite("data/ui/other/thing"), nullptr);
    EXPECT_EQ(
        test::CountOf(log,
                      "cResourceRecord<sSpriteDesc>::resolveConflict: Warning. Inconsistent info for alias "
                      "data\\ui\\button detected -> ignored!"),
        1u);
    EXPECT_EQ(
        test::CountOf(log,
                      "cResourceRecord<sSpriteDesc>::resolveConflict: error. Duplicate object for alias "
                      "btn detected!"),
        1u);
    EXPECT_EQ(manager_->FindSprite("no-path"), nullptr);

    const sFontDesc* font = manager_->FindFont("DEFAULT");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->path, "res\\fonts\\10_white");
    EXPECT_EQ(font->quality, 3);
    // Fonts follow the same rule as sprites: the second entry clashes on the alias "default", so
    // its path is dropped too.
    EXPECT_EQ(manager_->FindFont("res/fonts/other"), nullptr);
    EXPECT_EQ(test::CountOf(
                  log,
                  "cResourceRecord<sFontDesc>::resolveConflict: error. Duplicate object for alias default "
                  "detected!"),
              1u);

    const sSoundDesc* click = manager_->FindSound("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->minVol, 0.5f);
    EXPECT_TRUE(click->once);
    // A sound without a path is not registered, in contrast to the music entry below.
    EXPECT_EQ(manager_->FindSound("silent"), nullptr);
    const sEventDesc* hit = manager_->FindEvent("hit");
    ASSERT_NE(hit, nullptr);
    // An event stores its sound names as written and in order. "bang" appears here although no
    // sound of that name is declared.
    EXPECT_EQ(hit->sounds, (std::vector<std::string>{"click", "bang"}));
    const sMusicDesc* menu = manager_->FindMusic("menu");  // registered with an empty path too
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->maxVol, 0.8f);

    // A second load starts from empty tables.
    folder_.Write("data/resources.xml", "<properties/>");
    manager_->Load(0);
    EXPECT_EQ(manager_->FindSprite("btn"), nullptr);
}

// Uses three files with the same structure to show what a scan accepts: the .sxml file is taken,
// the one under _Localization is passed over, and the .xml file is ignored despite its matching
// content.
TEST_F(ResManagerTest, ScansForAtlasDescriptionsOutsideLocalisationFolders) {
    folder_.Write("data/gfx/menu.sxml", R"(<Animations><A Name="Logo"/></Animations>)");
    folder_.Write("data/_Localization/de/gfx.sxml", R"(<Animations><A Name="Logo_de"/></Animations>)");
    folder_.Write("data/gfx/readme.xml", R"(<Animations><A Name="NotAnAtlas"/></Animations>)");
    manager_->Load(0);
    // Mode 0 does not scan, so the atlas file on disk has no effect yet.
    EXPECT_EQ(manager_->FindSprite("data/gfx/logo"), nullptr);

    manager_->Load(1);
    const sSpriteDesc* logo = manager_->FindSprite("data/gfx/logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->atlas, "data\\gfx\\menu.sxml");
    // A scanned atlas has no list entry to supply values, so quality and frame count stay at -1
    // and localized is true.
    EXPECT_EQ(logo->quality, -1);
    EXPECT_TRUE(logo->localized);
    EXPECT_EQ(logo->frames, -1);
    EXPECT_EQ(manager_->FindSprite("data/_localization/de/logo_de"), nullptr);
    EXPECT_EQ(manager_->FindSprite("data/gfx/notanatlas"), nullptr);

    // Mode 2 scans the "data" folder of each search folder.
    manager_->Load(2);
    // The names now begin with the search folder, here ".\", so the key from mode 1 no longer
    // matches. This also shows that the earlier tables were emptied.
    EXPECT_EQ(manager_->FindSprite("data/gfx/logo"), nullptr);
    EXPECT_NE(manager_->FindSprite(".\\data\\gfx\\logo"), nullptr);
}

}  // namespace
