// Actor trees from the prefab files in tests/fixtures/prefabs: the prototype cache, clones,
// reference resolution and the fatal paths of the loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/transform_actor.h"
#include "tests/support/headless.h"
#include "tests/support/reflection_crash_report.h"

namespace {

using Engine::Actor;
using Engine::Utils::LoadActor;
using Owned = std::unique_ptr<Actor>;

// Works in a copy of the prefab files, so a test may change them, with the missing-texture
// picture that the placeholder of a broken reference shows; the cache starts empty.
class Prefabs : public testing::Test {
protected:
    // Tests name their files relative to the current directory, so the fixtures are copied into a
    // folder of the test's own and the process moves there. The current directory belongs to the
    // whole process, which is why the destructor has to put it back.
    Prefabs() {
        std::filesystem::copy(WAYFORGE_FIXTURES_DIR "/prefabs", folder_.Path());
        std::filesystem::create_directories(folder_.Path() / "res/internal");
        std::filesystem::copy(WAYFORGE_SOURCE_DIR "/assets/res/internal/no-texture.png",
                              folder_.Path() / "res/internal");
        std::filesystem::current_path(folder_.Path());
    }
    // Prototypes would outlive the test if they were not cleared here, and the next test could
    // then get trees from a file that this one had rewritten. The body runs before folder_ is
    // destroyed, so the process has already left the folder by then.
    ~Prefabs() override {
        Engine::Utils::ClearActorCache();
        std::filesystem::current_path(test::TestRoot());
    }
    void Write(const char* name, const char* text) const { folder_.Write(name, text); }

private:
    test::TempFolder folder_;
};

// Differs from the fixture's ui.json in ways the tests can see: one child of the root instead of
// three, and an Ok without a Label. A load that went back to the rewritten file would therefore
// fail the expectations.
const char* kRenamedOk =
    R"({"@type": "Actor", "Children": [{"Name": "Buttons", "Children": [{"Name": "Ok"}]}]})";

// A child path makes the loader keep a prototype of the file and clone the named part from it. The
// file is rewritten between the loads, so the position, size, alpha and Label found in the second
// clone can only come from the cache.
TEST_F(Prefabs, AChildPathReadsTheFileOnceAndHandsOutSeparateClones) {
    Owned first(LoadActor("ui.json>Buttons/Ok", false));
    Write("ui.json", kRenamedOk);  // the cached prototype stands for the file from now on
    Owned second(LoadActor("ui.json>Buttons/Ok", false));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    for (Actor* ok : {first.get(), second.get()}) {
        auto* transform = static_cast<Engine::TransformActor*>(
            mflect::object_cast(ok, Engine::TransformActor::StaticTypeInfo()));
        ASSERT_NE(transform, nullptr);
        EXPECT_EQ(transform->Position.x, 5.0f);
        EXPECT_EQ(transform->Size.y, 20.0f);
        EXPECT_EQ(transform->Color.a, 128);
        ASSERT_EQ(ok->GetChildCount(), 1);
        EXPECT_EQ(ok->GetChild(0)->GetName(), "Label");
    }
    first.reset();  // deleting one leaves the other and the cache intact
    EXPECT_EQ(second->GetChild(0)->GetName(), "Label");
    Owned third(LoadActor("ui.json>Buttons/Ok", false));
    EXPECT_EQ(third->GetChild(0)->GetName(), "Label");
}

// Asking for a whole file uses a prototype if one is there but does not store one. The child path
// has put ui.json in the cache, so its rewrite goes unnoticed; visibility.json has only been asked
// for as a whole, so the second load sees the name "again".
TEST_F(Prefabs, AWholeFileIsACloneOfTheCachedRootOrAFreshReadThatIsNotCached) {
    Owned cached(LoadActor("ui.json>Buttons", false));
    Write("ui.json", kRenamedOk);
    Owned whole(LoadActor("ui.json", false));
    EXPECT_EQ(whole->GetName(), "ui");  // from the cache, not the file
    EXPECT_EQ(whole->GetChildCount(), 3);

    Owned fresh(LoadActor("visibility.json", false));
    EXPECT_EQ(fresh->GetChildCount(), 2);
    Write("visibility.json", R"({"@type": "Actor", "Name": "again"})");
    Owned reread(LoadActor("visibility.json", false));
    EXPECT_EQ(reread->GetName(), "again");
}

// A name that matches no child is an ordinary answer, with or without resolving, and does not end
// the program as a missing file does.
TEST_F(Prefabs, AChildPathThatNamesNothingGivesNull) {
    EXPECT_EQ(LoadActor("ui.json>Nothing", true), nullptr);
    EXPECT_EQ(LoadActor("ui.json>Buttons/Nothing", false), nullptr);
}

// Insertion at index 0 shifts the actor's own children up by one, so Own is found at 1. Own
// carries a reference too, but it sits below Panel, which has one, so the search stops before
// reaching it and Own stays empty.
TEST_F(Prefabs, ResolvingInsertsTheReferenceAsChildZeroAndSearchesNoFurther) {
    Owned ui(LoadActor("ui.json", true));
    Actor* panel = ui->FindChild("Panel", false);
    ASSERT_EQ(panel->GetChildCount(), 2);
    EXPECT_EQ(panel->GetChild(0)->GetName(), "Ok");
    EXPECT_EQ(panel->GetChild(0)->GetChild(0)->GetName(), "Label");
    Actor* own = panel->GetChild(1);
    EXPECT_EQ(own->GetName(), "Own");
    EXPECT_EQ(own->GetChildCount(), 0);  // below a reference nothing is resolved
    EXPECT_EQ(own->GetExternalReference(), "ui.json>Buttons/Cancel");
    // A reference into a readable file that names no child gets a placeholder sprite instead of a
    // fatal error.
    Actor* broken = ui->FindChild("Broken", false);
    ASSERT_EQ(broken->GetChildCount(), 1);
    auto* placeholder = static_cast<Engine::SpriteActor*>(
        mflect::object_cast(broken->GetChild(0), Engine::SpriteActor::StaticTypeInfo()));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetSpriteId(), "EDITOR_EXTERNAL_MISSING");
    EXPECT_EQ(broken->GetExternalReference(), "ui.json>Nothing");  // the reference stays
}

// OnLoaded gives Panel the 40 by 20 size of the Ok inserted into it, so it has to run after the
// references are resolved. Without resolving, Panel keeps a width of 0.
TEST_F(Prefabs, ResolvedTreesHaveRunOnLoaded) {
    Owned ui(LoadActor("ui.json", true));
    Actor* panel = ui->FindChild("Panel", false);
    EXPECT_EQ(panel->Size.x, 40.0f);  // from the inserted Ok
    EXPECT_EQ(panel->Size.y, 20.0f);
    Owned unresolved(LoadActor("ui.json", false));
    EXPECT_EQ(unresolved->FindChild("Panel", false)->Size.x, 0.0f);
}

// Hiding an actor passes on to the children it has at that moment, so the order of the members in
// the JSON counts. Before is hidden while it has no children and its child stays visible; After
// already has its child, which is hidden with it.
TEST_F(Prefabs, VisibleBeforeChildrenLeavesThemVisibleAfterHidesThem) {
    Owned tree(LoadActor("visibility.json", false));
    Actor* before = tree->FindChild("Before", false);
    Actor* after = tree->FindChild("After", false);
    EXPECT_FALSE(before->IsVisible());
    EXPECT_FALSE(after->IsVisible());
    EXPECT_TRUE(before->GetChild(0)->IsVisible());
    EXPECT_FALSE(after->GetChild(0)->IsVisible());
}

// The name and the visibility are changed after loading, so the copy has to take the live state.
// It comes back without a parent, which leaves the caller to own it.
TEST_F(Prefabs, ClonesCopyTheTypesThePropertiesAndTheSelection) {
    Owned ui(LoadActor("ui.json", false));
    Actor* buttons = ui->FindChild("Buttons", false);
    buttons->SetName("Selection");
    buttons->GetChild(1)->SetVisible(false);
    Owned copy(buttons->Clone());
    EXPECT_EQ(copy->GetTypeInfo(), buttons->GetTypeInfo());
    EXPECT_EQ(copy->GetChild(0)->GetTypeInfo(), Engine::TransformActor::StaticTypeInfo());
    EXPECT_EQ(copy->GetChild(1)->GetAnimGroupId(), "NORMAL|HOVER");
    EXPECT_FALSE(copy->GetChild(1)->IsVisible());
    EXPECT_EQ(copy->GetParent(), nullptr);
    Actor root;
    auto* parent = new Actor();
    parent->Color = Engine::Color::FromArgb(0x80FF0000);
    root.AddChild(parent);
    parent->AddChild(copy.release());  // the copied name set the selection flag through SetName
    parent->AddChild(new Actor());
    // The child with the selection flag does not take the parent's colour and stays white, while
    // its plain sibling does take it.
    EXPECT_EQ(parent->GetChild(0)->GetRenderState().Color.ToArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(parent->GetChild(1)->GetRenderState().Color.ToArgb(), 0x80FF0000u);
}

// Only properties of a type both sides have are copied. Passing through a plain Actor loses
// Position, which belongs to TransformActor, so the target keeps 0 instead of 3, while the width
// of 7 makes it through both copies.
TEST_F(Prefabs, CopyingBetweenDifferentTypesCopiesTheSharedProperties) {
    Engine::TransformActor source;
    source.Position = {3, 4};
    source.SetName("source");
    source.Size = {7, 8};
    Actor plain;
    source.CopyPropertiesTo(&plain);
    EXPECT_EQ(plain.GetName(), "source");
    EXPECT_EQ(plain.Size.y, 8.0f);
    Engine::TransformActor target;
    plain.CopyPropertiesTo(&target);
    EXPECT_EQ(target.Position.x, 0.0f);  // "Actor" is all the two share
    EXPECT_EQ(target.Size.x, 7.0f);
}

TEST_F(Prefabs, ReadingAnObjectFromAFile) {
    Engine::TransformActor actor;
    Write("object.json", R"({"Position": {"X": "9"}})");
    Engine::Utils::LoadObject(&actor, "TransformActor", "object.json");
    EXPECT_EQ(actor.Position.x, 9.0f);
    Engine::Utils::LoadObject(&actor, "TransformActor", "object.json");  // read again: nothing cached
    Write("object.json", R"({"Position": {"X": "2"}})");
    Engine::Utils::LoadObject(&actor, "TransformActor", "object.json");
    EXPECT_EQ(actor.Position.x, 2.0f);
}

using PrefabsDeathTest = test::ReflectionCrashReportTest<Prefabs>;

// EXPECT_EXIT runs each load in a child process, so an exit with code 1 does not end the test
// program. The messages are regular expressions searched for in what the child writes to standard
// error.
TEST_F(PrefabsDeathTest, BrokenReferencesAndFilesAreFatal) {
    struct Case {
        const char* path;
        const char* message;
    };
    // A path must split at '>' into one or two parts: "a>b>c" has three and "" none, and both fail
    // the same check. The re delimiter is needed where a pattern itself contains )", which would
    // close a plain raw string.
    const Case cases[] = {
        {"a>b>c", R"(Expression: "pathParts\.size\(\) > 0 && pathParts\.size\(\) < 3")"},
        {"", R"(Expression: "pathParts\.size\(\) > 0 && pathParts\.size\(\) < 3")"},
        {"missing.json>x",
         R"(File doesn't exist: missing\.json At file: ".*actor_loader\.cpp", line: [0-9]+)"},
        {"empty.json",
         R"(File is empty: empty\.json\. Assertion failed\. Expression: "bufferSize > 0 && buffer != nullptr" At file: ".*actor_loader\.cpp")"},
        {"untyped.json",
         R"(untyped\.json: the root type "" is not registered\. .*Expression: "typeInfo != nullptr")"},
        {"unregistered.json", R"(Expression: "typeInfo != nullptr")"},
        {"color_root.json",
         R"re(Expression: "typeInfo->is_kind_of\(mflect::type_info::find_type_info\("Actor"\)\)")re"},
        {"array_root.json", R"(Can't read array_root\.json: document\.IsObject\(\))"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(LoadActor(c.path, true), testing::ExitedWithCode(1), c.message) << c.path;
    Engine::TransformActor actor;
    EXPECT_EXIT(Engine::Utils::LoadObject(&actor, "TransformActor", "missing.json"),
                testing::ExitedWithCode(1), "File doesn't exist: missing\\.json");
    EXPECT_EXIT(Engine::Utils::LoadObject(&actor, "TransformActor", "empty.json"), testing::ExitedWithCode(1),
                "bufferSize > 0 && buffer != nullptr");
}

// Values the reader has no operation for end the program naming the file and the member, not
// with the reader's own words alone.
TEST_F(PrefabsDeathTest, AValueOfTheWrongShapeIsFatalNamingTheFileAndTheMember) {
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        {R"({"Position": "1:2"})",
         R"(Can't read shape\.json: property: Position of type: TransformActor has no text form)"},
        {R"({"Name": ["a"]})", R"(Can't read shape\.json: property: Name of type: TransformActor)"},
        {R"({"Children": {"@type": "Actor"}})",
         R"(Can't read shape\.json: property: Children of type: TransformActor)"},
    };
    for (const auto& c : cases) {
        Write("shape.json", c.document);
        Engine::TransformActor actor;
        EXPECT_EXIT(Engine::Utils::LoadObject(&actor, "TransformActor", "shape.json"),
                    testing::ExitedWithCode(1), c.message)
            << c.document;
        // Skipping the opening brace with + 1 lets a typed root be put in front: {"Position":
        // "1:2"} becomes {"@type": "TransformActor", "Position": "1:2"}. The actor reader must
        // then give the same message as the object reader.
        Write("shape.json", (std::string(R"({"@type": "TransformActor", )") + (c.document + 1)).c_str());
        EXPECT_EXIT(LoadActor(std::string("shape.json"), true), testing::ExitedWithCode(1), c.message)
            << c.document;
    }
}

// The chain begins with the requested path and ends at the first one met again. Loading all of
// self.json is a different entry from self.json>Loop, so Loop appears twice before the cycle is
// seen.
TEST_F(PrefabsDeathTest, AReferenceThatLeadsBackToItselfIsFatalNamingTheChain) {
    EXPECT_EXIT(LoadActor("self.json", true), testing::ExitedWithCode(1),
                R"(Actor reference cycle: "self\.json" > "self\.json>Loop" > "self\.json>Loop" At file: )");
    EXPECT_EXIT(LoadActor("ping.json>Ping", true), testing::ExitedWithCode(1),
                R"(Actor reference cycle: "ping\.json>Ping" > "pong\.json>Pong" > "ping\.json>Ping")");
}

}  // namespace

// Passing a string for the error turns the exits of the death tests into a null result, so these
// cases run in the test process itself.
TEST_F(Prefabs, WithAnErrorTextWhatIsFatalAnswersNullWithTheReasonAndCachesNothing) {
    Write(
        "shaped.json",
        R"({"@type": "Actor", "Children": [{"@type": "TransformActor", "Name": "Bad", "Position": "1:2"}]})");
    // This file is readable and has the child; the failure comes from resolving Hole, and the
    // outer load answers null with the inner reason.
    Write("nested.json",
          R"({"@type": "Actor", "Children": [{"Name": "Hole", "ExternalReference": "missing.json>x"}]})");
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"a>b>c", "\"a>b>c\" is not a file name and one child path"},
        {"missing.json>x", "File doesn't exist: missing.json"},
        {"empty.json", "File is empty: empty.json"},
        {"untyped.json", "untyped.json: the root type \"\" is not registered"},
        {"color_root.json", "color_root.json: the root type \"Color\" is not an actor type"},
        {"array_root.json", "Can't read array_root.json: document.IsObject()"},
        {"shaped.json>Bad",
         "Can't read shaped.json: property: Position of type: TransformActor has no text form"},
        {"ui.json>Buttons/7", "Actor::FindChild: can't find actor: \"Buttons/7\""},
        {"nested.json>Hole", "File doesn't exist: missing.json"},
        {"self.json", "Actor reference cycle: \"self.json\" > \"self.json>Loop\" > \"self.json>Loop\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Owned(LoadActor(c.path, true, &error)), nullptr) << c.path;
        // rfind from position 0 can match only at the start, so the reason must open the text and
        // whatever follows is free.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.path << ": " << error;
    }
    Write("shaped.json", R"({"@type": "Actor", "Children": [{"Name": "Bad"}]})");
    // One string serves both loads, and its still being empty at the end shows that neither left a
    // reason in it.
    std::string error;
    EXPECT_NE(Owned(LoadActor("shaped.json>Bad", true, &error)), nullptr);  // read again: not cached
    EXPECT_EQ(Owned(LoadActor("ui.json>Nothing", true, &error)), nullptr);  // names nothing: no error
    EXPECT_EQ(error, "");
}
