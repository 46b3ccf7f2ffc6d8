// The button: its states and callbacks through the pointer events, the time under the
// pointer, its label on the nested text actors, a holder's "Text" and its hit box.
#include "src/engine/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/engine/text_actor.h"
#include "src/grid/grid_object_holder.h"
#include "tests/support/reflection_documents.h"

namespace {

using Engine::Button;

// A visual with one part per state and a label nested one level deeper.
constexpr const char* kButtonDocument = R"({"Text": "HUD_TOOLTIP_FOOD", "Children": [
  {"@type": "TransformActor", "Name": "Visual", "Children": [
    {"@type": "SpriteActor", "Name": "Normal", "SpriteId": "IMG_SH_PANEL", "AnimGroupId": "NORMAL"},
    {"@type": "SpriteActor", "Name": "Hover", "SpriteId": "IMG_SH_PANEL", "AnimGroupId": "HOVER"},
    {"@type": "SpriteActor", "Name": "Press", "SpriteId": "IMG_SH_PANEL", "AnimGroupId": "PRESS"},
    {"@type": "TransformActor", "Name": "Frame", "Children": [
      {"@type": "TextActor", "Name": "Label", "Font": "fixed"}]},
    {"@type": "TextActor", "Name": "Top", "Font": "fixed"}]},
  {"@type": "Actor", "Name": "Resources"}]})";

// Counts how often each callback ran. MakeButton's callbacks hold a reference to it, so a test
// declares it before its button; locals die in reverse order, and the button goes first.
struct Recorded {
    int presses = 0, enters = 0, leaves = 0;
};

// Builds a button from the document as loading would: properties and children are read first, then
// NotifyLoaded runs on the complete tree. The callbacks are attached last, so the counts start at
// zero and only hold what a test itself sends.
std::unique_ptr<Button> MakeButton(Recorded& recorded) {
    auto button = std::make_unique<Button>();
    test::Read(button.get(), "Button", kButtonDocument);
    button->NotifyLoaded();
    button->onPress_ = [&recorded](Button*) { ++recorded.presses; };
    button->onHoverEnter_ = [&recorded](Button*) { ++recorded.enters; };
    button->onHoverLeave_ = [&recorded](Button*) { ++recorded.leaves; };
    return button;
}

// Searches the whole subtree by name, since Label sits below Visual and Frame while Top is
// directly in Visual. The casts are unchecked: both names must stay text actors in the document. A
// name that is not found gives a null entry, which the caller has to test for.
std::vector<Engine::TextActor*> Labels(const Button& button) {
    return {static_cast<Engine::TextActor*>(button.FindChild("Label", true)),
            static_cast<Engine::TextActor*>(button.FindChild("Top", true))};
}

TEST(Button, EnterDownLeaveUpShowsHoverPressNormalNormalAndRunsEachCallbackOnce) {
    Recorded recorded;
    auto button = MakeButton(recorded);
    struct Step {
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*event)(Button&);
        const char* state;
        bool pressed;
    };
    // The steps act on one button, so their order matters. Leaving while held shows NORMAL but
    // keeps the button pressed; the up that follows finds the pointer outside and therefore stays
    // at NORMAL instead of going to HOVER.
    const Step steps[] = {{[](Button& b) { b.OnPointerEnter(); }, "HOVER", false},
                          {[](Button& b) { b.OnPointerDown(true); }, "PRESS", true},
                          {[](Button& b) { b.OnPointerLeave(); }, "NORMAL", true},
                          {[](Button& b) { b.OnPointerUp(); }, "NORMAL", false}};
    for (const Step& step : steps) {
        step.event(*button);
        EXPECT_EQ(button->GetState(), step.state);
        EXPECT_EQ(button->IsPressed(), step.pressed) << step.state;
    }
    EXPECT_EQ(recorded.enters, 1);
    EXPECT_EQ(recorded.presses, 1);
    EXPECT_EQ(recorded.leaves, 1);
    // The down was sent with true, so this also checks that the argument does not stay set once
    // the sequence is over.
    EXPECT_FALSE(button->GetPressArgument());
    // The slash makes the name a path from the button, so no deep search is needed. Only the part
    // of the current state may show.
    EXPECT_TRUE(button->FindChild("Visual/Normal", false)->IsVisible());
    EXPECT_FALSE(button->FindChild("Visual/Press", false)->IsVisible());
}

// The flag decides whether the press callback runs, not how the button looks: the state still
// becomes PRESS. The pointer never leaves, so the up goes back to HOVER, unlike in the sequence
// above.
TEST(Button, ADownWithoutTheFlagRunsNoPressAndAnUpWhileOverItShowsHover) {
    Recorded recorded;
    auto button = MakeButton(recorded);
    button->OnPointerEnter();
    button->OnPointerDown(false);
    EXPECT_EQ(button->GetState(), "PRESS");
    EXPECT_FALSE(button->GetPressArgument());
    EXPECT_EQ(recorded.presses, 0);
    button->OnPointerUp();
    EXPECT_EQ(button->GetState(), "HOVER");
    EXPECT_FALSE(button->IsPressed());
}

TEST(Button, ADisabledButtonIgnoresEveryEvent) {
    Recorded recorded;
    auto button = MakeButton(recorded);
    // Taken before disabling, so the check also fails if SetEnabled itself changes the state.
    const std::string before = button->GetState();
    button->SetEnabled(false);
    button->OnPointerEnter();
    button->OnPointerDown(true);
    button->OnPointerUp();
    button->OnPointerLeave();
    EXPECT_EQ(button->GetState(), before);
    EXPECT_FALSE(button->IsHovered());
    EXPECT_FALSE(button->IsPressed());
    // The counters only grow, so a sum of zero means that none of the three callbacks ran.
    EXPECT_EQ(recorded.enters + recorded.presses + recorded.leaves, 0);
}

TEST(Button, TheHoverTimeGrowsOnlyWhileHoveredAndLeavingResetsIt) {
    Recorded recorded;
    auto button = MakeButton(recorded);
    // An update before the pointer enters must add nothing; otherwise the later sum would be 1.0
    // and not 0.25 + 0.5 = 0.75.
    button->Update(0.25f);
    EXPECT_EQ(button->GetHoverTime(), 0.0f);
    button->OnPointerEnter();
    button->Update(0.25f);
    button->Update(0.5f);
    EXPECT_FLOAT_EQ(button->GetHoverTime(), 0.75f);
    button->OnPointerLeave();
    EXPECT_EQ(button->GetHoverTime(), 0.0f);
    // A second update after leaving shows that the counting has stopped, and not just that the
    // time was set to zero once.
    button->Update(0.5f);
    EXPECT_EQ(button->GetHoverTime(), 0.0f);
}

// GetText keeps the key while GetDisplayText gives the translation, so the two are checked apart
// on both nesting depths.
TEST(Button, TheLabelReachesNestedTextActorsTranslatedUntilTranslationIsOff) {
    Recorded recorded;
    auto button = MakeButton(recorded);
    for (Engine::TextActor* label : Labels(*button)) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), "HUD_TOOLTIP_FOOD");
        EXPECT_EQ(label->GetDisplayText(), "Food");
    }
    // Switching translation off must reach the labels that already have their text, without
    // another SetText.
    button->SetLocalize(false);
    for (Engine::TextActor* label : Labels(*button)) EXPECT_EQ(label->GetDisplayText(), "HUD_TOOLTIP_FOOD");
    button->SetText("Ann");
    EXPECT_EQ(button->GetText(), "Ann");
    for (Engine::TextActor* label : Labels(*button)) EXPECT_EQ(label->GetDisplayText(), "Ann");
}

TEST(Button, AHoldersTextReachesButtonsOnly) {
    // The temporary button lives until the end of this statement, so the cast pointer may be
    // compared here but not kept.
    EXPECT_NE(mflect::object_cast(std::make_unique<Button>().get(), Game::GridObject::StaticTypeInfo()),
              nullptr);
    Game::GridObjectHolder holder;
    holder.Text = "Play";
    Recorded recorded;
    auto button = MakeButton(recorded);
    button->CopyPropertiesFrom(&holder);
    EXPECT_EQ(button->GetText(), "Play");
    // The base record has no Text property, so the text copied above is a matter of the button and
    // not of grid objects in general.
    EXPECT_EQ(test::Record("GridObject").find_property_info("Text"), nullptr);
}

TEST(Button, HitsFollowTheHitBox) {
    Recorded recorded;
    auto button = MakeButton(recorded);
    button->SetHitTestMethod(0);
    button->SetHitBox({{0.0f, 0.0f}, {40.0f, 20.0f}});
    // Written straight into the render state, since no Update runs here to work out the place. The
    // box then covers x from 100 to 140 and y from 100 to 120.
    button->GetRenderState().Position = {100.0f, 100.0f};
    struct Case {
        Deku2D::Vector2 point;
        bool hit;
    };
    // Two points inside, then one a pixel left of the box and one a pixel below it. The exact
    // right and bottom edges are left open.
    const Case cases[] = {{{120, 110}, true}, {{139, 119}, true}, {{99, 110}, false}, {{120, 121}, false}};
    for (const Case& c : cases) EXPECT_EQ(button->HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
}

TEST(Button, TheRegistryKnowsButtonAsAGridObjectAndAnActorAndEveryBaseResolves) {
    for (const char* name : {"Button", "Slider", "ProgressBar"}) {
        // Asserted first, because the walk up the bases below needs a base that was resolved.
        ASSERT_NE(test::Record(name).base(), nullptr) << name;
        EXPECT_TRUE(test::Record(name).is_kind_of(&test::Record("TransformActor"))) << name;
    }
    EXPECT_TRUE(test::Record("Button").is_kind_of(&test::Record("GridObject")));
    EXPECT_TRUE(test::Record("Button").is_kind_of(&test::Record("Actor")));
    // The std::string makes the comparison one of characters; two C strings would be compared by
    // address.
    EXPECT_EQ(test::Record("Button").base_type_name(), std::string("GridObject"));
    EXPECT_EQ(test::Record("Slider").base_type_name(), std::string("TransformActor"));
    EXPECT_NE(test::Property("Button", "Text").name(), nullptr);
    Button button;
    EXPECT_NE(mflect::object_cast(&button, Game::GridObject::StaticTypeInfo()), nullptr);
    EXPECT_NE(mflect::object_cast(&button, mflect::type_info::find_type_info("Actor")), nullptr);
    EXPECT_EQ(button.GetTypeInfo(), Button::StaticTypeInfo());
}

}  // namespace
