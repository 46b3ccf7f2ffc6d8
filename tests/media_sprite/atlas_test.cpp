/*
 * Checks how atlas descriptions in XML become sprites, frames, rectangles and page names, and how
 * the cache in front of them behaves. The parsing tests feed text to a reader whose path matters
 * as much as the text: its folder prefixes sprite and page names, and its own name is the base for
 * numbered pages. The cache test works on real files in a temporary folder, through a process-wide
 * cache whose entries outlive the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/sprite/atlas_cache.h"
#include "engine/media/sprite/atlas_xml.h"
#include "tests/core_fs/pack_fixture.h"

using QZEngine::Atlas::CAtlasCache;
using QZEngine::Atlas::sAtlasDescription;
using QZEngine::Atlas::sAtlasSprite;
using QZEngine::Atlas::sAtlasTile;
using QZEngine::Formats::CAtlasXML;

namespace {

// A failed parse is reported without stopping, as a function that returns a value cannot use the
// ASSERT macros; the caller then gets a description with nothing filled in.
sAtlasDescription Fill(const std::string& path, const std::string& xml) {
    CAtlasXML reader(path);
    EXPECT_TRUE(reader.ParseBuffer(xml.data(), xml.size()));
    sAtlasDescription description;
    reader.Fill(description);
    return description;
}

// The result points into the description, which the caller has to keep alive. The static stand-by
// gives a missing key something valid to refer to, so the test fails on the expectation and not on
// a bad reference.
const sAtlasSprite& SpriteOf(const sAtlasDescription& description, const std::string& key) {
    static const sAtlasSprite missing;
    const auto found = description.sprites.find(key);
    EXPECT_NE(found, description.sprites.end()) << key;
    return found == description.sprites.end() ? missing : found->second;
}

TEST(AtlasXml, MirroredRectanglesDefaultsAndFrameSize) {
    const sAtlasDescription description = Fill("res/gfx/hero.xml", R"(<Animations>
        <Anim Name="Walk.png"><Frame>
            <Rect X="1" Y="2" Left="64" Top="10" Width="-32" Height="-16" Image="0" RealWidth="40" RealHeight="50"/>
            <ColorRect Left="3" Top="4" Width="5" Height="6" Image="0" RealWidth="99"/>
        </Frame><Frame/></Anim>
        <Anim Name="Idle"><F><R Width="8" Height="8"/></F></Anim>
    </Animations>)");
    const sAtlasSprite& walk = SpriteOf(description, "res\\gfx\\walk");
    // Neither Delay nor Type is given, so these are the defaults.
    EXPECT_EQ(walk.frameDelay, 100);
    EXPECT_EQ(walk.type, "Forward");
    EXPECT_EQ(walk.width, 40);  // the first rectangle's only
    EXPECT_EQ(walk.height, 50);
    // The empty second frame still counts, which keeps the timing of the animation.
    ASSERT_EQ(walk.frameCount, 2);
    ASSERT_EQ(walk.frames.size(), 2u);
    ASSERT_EQ(walk.frames[0].size(), 2u);
    EXPECT_TRUE(walk.frames[1].empty());
    const sAtlasTile& mirrored = walk.frames[0][0];
    // A negative size moves the edge and sets a mirror flag: 64 - 32 = 32 across and 10 - 16 = -6
    // down, with both sizes made positive.
    EXPECT_EQ(mirrored.left, 32);
    EXPECT_EQ(mirrored.width, 32);
    EXPECT_EQ(mirrored.top, -6);
    EXPECT_EQ(mirrored.height, 16);
    EXPECT_EQ(mirrored.x, 1);
    EXPECT_EQ(mirrored.y, 2);
    EXPECT_EQ(mirrored.flags, QZEngine::Atlas::kAtlasTileMirrorX | QZEngine::Atlas::kAtlasTileMirrorY);
    EXPECT_EQ(walk.frames[0][1].flags, QZEngine::Atlas::kAtlasTileColorRect);
    EXPECT_EQ(walk.frames[0][1].page, mirrored.page);  // the same image shares its page
    const sAtlasSprite& idle = SpriteOf(description, "res\\gfx\\idle");
    EXPECT_EQ(idle.width, 0);               // no RealWidth on the first rectangle
    EXPECT_EQ(idle.frames[0][0].page, -1);  // no image before any image
    // Only image 0 was used: the one page is named after the description.
    ASSERT_EQ(description.pageNames.size(), 1u);
    EXPECT_EQ(description.pageNames[0], "res/gfx/hero");
}

TEST(AtlasXml, NumberedAndNamedPages) {
    const sAtlasDescription description = Fill("res\\gfx\\hero.xml", R"(<Animations>
        <A Name="a" Delay="40" Type="PingPong"><F>
            <R Image="0"/><R Image="1"/><R Image="1"/><R Image="@shared/page.png"/><R Image="12"/><R Image="0"/>
        </F></A>
    </Animations>)");
    // Pages are listed in order of first use. A number becomes a two-digit suffix on the
    // description's name, while a name after '@' is taken from the description's folder and loses
    // its extension.
    EXPECT_EQ(description.pageNames,
              (std::vector<std::string>{"res\\gfx\\hero_00", "res\\gfx\\hero_01", "res\\gfx\\shared\\page",
                                        "res\\gfx\\hero_12"}));
    const sAtlasSprite& a = SpriteOf(description, "res\\gfx\\a");
    EXPECT_EQ(a.frameDelay, 40);
    EXPECT_EQ(a.type, "PingPong");
    std::vector<int> pages;
    for (const sAtlasTile& tile : a.frames[0]) pages.push_back(tile.page);
    // Image 12 is the fourth distinct page, so its index is 3; the index is not the image number.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 1, 2, 3, 0}));
}

TEST(AtlasXml, RepeatedNamesAddFramesAndOutOfRangeRectanglesAreSkipped) {
    const sAtlasDescription description = Fill("a.xml", R"(<Animations>
        <A Name="s"><F><R Width="70000" Image="0"/><R Left="-40000" Width="4"/><R Width="-32768"/><R Width="3"/></F></A>
        <A Name="S"><F/></A>
    </Animations>)");
    // Names are joined without regard to case, so "S" adds its frame to "s". Of the four
    // rectangles one remains: 70000 and -40000 do not fit a signed 16-bit value, and -32768 does
    // not once its sign is turned to 32768.
    const sAtlasSprite& s = SpriteOf(description, "s");
    EXPECT_EQ(s.frameCount, 2);
    ASSERT_EQ(s.frames[0].size(), 1u);
    EXPECT_EQ(s.frames[0][0].width, 3);
}

TEST(AtlasXml, ListsAnimationsAndRefusesBadDocuments) {
    CAtlasXML reader("ui/atlas.sxml");
    const std::string xml = R"(<Animations><A Name="Button.png"/><B Name="icons/Star"/></Animations>)";
    ASSERT_TRUE(reader.ParseBuffer(xml.data(), xml.size()));
    // The old entry shows that the list is replaced, not appended to.
    std::vector<std::string> names{"stale"};
    reader.ListAnimations(names);
    EXPECT_EQ(names, (std::vector<std::string>{"ui\\Button", "ui\\icons\\Star"}));

    for (const std::string bad : {"", "<Animations><A>", "not xml at all <"}) {
        CAtlasXML broken("x.xml");
        EXPECT_FALSE(broken.ParseBuffer(bad.data(), bad.size())) << bad;
        sAtlasDescription description;
        broken.Fill(description);
        EXPECT_TRUE(description.sprites.empty());
    }
    // Well-formed XML with another root element parses, but yields no sprites.
    sAtlasDescription empty = Fill("x.xml", "<Other><A Name='a'/></Other>");
    EXPECT_TRUE(empty.sprites.empty());
}

class AtlasCacheTest : public test::GameFolderTest {};

TEST_F(AtlasCacheTest, ReadsEachDescriptionOnceAndRetriesMissingOnes) {
    const std::string path = "Res/GFX/Hero.xml";
    const sAtlasSprite* sprite = nullptr;
    const std::vector<std::string>* pages = nullptr;
    CAtlasCache* cache = CAtlasCache::GetInstance();
    EXPECT_FALSE(cache->Find(path, "walk", &sprite, &pages));
    EXPECT_EQ(sprite, nullptr);
    EXPECT_EQ(pages, nullptr);

    // Found again once the file exists; path and name are compared lower-cased with '\'.
    folder_.Write(
        "res/gfx/hero.xml",
        R"(<Animations><A Name="Walk" Delay="50"><F><R Image="0" RealWidth="8"/></F></A></Animations>)");
    ASSERT_TRUE(cache->Find(path, "Res/Gfx/WALK", &sprite, &pages));
    EXPECT_EQ(sprite->frameDelay, 50);
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_EQ((*pages)[0], "res\\gfx\\hero");
    // The failed lookup also clears the sprite pointer left by the successful one, so a caller
    // cannot go on with a stale result.
    EXPECT_FALSE(cache->Find("res\\gfx\\hero.xml", "run", &sprite, &pages));
    EXPECT_EQ(sprite, nullptr);

    // Kept for the rest of the run: a changed file is not read again.
    folder_.Write("res/gfx/hero.xml", "<Animations/>");
    EXPECT_TRUE(cache->Find(path, "res\\gfx\\walk", &sprite, &pages));
}

}  // namespace
