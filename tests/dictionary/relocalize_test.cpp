/*
 * Checks that texts already on screen follow a change of language once RelocalizeTextActors walks
 * the tree below a given actor. A text actor holds both its key and the words shown, and the walk
 * renews the words from the key. The remaining tests cover the type records that tell a text actor
 * from other actors, and the assertions that guard the child list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mflect/type_info.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/shell/profile.h"

namespace {

using Engine::Actor;
using Engine::TextActor;
using Engine::TransformActor;

TextActor* NewText(const char* key) {
    auto* text = new TextActor();
    text->SetText(key);
    return text;
}

class Relocalize : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test, so the call is repeated within one process.
        mflect::finalize_registry();
        GetCurrentProfile()->lang = 0;
    }
    void TearDown() override { GetCurrentProfile()->lang = 0; }
};

TEST_F(Relocalize, ChangingTheLanguageAndRelocalizingChangesTheTextsAtOnce) {
    Actor screen;
    auto* caption = NewText("MAIN_MENU_SETTINGS");
    auto* panel = new TransformActor();
    auto* button = new Actor();
    auto* label = NewText("MAIN_MENU_EXIT");
    auto* inner = NewText("HUD_TOOLTIP_WOOD");  // below a text actor: not visited
    auto* name = NewText("Player One");
    name->SetLocalize(false);
    screen.AddChild(caption);
    screen.AddChild(panel);
    panel->AddChild(button);
    button->AddChild(label);
    label->AddChild(inner);
    panel->AddChild(name);
    ASSERT_EQ(label->GetDisplayText(), "Exit");

    GetCurrentProfile()->lang = 1;
    // The words are stored when the text is set, not looked up on each read, so the new index
    // alone has no effect.
    EXPECT_EQ(label->GetDisplayText(), "Exit");  // nothing changes by itself
    // The walk passes through the panel and the button, which have no text, to reach the label two
    // levels further down.
    RelocalizeTextActors(&screen);
    EXPECT_EQ(caption->GetDisplayText(), "Einstellungen");
    EXPECT_EQ(label->GetDisplayText(), "Beenden");
    // The key must survive the change: the switch to French below looks the words up from it
    // again.
    EXPECT_EQ(label->GetText(), "MAIN_MENU_EXIT");
    EXPECT_EQ(inner->GetDisplayText(), "Wood");
    EXPECT_EQ(name->GetDisplayText(), "Player One");

    GetCurrentProfile()->lang = 2;
    // The caption is the panel's sibling, so it stays German while the label below the panel turns
    // French.
    RelocalizeTextActors(panel);  // a subtree only
    EXPECT_EQ(caption->GetDisplayText(), "Einstellungen");
    EXPECT_EQ(label->GetDisplayText(), "Quitter");
}

TEST_F(Relocalize, ANullActorOrALeafChangesNothing) {
    RelocalizeTextActors(nullptr);
    TextActor alone;
    alone.SetText("MAIN_MENU_EXIT");
    GetCurrentProfile()->lang = 1;
    RelocalizeTextActors(&alone);  // only the actors below it count
    EXPECT_EQ(alone.GetDisplayText(), "Exit");
}

TEST_F(Relocalize, TheTypeRecordsNameTheTextActorsAncestry) {
    TextActor text;
    ASSERT_NE(TextActor::StaticTypeInfo(), nullptr);
    EXPECT_EQ(text.GetTypeInfo(), TextActor::StaticTypeInfo());
    EXPECT_TRUE(TextActor::StaticTypeInfo()->is_kind_of(TransformActor::StaticTypeInfo()));
    Actor* plain = new TransformActor();
    // A cast to a type the object is not gives null, while the cast to a base type below returns
    // the same object.
    EXPECT_EQ(mflect::object_cast(plain, TextActor::StaticTypeInfo()), nullptr);
    EXPECT_EQ(mflect::object_cast(static_cast<Actor*>(&text), TransformActor::StaticTypeInfo()), &text);
    delete plain;
}

using ActorDeathTest = Relocalize;

// Googletest runs suites whose names end in DeathTest before the others. Each EXPECT_EXIT
// statement runs in a child process, so the failing calls leave parent as it was for the next
// check.
TEST_F(ActorDeathTest, ChildIndicesAndAddedChildrenAreChecked) {
    Actor parent;
    parent.AddChild(new Actor());
    EXPECT_EXIT(parent.GetChild(1), testing::ExitedWithCode(1),
                R"re(Assertion failed\. Expression: "index >= 0 && index < children_\.size\(\)")re");
    EXPECT_EXIT(parent.GetChild(-1), testing::ExitedWithCode(1), "index >= 0");
    EXPECT_EXIT(parent.AddChild(nullptr), testing::ExitedWithCode(1), "actor != nullptr");
    EXPECT_EXIT(parent.AddChild(&parent), testing::ExitedWithCode(1), "actor != this");
    // This child is already in the list and also has a parent; the message shows that the list
    // check comes first. For another actor the list check passes, and the parent check stops the
    // child from having two parents.
    EXPECT_EXIT(parent.AddChild(parent.GetChild(0)), testing::ExitedWithCode(1),
                R"re(IndexOf\(actor\) == -1)re");
    Actor other;
    EXPECT_EXIT(other.AddChild(parent.GetChild(0)), testing::ExitedWithCode(1),
                R"re(actor->GetParent\(\) == nullptr)re");
}

}  // namespace
