// Rich text: markup cut into words, inline pictures and line breaks, automatic breaks at a
// width, alignment and spacing, the rich text taking a text actor's place, and bad inline
// descriptions. Words are measured in the font of fixed advance: a word of n characters with
// its blank is 10 (n + 1) wide and 20 high.
#include "src/engine/rich_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/engine/utils/rich_text_in_place.h"
#include "tests/widgets/widget_folder.h"

namespace {

using Engine::RichText;
using test::kFixedHeight;

constexpr const char* kIcon =
    R"({"@type": "SpriteActor", "SpriteId": "IMG_II_TIPS_ICONS", "SpriteFrame": "9"})";

// The items as texts: a word's shown text, "[sprite]" or "|" for a break.
std::vector<std::string> Items(const RichText& text) {
    std::vector<std::string> items;
    for (Engine::TransformActor* item : text.GetItems()) {
        if (item == nullptr)
            items.push_back("|");
        else if (auto* word = dynamic_cast<Engine::TextActor*>(item))
            items.push_back(word->GetDisplayText());
        else
            items.push_back("[sprite]");
    }
    return items;
}

class RichTextLayout : public testing::Test {
protected:
    RichTextLayout() {
        text.SetFont("fixed");
        text.SetHorizontalAlign(RichText::kAlignLeft);
    }
    float X(int item) const { return text.GetItems()[item]->Position.x; }
    float Y(int item) const { return text.GetItems()[item]->Position.y; }

    RichText text;
};

TEST_F(RichTextLayout, MarkupGivesWordsPicturesAndBreaksInReadingOrder) {
    struct Case {
        std::string markup;
        std::vector<std::string> items;
        float height;  // the lines' heights summed
    };
    const Case cases[] = {
        {std::string("Get 5 ") + kIcon + " now", {"Get ", "5 ", " ", "[sprite]", " ", "now "}, kFixedHeight},
        {"a\nb", {"a ", "|", "b "}, 2 * kFixedHeight},
        {"a\n", {"a ", "|"}, kFixedHeight},  // the break only ends the line
        {"", {}, 0},
        {"a}b", {"a}b "}, kFixedHeight},  // a closing brace in plain text stays
    };
    for (const Case& c : cases) {
        text.SetText(c.markup);
        EXPECT_EQ(Items(text), c.items) << c.markup;
        EXPECT_EQ(text.Size.y, c.height) << c.markup;
        EXPECT_EQ(text.GetChildCount(),
                  static_cast<int>(text.GetTextParts().size() + text.GetInlineActors().size()));
    }
}

TEST_F(RichTextLayout, TheInlinePictureIsASpriteActorOfTheManifestAndIsChildZero) {
    text.SetText(std::string("Get ") + kIcon);
    ASSERT_EQ(text.GetInlineActors().size(), 1u);
    Engine::SpriteActor* icon = text.GetInlineActors()[0];
    EXPECT_EQ(text.GetChild(0), icon);
    EXPECT_EQ(icon->GetSpriteFrame(), 9);
    EXPECT_EQ(icon->Size.x, 16.0f);
    // After "Get " and the blank before the brace; bottom-aligned in its line: the 20-high words
    // set the height, the 16-high icon sits 4 lower.
    EXPECT_EQ(X(2), 50.0f);
    EXPECT_EQ(Y(2), 4.0f);
    EXPECT_EQ(text.Size.x, 66.0f);
}

TEST_F(RichTextLayout, TheWordThatReachesTheWidthEndsItsLine) {
    text.SetMaxLineWidth(100);
    text.SetText("aaaaa bbbb cc");  // 60, 50 and 30 wide
    EXPECT_EQ(Items(text), (std::vector<std::string>{"aaaaa ", "bbbb ", "|", "cc "}));
    EXPECT_EQ(X(1), 60.0f);
    EXPECT_EQ(X(3), 0.0f);
    EXPECT_EQ(Y(3), kFixedHeight);
    EXPECT_EQ(text.Size.x, 110.0f);
}

// A layout's text actor gives way to a rich text in its place: lines break at the actor's width,
// at the fallback width where the actor measures nothing, or not by themselves without one.
TEST(RichTextInPlace, LinesBreakAtTheActorsWidthOrElseAtTheFallback) {
    struct Case {
        const char* what;
        const char* actorText;  // 40 wide when given
        float fallback;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"the actor's width", "aaaa", 70.0f, {"aa ", "bb ", "|", "cc ", "dd ", "|"}},
        {"an empty actor's fallback", "", 70.0f, {"aa ", "bb ", "cc ", "|", "dd "}},
        {"an empty actor without one", "", -1.0f, {"aa ", "bb ", "cc ", "dd "}},
    };
    for (const Case& c : cases) {
        Engine::TransformActor parent;
        auto* actor = new Engine::TextActor;
        parent.AddChild(actor);
        actor->SetLocalize(false);
        actor->SetFont("fixed");
        actor->SetText(c.actorText);
        RichText* rich = Engine::Utils::ReplaceWithRichText(*actor, "aa bb cc dd", c.fallback);
        EXPECT_EQ(Items(*rich), c.items) << c.what;
        EXPECT_EQ(parent.GetChild(0), rich) << c.what;
        EXPECT_TRUE(rich->IsVisible()) << c.what;
        EXPECT_FALSE(actor->IsVisible()) << c.what;
    }
}

TEST_F(RichTextLayout, CentringPlacesEachLineInTheWidestAndSpacingGoesAboveEveryLine) {
    struct Case {
        int align;
        float spacing;
        float secondX, secondY, height;
    };
    const Case cases[] = {
        {RichText::kAlignCentre, 0, 50, 20, 40},
        {RichText::kAlignLeft, 0, 0, 20, 40},
        {RichText::kAlignCentre, 10, 50, 40, 60},
        {7, 0, 0, 20, 40},  // any other value puts the item at 0
    };
    for (const Case& c : cases) {
        text.SetHorizontalAlign(c.align);
        text.SetLineSpacing(c.spacing);
        text.SetText("aaaaaaaaaaaaaaaaaaa\naaaaaaaaa");  // lines of 200 and 100
        EXPECT_EQ(X(2), c.secondX) << c.align << "/" << c.spacing;
        EXPECT_EQ(Y(0), c.spacing) << c.align << "/" << c.spacing;
        EXPECT_EQ(Y(2), c.secondY) << c.align << "/" << c.spacing;
        EXPECT_EQ(text.Size.y, c.height) << c.align << "/" << c.spacing;
        EXPECT_EQ(text.Size.x, 200.0f);
    }
}

TEST_F(RichTextLayout, PiecesShorterThanSixCharactersAreText) {
    for (const char* markup : {"{", "{\"@typ", "x{\"@t}", "{}"}) {
        text.SetText(markup);
        EXPECT_TRUE(text.GetInlineActors().empty()) << markup;
    }
    text.SetText("{\"@typ");
    EXPECT_EQ(Items(text), (std::vector<std::string>{"\"@typ "}));
}

TEST_F(RichTextLayout, ColourAndFontReachEveryPartButNotTheRichTextsOwnColour) {
    text.SetText(std::string("a ") + kIcon);
    const Engine::Color red = Engine::Color::FromArgb(0xFFFF0000);
    text.SetColor(red);
    EXPECT_EQ(text.Color, Engine::Color());
    for (Engine::TransformActor* item : text.GetItems()) EXPECT_EQ(item->Color, red);
    text.SetText("b");  // a new text keeps the colour
    EXPECT_EQ(text.GetItems()[0]->Color, red);
    text.SetFont("10_white");
    EXPECT_EQ(text.GetTextParts()[0]->GetFont(), "res/fonts/10_white.fxml");
}

TEST_F(RichTextLayout, AppendingAddsAParagraphWithoutABreak) {
    text.SetText("a");
    text.AppendMarkup("b");
    EXPECT_EQ(Items(text), (std::vector<std::string>{"a ", "b "}));
    text.Clear();
    EXPECT_TRUE(text.GetItems().empty());
    EXPECT_EQ(text.GetChildCount(), 0);
}

TEST_F(RichTextLayout, MarkupLongerThanAnyScreenShowsIsCut) {
    std::string words;
    while (words.size() < (1u << 20)) words += "word ";
    text.SetText(words);
    // "word " is five characters: the cut ends in the middle of the 820th word.
    ASSERT_EQ(text.GetItems().size(), 820u);
    EXPECT_EQ(Items(text).back(), "w ");
}

TEST_F(RichTextLayout, TheCutLeavesOutAPictureItFallsInWhole) {
    const std::string icon = kIcon;
    std::string pictures;
    for (int i = 0; i < 90; ++i) pictures += icon;
    const struct {
        std::string markup;
        size_t sprites;
        size_t words;
    } cases[] = {
        // A picture, a word and a picture the limit falls in, as the task list puts them together.
        {icon + std::string(4096 - icon.size() - 10, 'T') + icon, 1, 1},
        {pictures, 4096 / icon.size(), 0},
    };
    for (const auto& c : cases) {
        text.SetText(c.markup);
        const std::vector<std::string> items = Items(text);
        EXPECT_EQ(static_cast<size_t>(std::count(items.begin(), items.end(), "[sprite]")), c.sprites);
        EXPECT_EQ(text.GetTextParts().size(), c.words);
    }
}

// Markup comes from data files: a description that is no readable sprite actor shows as nothing
// and is logged; the words around it stay, and UnreadableInlinePictures names the same pieces.
TEST_F(RichTextLayout, AnUnreadableInlineDescriptionIsLeftOutAndLogged) {
    struct Case {
        std::string markup;
        std::vector<std::string> items;
        const char* log;
    };
    const Case cases[] = {
        {R"(x {"@type": "TextActor", "Text": "a"} y)", {"x ", " ", " ", "y "}, "must be a \"SpriteActor\""},
        {R"({"@type": "SpriteActor", "Font": "a"})", {}, "\"Font\": \"a\""},
        // A nested object ends the description at its own brace.
        {R"(a {"@type": "SpriteActor", "Position": {"X": "1"}} b)",
         {"a ", " ", "\"X\": ", "\"1\"}} ", "b "},
         "Can't read the rich text's picture {\"@type\": \"SpriteActor\", \"Position\": }"},
        // An unclosed description runs to the end of the line.
        {"a {\"@type\": \"SpriteActor\", \"SpriteId\": \"IMG_II_TIPS_ICONS\" b\nc",
         {"a ", " ", "|", "c "},
         "Can't read the rich text's picture {\"@type\": \"SpriteActor\", \"SpriteId\""},
        {R"({"@type": "SpriteActor", SpriteId: "IMG_II_TIPS_ICONS"}!)", {"! "}, "SpriteId: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        testing::internal::CaptureStderr();
        text.SetText(c.markup);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Items(text), c.items);
        EXPECT_TRUE(text.GetInlineActors().empty());
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_NE(log.find("it is left out"), std::string::npos) << log;
        const std::vector<std::string> faults = Engine::UnreadableInlinePictures(c.markup);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].substr(0, 9), "{\"@type\":");
    }
    EXPECT_TRUE(Engine::UnreadableInlinePictures(std::string("Get ") + kIcon + " now").empty());
}

}  // namespace
