// Object scripts on a running level: the conditions and actions that scripts write, the event
// passes and their nesting, and the faults that are skipped with a log line.
#include <gtest/gtest.h>

#include <string>

#include "src/engine/transform_actor.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/event_object.h"
#include "src/level/scripts/delayed_state_actor.h"
#include "tests/level/level_files.h"
#include "tests/level/level_screen.h"
#include "tests/log/log_support.h"

namespace {

// Gives each test a running level with two targets, a gate in the state "CLOSED" and a house, both
// with empty scripts, so that a change seen on them comes from the script under test. A test
// either puts a script on a lever and fires an event, or hands a text straight to RunScript. It
// then reads the targets' fields, the delayed states left among their children, and the log
// written since SetUp.
class ObjectScripts : public test::LevelScreenTest {
protected:
    // The base SetUp runs first because the objects made here go into the level that it opens.
    void SetUp() override {
        LevelScreenTest::SetUp();
        gate = Scripted(AddObject("Gate"), "");
        gate->SetState("CLOSED", nullptr);
        house = new Game::Building;
        house->SetUniqueName("House");
        // The two amounts differ so that a test can tell the fields apart: through a property path
        // Food reads "1" and Wood reads "3".
        house->RefundResources = {1, 3, 0, 0, 0};
        grid->AddChild(Scripted(house, ""));
        // Taken last, so that lines logged while the level is set up do not count as the test's
        // own.
        logStart_ = test::JoinedTextLog().size();
    }

    // The object with a "Visual" part, so that its states show, and the script.
    static Game::GridObject* Scripted(Game::GridObject* object, const std::string& script) {
        // The part is attached before OnLoaded runs, so that the object already has it when it
        // finishes loading.
        auto* visual = new Engine::TransformActor;
        visual->SetName("Visual");
        object->AddChild(visual);
        object->OnLoaded();
        object->Script = script;
        return object;
    }
    Game::GridObject* Lever(const std::string& script) { return Scripted(AddObject("Lever"), script); }
    // The log written since the test began.
    std::string NewLog() const { return test::JoinedTextLog().substr(logStart_); }
    // Looks at direct children; the cast gives null for others such as "Visual", and each match
    // adds 1. A delayed play stays in this count until its time runs out, so the number tells how
    // often such an action ran.
    static int DelayedStates(const Game::GridObject* object) {
        int count = 0;
        for (int i = 0; i < object->GetChildCount(); ++i)
            count += dynamic_cast<DelayedStateActor*>(object->GetChild(i)) != nullptr;
        return count;
    }

    Game::GridObject* gate = nullptr;
    Game::Building* house = nullptr;

private:
    // An offset in characters into the joined log. The log must not get shorter than this during a
    // test, or the substr in NewLog throws.
    size_t logStart_ = 0;
};

// One row of the table: the lever's script, the state the gate must end in, and a piece of text
// the log must hold. A null logged leaves the log unchecked, so a row that expects a complaint has
// to name it. The what text is printed when the state is wrong.
struct ScriptCase {
    const char* what;
    const char* script;
    const char* gateState;
    const char* logged = nullptr;
};

// Each script runs on the lever in the event "tick"; the gate starts "CLOSED".
const ScriptCase kScripts[] = {
    {"an action", R"({"Gate:play": "OPEN"})", "OPEN"},
    {"blanks in a condition are ignored", R"({" _event : Name == tick ": {"Gate:play": "OPEN"}})", "OPEN"},
    {"an action key keeps its blanks", R"({"Gate :play": "OPEN"})", "CLOSED"},
    {"no action at the end of the key", R"({"Gate:open": "OPEN"})", "CLOSED"},
    {"a key of one piece", R"({"play": "OPEN"})", "CLOSED"},
    {"a term with both operators splits at ==", R"({"a!=b==a!=b": {"Gate:play": "OPEN"}})", "OPEN"},
    {"!= holds for different texts", R"({"_event:Name!=tock": {"Gate:play": "OPEN"}})", "OPEN"},
    {"!= fails for equal texts", R"({"_event:Name!=tick": {"Gate:play": "OPEN"}})", "CLOSED"},
    {"a term without operator", R"({"tick": {"Gate:play": "OPEN"}})", "CLOSED"},
    {"an empty term from a trailing &", R"({"_event:Name==tick&": {"Gate:play": "OPEN"}})", "CLOSED"},
    {"an empty term from a doubled &", R"({"a==a&&a==a": {"Gate:play": "OPEN"}})", "CLOSED"},
    {"an empty alternative does not hold", R"({"a==b|": {"Gate:play": "OPEN"}})", "CLOSED"},
    {"nor does it spoil the others", R"({"|_event:Name==tick": {"Gate:play": "OPEN"}})", "OPEN"},
    {"all terms of an alternative", R"({"a==a&b==c|c==d": {"Gate:play": "OPEN"}})", "CLOSED"},
    {"a false guard skips its members", R"({"_event:Name==tock": {"Gate:play": "OPEN"}})", "CLOSED"},
    {"nested conditions run in document order",
     R"({"Gate:Caption:set": "one", "Gate:Caption==one": {"Gate:Caption:set": "two",
         "Gate:Caption==two": {"Gate:play": "OPEN"}}, "Gate:Caption==one": {"Gate:play": "WRONG"}})",
     "OPEN"},
    {"an empty value does nothing", R"({"Gate:play": ""})", "CLOSED"},
    {"an argument read from an object", R"({"Gate:play": "_event:Name"})", "tick"},
    {"an action on a missing object is skipped", R"({"Ghost:play": "OPEN", "Gate:play": "OPEN"})", "OPEN"},
    {"an argument of a missing object drops the action", R"({"Gate:play": "Ghost:Name"})", "CLOSED"},
    {"a property path compares a nested field", R"({"House:RefundResources:Wood==3": {"Gate:play": "OPEN"}})",
     "OPEN"},
    {"a condition on a missing object does not hold", R"({"Ghost:Name==x": {"Gate:play": "OPEN"}})", "CLOSED",
     "Script: \"Ghost\" names no object of the level; the condition \"Ghost:Name==x\" does not hold"},
    {"while the other alternatives are tested", R"({"Ghost:Name==x|a==a": {"Gate:play": "OPEN"}})", "OPEN"},
    {"a path through no property", R"({"Gate:Colour==x": {"Gate:play": "OPEN"}})", "CLOSED",
     "Script: in the path \"Colour\" of a GridObject, \"Colour\" names no property"},
    {"a value without a text form", R"({"Gate:Position==x": {"Gate:play": "OPEN"}})", "CLOSED",
     "Script: a Vector2 has no text form"},
    {"a text that does not parse", R"({"Gate:play": "OPEN")", "CLOSED",
     "Script is not a JSON object at the root level. The script is skipped"},
    {"a root that is no object", R"(["Gate:play"])", "CLOSED",
     "Script is not a JSON object at the root level."},
    {"a member that is a number", R"({"Gate:play": "OPEN", "Gate:Caption:set": 5})", "CLOSED",
     "Script: value must be either string or object. The script is skipped"},
    {"a nested member that is a list", R"({"a==a": {"Gate:play": ["OPEN"]}})", "CLOSED",
     "Script: value must be either string or object."},
    {"a delay that is no number", R"({"Gate:play": "OPEN,soon"})", "CLOSED",
     "Script: \"soon\" is no number of seconds; the action \"Gate:play\" is dropped"},
};

// ObjectScripts already brings the test base class, so the parameter comes in through
// WithParamInterface rather than through a second test base.
class ScriptTexts : public ObjectScripts, public testing::WithParamInterface<ScriptCase> {};

// A row passes by the gate's final state alone, so a script that is skipped as a whole must leave
// "CLOSED" behind even where it also holds a good play. For example "a!=b==a!=b" is cut at "=="
// into two equal texts "a!=b" and holds, while "a==a&&a==a" has an empty term between its two true
// ones and fails.
TEST_P(ScriptTexts, ChangeTheGateAsWritten) {
    Lever(GetParam().script);
    // The event's name is what "_event:Name" reads during the pass, which is why the row that
    // plays "_event:Name" leaves the gate in the state "tick".
    screen->FireScriptEvent("tick");
    EXPECT_EQ(gate->GetState(), GetParam().gateState) << GetParam().what;
    // No row may leave a delayed state. For "OPEN,soon" this shows that the action was dropped,
    // not queued with some default delay.
    EXPECT_EQ(DelayedStates(gate), 0);
    if (GetParam().logged != nullptr) {
        EXPECT_NE(NewLog().find(GetParam().logged), std::string::npos) << NewLog();
    }
}

// The generated test names end in the row's index, so a row inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Table, ScriptTexts, testing::ValuesIn(kScripts));

// The delay is 0.5 s and is written with a blank before it. After one update of 0.3 s the state
// must still wait; after the second, 0.6 s have passed, so the gate opens and the delayed state
// leaves the children.
TEST_F(ObjectScripts, PlayWithADelayChangesTheStateWhenTheDelayRunsOut) {
    screen->RunScript(R"({"Gate:play": "OPEN, 0.5"})");
    EXPECT_EQ(gate->GetState(), "CLOSED");
    ASSERT_EQ(DelayedStates(gate), 1);
    // The place matters beyond this test: ScriptEventRecorder reads its children from last to
    // first to get the events in order, which holds just as long as a new delayed state goes in
    // front.
    EXPECT_NE(dynamic_cast<DelayedStateActor*>(gate->GetChild(0)), nullptr) << "the first child";
    gate->Update(0.3f);
    EXPECT_EQ(gate->GetState(), "CLOSED");
    gate->Update(0.3f);
    EXPECT_EQ(gate->GetState(), "OPEN");
    EXPECT_EQ(DelayedStates(gate), 0);
}

// The members run in document order and each changes one field. Writing Wood leaves Food at 1, and
// the last member then reads that Food as its argument, so the caption becomes "1".
TEST_F(ObjectScripts, SetWritesNestedFieldsOneLevelAtATime) {
    screen->RunScript(R"({"House:RefundResources:Wood:set": "7", "House:Position:X:set": "48",
                          "Gate:Caption:set": "House:RefundResources:Food"})");
    EXPECT_EQ(house->RefundResources, (Game::GameResources{1, 7, 0, 0, 0}));
    EXPECT_EQ(house->Position.x, 48.0f);
    EXPECT_EQ(gate->Caption, "1");
    // GetPropertyByPath takes the object apart from the path, so the path starts at the property
    // and leaves out "House".
    const std::string wood[] = {"RefundResources", "Wood"};
    EXPECT_EQ(GameScreen::GetPropertyByPath(house, wood), "7");
}

// Four bad writes stand in one script and all four complaints are expected, so a refused member
// must not stop those after it. Position is refused as a whole because a Vector2 has no text form,
// although its X alone can be written.
TEST_F(ObjectScripts, SetRefusesWhatWouldFailLater) {
    screen->RunScript(R"({"Gate:UnitAction:set": "Dance", "Gate:Position:set": "1", "Gate:Colour:set": "x",
                          "House:RefundResources:Gold:set": "9"})");
    EXPECT_EQ(gate->UnitAction, "Build");
    EXPECT_EQ(house->RefundResources, (Game::GameResources{1, 3, 0, 0, 0}));
    const std::string log = NewLog();
    for (const char* line :
         {"Script: \"Dance\" is no unit action; the UnitAction stays", "a Vector2 has no text form",
          "\"Colour\" names no property", "\"Gold\" names no property"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The same property takes a known action, so the refusal above was about the value "Dance" and
    // not about UnitAction.
    screen->RunScript(R"({"Gate:UnitAction:set": "Chop"})");
    EXPECT_EQ(gate->UnitAction, "Chop");
}

// Both fades come from one script, and the bad duration drops the house's action alone. The
// updates of 0.2 s are longer than the 0.1 s fades, so each fade is over when the visibility is
// read.
TEST_F(ObjectScripts, FadesTakeSecondsAndRefuseOtherTexts) {
    screen->RunScript(R"({"Gate:fadeOut": "0.1", "House:fadeOut": "a while"})");
    gate->Update(0.2f);
    house->Update(0.2f);
    // A finished fade-out switches the object's visibility off, and the fadeIn below has to switch
    // it on again.
    EXPECT_FALSE(gate->IsVisible());
    EXPECT_TRUE(house->IsVisible());
    EXPECT_NE(NewLog().find("\"a while\" is no number of seconds; the action \"House:fadeOut\""),
              std::string::npos);
    screen->RunScript(R"({"Gate:fadeIn": "0.1"})");
    gate->Update(0.2f);
    EXPECT_TRUE(gate->IsVisible());
}

// Templates whose forms carry scripts, for the replacements.
class ScriptReplacements : public ObjectScripts {
protected:
    // Runs once before the tests of this suite, so the template files are there before a lever
    // names one of them. Each template holds two forms, "0" and "1", and the argument of a replace
    // action picks between them.
    static void SetUpTestSuite() {
        // The script is pasted into a JSON string, so its quotes must arrive already escaped, as
        // the \" in the calls below.
        const auto form = [](const std::string& name, const std::string& script) {
            return R"({"@type": "GridObject", "Name": ")" + name + R"(", "Grid": "0,0,1", "Script": ")" +
                   script + R"(", "Children": [{"@type": "TransformActor", "Name": "Visual"}]})";
        };
        // The second form answers "replace" by marking the gate, once per pass that runs it.
        test::WriteTemplate("scripted_lever.json",
                            R"({"@type": "Actor", "Name": "T", "Children": [)" + form("0", "") + ", " +
                                form("1", R"({\"_event:Name==replace\": {\"Gate:play\": \"OPEN,5\"}})") +
                                "]}");
        // Each form answers "replace" by turning into the other.
        test::WriteTemplate(
            "flip_lever.json",
            R"({"@type": "Actor", "Name": "T", "Children": [)" +
                form("0", R"({\"_event:Name==replace\": {\"Lever:replace\": \"1\"}})") + ", " +
                form("1", R"({\"_event:Name==replace\": {\"Lever:replace\": \"0\"}})") + "]}");
    }
};

// The lever's "tick" turns it into form "1", which starts a "replace" pass inside the first. There
// the new form marks the gate and the witness marks itself. The outer pass then goes on to the
// witness, whose condition holds again because the event's name is still "replace", so it ends
// with two marks. The new form is not run again, so the gate has one. The 5 s delays keep the
// marks countable.
TEST_F(ScriptReplacements, AnObjectThatReplacesItselfRunsTheNestedPassOnly) {
    Game::GridObject* lever = Lever(R"({"_event:Name==tick": {"Lever:replace": "1"}})");
    lever->TemplateName = "scripted_lever";
    // After the lever: it runs in the nested pass and again in the rest of the outer one.
    Game::GridObject* witness =
        Scripted(AddObject("Witness"), R"({"_event:Name==replace": {"Witness:play": "SEEN,5"}})");
    const int index = grid->IndexOf(lever);
    screen->FireScriptEvent("tick");
    Game::GridObject* replaced = screen->FindScriptObject("Lever");
    // The old pointer is compared but not read from here on, since the lever has been replaced by
    // another object.
    ASSERT_NE(replaced, lever);
    EXPECT_EQ(grid->IndexOf(replaced), index);
    EXPECT_EQ(replaced->TemplateName, "scripted_lever");
    EXPECT_EQ(DelayedStates(gate), 1) << "the new form's script ran once, in the nested pass";
    EXPECT_EQ(DelayedStates(witness), 2);
    EXPECT_EQ(screen->event_->GetName(), "replace");
    grid->Update(0.0f);
}

// The fired event is pass 1, and each pass replaces the lever and so starts the next. Pass 8 makes
// the eighth replacement, whose pass would be the ninth and is refused. Odd replacements give form
// "1" and even ones form "0", so the lever ends as form "0".
TEST_F(ScriptReplacements, ReplacementsAnsweringReplaceStopAtTheNestingLimit) {
    Game::GridObject* lever = Lever(R"({"Lever:replace": "1"})");
    lever->TemplateName = "flip_lever";
    screen->FireScriptEvent("replace");
    EXPECT_NE(NewLog().find("Script: the event \"replace\" nests 9 passes deep; it is not run"),
              std::string::npos)
        << NewLog();
    // The depth must return to zero after a refused pass too, or later events would reach the
    // limit sooner.
    EXPECT_EQ(screen->scriptEventDepth_, 0);
    // Eight replacements flip the form back to the first.
    Game::GridObject* last = screen->FindScriptObject("Lever");
    EXPECT_EQ(last->Script, R"({"_event:Name==replace": {"Lever:replace": "1"}})");
    grid->Update(0.0f);
}

// The lever starts with a template that does have a form "0", so the replace would work if the
// script did not first overwrite the name. The written name stays on the object, but the
// replacement does not happen and the same lever remains.
TEST_F(ScriptReplacements, AWrittenTemplateNameLeadsNoReplacementOutOfTheTemplates) {
    Game::GridObject* lever = Lever(R"({"Lever:TemplateName:set": "../../../game", "Lever:replace": "0"})");
    lever->TemplateName = "flip_lever";
    screen->RunScript(lever->Script);
    EXPECT_EQ(screen->FindScriptObject("Lever"), lever);
    EXPECT_EQ(lever->TemplateName, "../../../game");
}

TEST_F(ObjectScripts, FiringWithoutTheEventObjectIsFatal) {
    // The statement runs in a child process, so clearing event_ there leaves this process's screen
    // as it was. The second text must match what the failed check prints.
    EXPECT_DEATH(
        {
            screen->event_ = nullptr;
            screen->FireScriptEvent("tick");
        },
        "event_ != nullptr");
}

}  // namespace
