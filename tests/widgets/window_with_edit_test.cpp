// The name field window: typed characters (upper-cased, checked, at most nine, surrogate
// pairs joined), the edit keys, the caret's pulse, and a process locale that typing leaves
// alone.
#include "src/engine/window_with_edit.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "src/engine/button.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/transform_actor.h"

namespace {

// Plain integers, because OnEditKey takes key codes as int; the key table also passes 'A' the same
// way and expects it to change nothing.
constexpr int kBackspace = 8, kShift = 16, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kDelete = 46;

// A name field window over the rename box's layout, its default name selected, as the name
// boxes set it up.
class NameField : public Engine::WindowWithEdit {
public:
    NameField() {
        // The layout has to be in the tree before InitEdit runs: a window without the edit dies
        // there on its edit_ != nullptr check, as the death test at the end shows.
        GetRoot()->InsertChild(LoadLayout("res/json/interface/enter-name.json", false), 0);
        InitEdit();
        SelectAll();
    }
    void OnKeyPressed(int key) override { OnEditKey(key); }
    void OnUpdate(float dt) override { UpdateCaret(dt); }
};

// The field set to a text and a selection.
class Field : public testing::Test {
protected:
    // The text goes in first so that both positions refer to it. Positions count characters, not
    // bytes, and the anchor may lie after the caret, which gives a selection made backwards.
    void Set(const std::string& text, int anchor, int caret) {
        box_.GetEdit()->SetText(text);
        box_.SetSelectionAnchor(anchor);
        box_.SetCaret(caret);
    }
    // Each int is one UTF-16 unit, so a character above U+FFFF takes two calls in a row.
    void Type(std::initializer_list<int> units) {
        for (int unit : units) box_.OnCharTyped(unit);
    }
    std::string Text() const { return box_.GetEdit()->GetText(); }

    NameField box_;
};

TEST_F(Field, TheDefaultNameIsShownSelectedAndTheFirstCharacterReplacesIt) {
    EXPECT_EQ(Text(), "Player");
    // Anchor 0 and caret 6 span all six letters of the default name, which is why the single typed
    // character leaves only "X".
    EXPECT_EQ(box_.GetSelectionAnchor(), 0);
    EXPECT_EQ(box_.GetCaret(), 6);
    EXPECT_EQ(box_.GetCaretColor().ToArgb(), 0xFFFFFFFFu);
    Type({'x'});
    EXPECT_EQ(Text(), "X");
}

TEST_F(Field, TypedCharactersAreUpperCasedCheckedAndCounted) {
    struct Case {
        const char* text;
        int anchor, caret;
        std::initializer_list<int> units;
        const char* expected;
        int expectedCaret;
    };
    // The limit counts characters after the selection is taken out: eight two-byte letters still
    // accept a ninth, and a full field accepts 'z' when all of it is selected. A refused character
    // leaves the selected text in place. The pair 0xD83D, 0xDE00 joins into U+1F600 and moves the
    // caret by one. The last row reuses the box that just saw a lone 0xD83D, so it also shows that
    // 'b' cleared the waiting half.
    const Case cases[] = {
        {"", 0, 0, {'a'}, "A", 1},
        {"", 0, 0, {0xE9}, "É", 1},
        {"", 0, 0, {0x3B1, 0x439}, "ΑЙ", 2},
        {"AC", 1, 1, {'b'}, "ABC", 2},
        {"AB", 2, 2, {'-'}, "AB", 2},
        {"AB", 2, 2, {'.'}, "AB", 2},
        {"AB", 2, 2, {'"'}, "AB\"", 3},
        {"AB", 2, 2, {' '}, "AB ", 3},
        {"ÉÉÉÉÉÉÉÉ", 8, 8, {'z'}, "ÉÉÉÉÉÉÉÉZ", 9},
        {"ABCDEFGHI", 9, 9, {'j'}, "ABCDEFGHI", 9},
        {"ABCDEFGHI", 0, 9, {'z'}, "Z", 1},
        {"ABCD", 1, 3, {'x'}, "AXD", 2},
        {"ABCD", 3, 1, {'x'}, "AXD", 2},
        {"ABCD", 1, 3, {'-'}, "ABCD", 3},
        {"A", 1, 1, {0xD83D, 0xDE00}, "A\xF0\x9F\x98\x80", 2},
        {"A", 1, 1, {0xD83D, 'b'}, "AB", 2},
        {"A", 1, 1, {0xDE00}, "A", 1},
    };
    for (const Case& c : cases) {
        Set(c.text, c.anchor, c.caret);
        Type(c.units);
        EXPECT_EQ(Text(), c.expected) << c.text;
        EXPECT_EQ(box_.GetCaret(), c.expectedCaret) << c.text;
    }
}

TEST_F(Field, EveryForbiddenCharacterIsRefusedWithAndWithoutASelection) {
    const std::u32string forbidden = U"\\/:?'<>|-.;&*()^%#@!`~+_$[]={},";
    // Guards the list itself, so that a character lost in an edit of the literal does not silently
    // shrink the test.
    ASSERT_EQ(forbidden.size(), 31u);
    for (char32_t character : forbidden) {
        EXPECT_TRUE(Engine::WindowWithEdit::IsForbidden(character));
        // With the caret at 2, anchor 2 means no selection and anchor 0 selects the whole text,
        // which a refused character must not delete.
        for (int anchor : {2, 0}) {
            Set("AB", anchor, 2);
            Type({static_cast<int>(character)});
            EXPECT_EQ(Text(), "AB") << static_cast<char>(character) << " anchor " << anchor;
        }
    }
    EXPECT_FALSE(Engine::WindowWithEdit::IsForbidden(U'"'));
}

TEST_F(Field, TheEditKeysFollowTheTable) {
    struct Case {
        const char* text;
        int anchor, caret;
        bool shift;
        int key;
        const char* expected;
        int expectedAnchor, expectedCaret;
    };
    // With a selection and no shift, the arrows start from its left end: 2 to 3 with Left gives 1,
    // and 0 to 2 with Right also gives 1. With shift the anchor stays and only the caret moves,
    // stopping at the ends of the text.
    const Case cases[] = {
        {"ABC", 0, 0, false, kBackspace, "ABC", 0, 0}, {"ABC", 2, 2, false, kBackspace, "AC", 1, 1},
        {"ABCD", 1, 3, false, kBackspace, "AD", 1, 1}, {"ABC", 1, 1, false, kDelete, "AC", 1, 1},
        {"ABC", 3, 3, false, kDelete, "ABC", 3, 3},    {"ABCD", 3, 1, false, kDelete, "AD", 1, 1},
        {"AB", 0, 0, false, kLeft, "AB", 0, 0},        {"ABC", 2, 3, false, kLeft, "ABC", 1, 1},
        {"AB", 2, 2, false, kRight, "AB", 2, 2},       {"ABC", 0, 2, false, kRight, "ABC", 1, 1},
        {"AB", 2, 2, true, kLeft, "AB", 2, 1},         {"AB", 0, 0, true, kRight, "AB", 0, 1},
        {"AB", 0, 2, true, kRight, "AB", 0, 2},        {"AB", 1, 2, false, kHome, "AB", 0, 0},
        {"AB", 0, 1, false, kEnd, "AB", 2, 2},         {"AB", 0, 1, false, 'A', "AB", 0, 1},
    };
    for (const Case& c : cases) {
        Set(c.text, c.anchor, c.caret);
        if (c.shift) box_.OnEditKey(kShift);
        box_.OnEditKey(c.key);
        // Shift is held state inside the box, which all rows share; without the release the next
        // row would extend a selection instead of moving.
        box_.OnKeyReleased(kShift);
        EXPECT_EQ(Text(), c.expected) << c.text << " key " << c.key;
        EXPECT_EQ(box_.GetSelectionAnchor(), c.expectedAnchor) << c.text << " key " << c.key;
        EXPECT_EQ(box_.GetCaret(), c.expectedCaret) << c.text << " key " << c.key;
    }
}

TEST_F(Field, TheCaretColourRampsAndWrapsAt256) {
    box_.UpdateCaret(0.016f);  // 8 a step: 255 + 8 wraps to 7
    EXPECT_EQ(box_.GetCaretColor().ToArgb(), 0x07070707u);
    box_.UpdateCaret(0.016f);
    EXPECT_EQ(box_.GetCaretColor().ToArgb(), 0x0F0F0F0Fu);
    // The step is capped at 255, so 15 + 255 = 270 wraps to 14, the 0x0E in all four channels,
    // alpha included.
    box_.UpdateCaret(1.0f);  // at most 255 a step
    EXPECT_EQ(box_.GetCaretColor().ToArgb(), 0x0E0E0E0Eu);
}

TEST_F(Field, TypingLeavesTheProcessLocaleAndTheSettingsAlone) {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    Set("", 0, 0);
    Type({'a', 0xE9});
    ::unsetenv("LC_ALL");
    // A null second argument only queries the locale, so these checks change nothing themselves.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
    Game::GameSettings reloaded;
    Engine::Utils::LoadObject(&reloaded, "GameSettings", "res/json/settings.json");
    EXPECT_EQ(reloaded.DoubleClickTime, 0.35f);
    EXPECT_EQ(reloaded.DoubleClickTime, box_.settings_.DoubleClickTime);
}

// EXPECT_DEATH runs the call in a child process and matches its error output against the pattern,
// so the test run itself survives.
TEST(FieldDeathTest, AWindowWithoutTheEditNameButtonCannotStartEditing) {
    struct Bare : Engine::WindowWithEdit {};
    Bare window;
    EXPECT_DEATH(window.InitEdit(), "edit_ != nullptr");
}

}  // namespace
