// The step box on the sample layout: the step's picture, its translated text wrapped at the
// layout's width in place of the layout's text actor, and one Continue.
#include "src/shell/tutorial_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/media/render/renderer.h"
#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/rich_text.h"
#include "src/engine/utils/find_named.h"
#include "tests/render/recording_device.h"

namespace {

// Each test opens one box under parent_ and then works on it through the helpers. Open has to come
// first: until then box_ is null and the helpers that look into the layout or click would
// dereference it.
class StepBox : public ::testing::Test {
protected:
    void SetUp() override { test::AttachRecordingDevice(); }
    // The window tree goes first, while the actor cache and the render device it was built on
    // still exist.
    void TearDown() override {
        delete parent_;
        Engine::Utils::ClearActorCache();
        grDone(false);
    }
    TutorialScreen& Open(const std::string& image, const std::string& text) {
        TutorialRecord step;
        step.id = 12;
        step.image = image;
        step.text = text;
        // The handler captures the fixture and notes the id of the step it is given, so continued_
        // tells both that Continue fired and how many times.
        box_ =
            new TutorialScreen(step, [this](const TutorialRecord& shown) { continued_.push_back(shown.id); });
        parent_->AddChildWindow(box_);
        Draw();
        return *box_;
    }
    void Draw() {
        if (grBeginFrame()) {
            parent_->Render();
            grEndFrame();
        }
    }
    void ClickContinue() {
        const Engine::Button* button = box_->GetButton("BtnContinue");
        ASSERT_NE(button, nullptr);
        const Engine::RenderState& place = button->GetRenderState();
        // The point is packed as y in the high half and x in the low 16 bits, ten pixels inside
        // the button's position: a button at (300, 500) gives (510 << 16) | 310. A negative x
        // would spread its sign bits over y.
        const intptr_t at =
            (static_cast<intptr_t>(place.Position.y + 10) << 16) | static_cast<int>(place.Position.x + 10);
        // The move comes before the press and the release, all at the same point, as a real click
        // would arrive.
        box_->OnMouseMove(0, at);
        box_->OnKeyDown(1, at);
        box_->OnKeyUp(1, at);
    }
    Engine::Actor& Layout() const { return *box_->GetRoot()->GetChild(0); }
    Engine::SpriteActor* Picture() const {
        return Engine::Utils::FindNamed<Engine::SpriteActor>(
            *Engine::FindLayoutObject(&Layout(), "TutorialBack"), "IMG");
    }
    Engine::Actor* Label() const { return Engine::FindLayoutObject(&Layout(), "Label_13"); }
    Engine::TextActor* LayoutText() const {
        return Engine::Utils::FindNamed<Engine::TextActor>(*Label(), "text");
    }
    // The rich text put in front of the layout's text actor (RichText has no type record of its
    // own to cast with).
    Engine::RichText* RichText() const {
        // The cast yields null when the first child is some other actor, which is how a test sees
        // that no rich text was added.
        Engine::Actor* first = LayoutText()->GetParent()->GetChild(0);
        return static_cast<Engine::RichText*>(
            mflect::object_cast(first, mflect::type_info::find_type_info("RichText")));
    }

    Engine::Window* parent_ = new Engine::Window;
    TutorialScreen* box_ = nullptr;
    std::vector<int> continued_;
};

TEST_F(StepBox, AStepWithOnlyAPictureLeavesTheLayoutsText) {
    TutorialScreen& box = Open("TUT_IMG_BONUS", "");
    EXPECT_EQ(box.GetName(), "TutorialScreen");
    EXPECT_EQ(Picture()->GetSpriteId(), "TUT_IMG_BONUS");
    EXPECT_EQ(RichText(), nullptr);
    EXPECT_TRUE(LayoutText()->IsVisible());
}

TEST_F(StepBox, AStepWithOnlyATextWrapsItsTranslationInPlaceOfTheLayoutsText) {
    Open("", "TUT_0_1");
    EXPECT_EQ(Picture()->GetSpriteId(), "TUT_IMG_WELCOME") << "the layout's picture stays";
    ASSERT_NE(RichText(), nullptr);
    EXPECT_FALSE(LayoutText()->IsVisible());
    EXPECT_TRUE(RichText()->IsVisible());
    std::string words;
    for (const Engine::TextActor* part : RichText()->GetTextParts()) words += part->GetText();
    // Comparing eight characters is enough to recognise the translation without depending on how
    // the parts treat the spaces at line breaks.
    EXPECT_EQ(words.substr(0, 8), Localize("TUT_0_1").substr(0, 8));
    EXPECT_NE(Localize("TUT_0_1"), "TUT_0_1") << "the key is translated";
    // A line breaks after the word that reaches the width.
    EXPECT_GT(RichText()->GetSize().x, Label()->GetSize().x / 2);
    // The extra 100 leaves room for the word that reaches the width and hangs past it.
    EXPECT_LT(RichText()->GetSize().x, Label()->GetSize().x + 100) << "wrapped at the layout's width";
    EXPECT_GT(RichText()->GetSize().y, 20.0f) << "on more than one line";
}

TEST_F(StepBox, ContinueHandsTheStepOnOnceAndTheParentRemovesTheBox) {
    Open("TUT_IMG_WELCOME", "TUT_0_1");
    ClickContinue();
    EXPECT_EQ(continued_, std::vector<int>{12});
    EXPECT_TRUE(box_->IsClosing());
    // The closing box is still a child of the parent until the Update below, so a second click can
    // reach it and must not hand the step on again.
    ClickContinue();
    EXPECT_EQ(continued_, std::vector<int>{12});
    parent_->Update(16);
    EXPECT_EQ(parent_->GetChildWindowCount(), 0);
}

TEST(StepBoxDeathTest, ALayoutWithoutItsTextEndsTheProgramNamingIt) {
    // The helper every screen uses for its required objects.
    Engine::Actor layout;
    // An actor without children cannot hold the object, so the lookup fails. The expected message
    // is matched as a regular expression.
    EXPECT_DEATH(Engine::RequireLayoutObject(&layout, "res/json/interface/tutorial.json", "Label_13"),
                 "Layout res/json/interface/tutorial.json: the required object \"Label_13\" is missing");
}

}  // namespace
