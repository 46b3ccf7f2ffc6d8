// Window layouts: proxies into template files become their instances, in the file's order,
// with the buttons registered and the proxies' places, names and values; broken layouts end
// the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fs/fs_object.h"
#include "mflect/type_info.h"
#include "src/engine/button.h"
#include "src/engine/slider.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/window.h"
#include "src/grid/grid.h"

namespace {

using Engine::Actor;

// A checked cast through the type records: null when the actor is not of the asked type, so
// callers test the result or compare it with null.
template <class Type>
Type* As(Actor* actor) {
    return static_cast<Type*>(mflect::object_cast(actor, Type::StaticTypeInfo()));
}

// Direct children only, in child order. A child without a name adds an empty string, so the
// positions in the list match the child indices.
std::vector<std::string> Names(const Actor& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.GetChildCount(); ++i) names.push_back(parent.GetChild(i)->GetName());
    return names;
}

// Each test gets its own window and layout. The layout is declared after the window and so is
// destroyed before it, while the window that registered its buttons still exists.
class Layout : public testing::Test {
protected:
    // Runs once per suite name. LayoutDeathTest is an alias of this fixture with a name of its
    // own, so the copy happens again in the same run; overwrite_existing lets the second one pass.
    static void SetUpTestSuite() {
        std::filesystem::copy(
            WAYFORGE_FIXTURES_DIR "/layouts", "layouts",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // Has to follow the copy, so that the rebuilt file system takes in the files just placed
        // there.
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
    }
    // The layout, owned by the test; the window keeps the instances' registrations.
    Actor* Load(const std::string& path, bool wrap) {
        // The new layout is built before reset deletes the old one. Pointers into an earlier
        // layout are dead after this line.
        layout_.reset(window_.LoadLayout(path, wrap));
        return layout_.get();
    }

    Engine::Window window_;
    std::unique_ptr<Actor> layout_;
};

TEST_F(Layout, InBothModesTheInstancesKeepTheFileOrderAndTheProxiesPlaces) {
    for (bool wrap : {false, true}) {
        Actor* layout = Load("layouts/mixed.json", wrap);
        // The empty third name belongs to the placeholder of the proxy that names nothing: it
        // keeps its position among the others instead of being dropped.
        EXPECT_EQ(Names(*layout), (std::vector<std::string>{"Button", "Glow", "", "Slider", "Button"}))
            << wrap;
        // Without wrapping, the root is the file's own Grid; with wrapping, the returned root is
        // another kind of actor. The children and the size must be the same either way.
        EXPECT_EQ(As<Game::Grid>(layout) != nullptr, !wrap);
        EXPECT_EQ(layout->GetSize().x, 640.0f);
        EXPECT_EQ(layout->GetSize().y, 480.0f);
        const float places[][2] = {{10, 20}, {30, 40}, {50, 60}, {0, 0}, {70, 80}};
        for (int i = 0; i < layout->GetChildCount(); ++i) {
            auto* instance = As<Engine::TransformActor>(layout->GetChild(i));
            ASSERT_NE(instance, nullptr);
            EXPECT_EQ(instance->GetPosition().x, places[i][0]) << i;
            EXPECT_EQ(instance->GetPosition().y, places[i][1]) << i;
        }
        // A proxy naming nothing shows the missing-reference picture.
        EXPECT_EQ(As<Engine::SpriteActor>(layout->GetChild(2))->GetSpriteId(), "EDITOR_EXTERNAL_MISSING");
    }
    // Loaded once more because the loop ended with the wrapped form, whose root is no Grid.
    auto* grid = As<Game::Grid>(Load("layouts/mixed.json", false));
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->GridVisible);
}

TEST_F(Layout, AProxyNamingNothingIsLoggedAndAMissingButtonNamesTheLayout) {
    // The capture spans the load alone and is closed before the death check below, which reads the
    // error output of its own child process.
    testing::internal::CaptureStderr();
    Load("layouts/mixed.json", false);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("Layout layouts/mixed.json: the proxy Lost names \"layouts/templates.json>Nothing\", which "
                 "names nothing; the placeholder shows"),
        std::string::npos)
        << log;
    // The expected text is a regular expression, hence the escaped dots and parentheses. The call
    // dies in a child process, so this window stays usable.
    EXPECT_DEATH(window_.SetClickHandler("Lost", nullptr),
                 "No button named Lost in window .*\\(layout layouts/mixed\\.json\\)");
}

TEST_F(Layout, ButtonsAreFoundAtOnceNormalWithTheProxysNameAndValues) {
    Actor* layout = Load("layouts/mixed.json", false);
    Engine::Button* play = window_.GetButton("Play");
    ASSERT_NE(play, nullptr);
    // The same child is called "Button" in the list of names above, so GetButton goes by the name
    // taken from the proxy and not by the actor's Name.
    EXPECT_EQ(play, layout->GetChild(0));
    EXPECT_EQ(play->GetState(), "NORMAL");
    EXPECT_TRUE(play->GetVisual()->FindChild("Normal", false)->IsVisible());
    EXPECT_FALSE(play->GetVisual()->FindChild("Hover", false)->IsVisible());
    EXPECT_EQ(play->GetText(), "Go");
    EXPECT_EQ(play->GetCaption(), "Starts it");
    EXPECT_FALSE(play->DrawGrid);
    EXPECT_FALSE(play->DrawHitBoxes);
    Engine::Button* plain = window_.GetButton("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetText(), "Default");  // a value the proxy leaves out stays the template's
    EXPECT_EQ(plain->GetCaption(), "");
    // The slider is registered already: adding it again is refused.
    auto* slider = As<Engine::Slider>(layout->GetChild(3));
    ASSERT_NE(slider, nullptr);
    // Loading has registered the slider, so a second registration must stop at an assertion.
    EXPECT_DEATH(window_.AddSlider(slider), "Assertion failed");
}

TEST_F(Layout, TheMainMenuHasItsButtonsTextFieldsGlowsAndBackground) {
    Actor* layout = Load("res/json/interface/main-menu.json", false);
    for (const char* name :
         {"Start", "Exit", "Options", "SelectMode", "SelectProfile", "Mode_text", "GreetsText"}) {
        Engine::Button* button = window_.GetButton(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->RenderOrder, 1) << name;
    }
    EXPECT_EQ(window_.GetButton("Start")->GetText(), "MAIN_MENU_START");
    // PulseGlow ends the program when a glow is missing, so these names are a contract between the
    // layout and the code. The search is deep, since they may sit below other actors.
    for (const char* name : {"Glow_0", "Glow_1", "Glow_2", "layer_4"})
        EXPECT_NE(layout->FindChild(name, true), nullptr) << name;
    EXPECT_NE(layout->FindChild("layer_4", true)->FindChild("image", true), nullptr);
}

TEST_F(Layout, TheOptionsBoxHasItsButtonsAndTheLanguageCover) {
    Actor* layout = Load("res/json/interface/options.json", false);
    for (const char* name : {"Ok", "Scores", "Lang", "EnableMusic", "DisableMusic", "EnableSound",
                             "DisableSound", "EnableSound1", "DisableSound1", "EnableCursor", "DisableCursor",
                             "EnableFullscreen", "DisableFullscreen", "EnableEffects", "DisableEffects"})
        EXPECT_NE(window_.GetButton(name), nullptr) << name;
    // The cover is looked up among the direct children by its unique name, as a grid object, so it
    // need not be a button. Children of other types cast to null and are passed over.
    EXPECT_NE(layout->FindChildIf(
                  [](Actor* actor) {
                      auto* object = As<Game::GridObject>(actor);
                      return object != nullptr && object->GetUniqueName() == "LangCover";
                  },
                  false),
              nullptr);
}

TEST_F(Layout, TheScoreTableHasItsRowsAsDirectChildren) {
    Actor* layout = Load("res/json/interface/scoreboard.json", false);
    // Gives p1 to p7 and s1 to s7, fourteen buttons in all.
    for (const char* column : {"p", "s"})
        for (int row = 1; row <= 7; ++row) {
            const std::string name = column + std::to_string(row);
            Engine::Button* button = window_.GetButton(name);
            ASSERT_NE(button, nullptr) << name;
            // Finding the button is not enough: a row nested in a group would still be registered
            // but would have another parent.
            EXPECT_EQ(button->GetParent(), layout) << name;
        }
    EXPECT_NE(window_.GetButton("Ok"), nullptr);
}

TEST_F(Layout, TheProfileSelectionHasTwelveSlotPairsItsButtonsTitleAndAHiddenFull) {
    Actor* layout = Load("res/json/interface/select-profile.json", false);
    // Slots count from 0 to 11, and each has a second button with the prefix, such as "3" and
    // "s_3".
    for (int slot = 0; slot < 12; ++slot)
        for (const std::string& name : {std::to_string(slot), "s_" + std::to_string(slot)})
            EXPECT_NE(window_.GetButton(name), nullptr) << name;
    for (const char* name : {"New", "Edit", "Delete", "Ok"})
        EXPECT_NE(window_.GetButton(name), nullptr) << name;
    Actor* title = layout->FindChild("Label_1", true);
    ASSERT_NE(title, nullptr);
    // The text is searched for inside the title, so a "text" elsewhere in the layout cannot
    // satisfy the check.
    EXPECT_NE(As<Engine::TextActor>(title->FindChild("text", true)), nullptr);
    Actor* full = layout->FindChildIf(
        [](Actor* actor) {
            auto* object = As<Game::GridObject>(actor);
            return object != nullptr && object->GetUniqueName() == "FULL";
        },
        false);
    ASSERT_NE(full, nullptr);
    // The object must exist and yet be hidden straight after loading, before any screen code has
    // run.
    EXPECT_FALSE(full->IsVisible());
}

using LayoutDeathTest = Layout;

TEST_F(LayoutDeathTest, EachBrokenLayoutEndsTheProgramWithItsText) {
    struct Case {
        const char* file;
        const char* text;
    };
    // Some of these texts are the conditions of failed assertions, so rewording such a condition
    // in the loader breaks its case here. They are regular expressions, which is why the
    // parentheses are escaped.
    for (Case c : {Case{"no_reference", "!actor->GetExternalReference\\(\\).empty\\(\\)"},
                   Case{"no_separator", "parts.size\\(\\) == 2"},
                   Case{"plain_actor_proxy", "proxyTransform != nullptr"},
                   Case{"actor_root", "Layout layouts/actor_root.json: the root is not a Grid"},
                   Case{"self_referring", "Actor reference cycle"}}) {
        const std::string path = std::string("layouts/") + c.file + ".json";
        // Each load dies in its own child process, so one broken file leaves nothing behind for
        // the next case.
        EXPECT_DEATH(Load(path, false), c.text) << c.file;
    }
}

}  // namespace
