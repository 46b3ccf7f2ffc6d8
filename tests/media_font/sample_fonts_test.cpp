// The sample fonts and atlas description in assets/ read as the engine expects them.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/font/font_fh_description.h"
#include "engine/media/font/font_ng_description.h"
#include "engine/media/sprite/atlas_xml.h"
#include "tests/support/headless.h"

namespace {

// The path starts at the source folder, so the tests do not depend on the working directory.
std::string Asset(const std::string& relative) {
    return test::ReadFile(std::string(WAYFORGE_SOURCE_DIR) + "/assets/" + relative);
}

// Checks plain Latin letters together with accented ones, the sharp s, the oe ligature and the
// euro sign in both fonts. Each glyph needs a positive width and must lie inside the single page.
TEST(SampleData, XmlFontsCoverTheLanguagesLetters) {
    for (const char* name : {"res/fonts/10_white.fxml", "res/fonts/10_tips.fxml"}) {
        const std::string bytes = Asset(name);
        sFontNGDescription font;
        ASSERT_EQ(ParseFontNG(bytes.data(), bytes.size(), name, font), eFontNGParse::Ok) << name;
        ASSERT_EQ(font.pages.size(), 1u);
        for (char16_t code :
             {u'A', u'z', u'?', u'\u00E4', u'\u00DF', u'\u00E9', u'\u00E7', u'\u0153', u'\u20AC'}) {
            // The code is used as an index, so it has to be inside the table before the glyph is
            // read.
            ASSERT_LT(code, font.glyphs.size());
            const sFontGlyph& glyph = font.glyphs[code];
            EXPECT_GT(glyph.width, 0) << name << " " << int(code);
            EXPECT_LE(glyph.x + glyph.width, font.pages[0].width);
            EXPECT_LE(glyph.y + glyph.height, font.pages[0].height);
        }
    }
}

TEST(SampleData, BitmapFontAnswersCyrillicThroughItsCodePage) {
    const std::string bytes = Asset("res/fonts/debug_fh.fh");
    sFontFHTable table;
    ASSERT_TRUE(ParseFontFH(bytes.data(), bytes.size(), table));
    EXPECT_EQ(table.lineSpacingOverride, table.glyphHeight + 2);
    // U+044F is the highest code read below, so this one check covers the other lookups too.
    ASSERT_GT(table.metrics.size(), 0x44Fu);
    EXPECT_GT(table.metrics[0x401].width, 0);  // U+0401 from code 168
    // Both codes must point at the same place in the image, since the Cyrillic entry is a copy of
    // the one for code 168.
    EXPECT_EQ(table.positions[0x401].x, table.positions[168].x);
    EXPECT_GT(table.metrics[0x44F].width, 0);
    // The image holds two state rows of the glyph height.
    EXPECT_EQ(FontFHStateRows(2 * table.glyphHeight, table.glyphHeight, table.largestY), 2);
}

TEST(SampleData, AtlasDescriptionNamesItsTwoPages) {
    const std::string bytes = Asset("res/gfx/sample/flag.xml");
    QZEngine::Formats::CAtlasXML reader("res\\gfx\\sample\\flag.xml");
    ASSERT_TRUE(reader.ParseBuffer(bytes.data(), bytes.size()));
    QZEngine::Atlas::sAtlasDescription description;
    reader.Fill(description);
    // The page order is that of the description, _01 before _00, and not sorted by name.
    EXPECT_EQ(description.pageNames,
              (std::vector<std::string>{"res\\gfx\\sample\\flag_01", "res\\gfx\\sample\\flag_00"}));
    const auto& flag = description.sprites.at("res\\gfx\\sample\\flag");
    EXPECT_EQ(flag.frameCount, 2);
    EXPECT_EQ(flag.width, 72);
    // The indices are frame first, then tile: the second frame has a mirrored tile at 1 and a
    // plain coloured rectangle at 2.
    EXPECT_EQ(flag.frames[1][1].flags, QZEngine::Atlas::kAtlasTileMirrorX);
    EXPECT_EQ(flag.frames[1][2].flags, QZEngine::Atlas::kAtlasTileColorRect);
}

}  // namespace
