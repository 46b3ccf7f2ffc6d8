// The building-slot chooser with a fake level screen: the allowed options and the big icons
// they show, the single-choice removal, the option records' bookkeeping and the entry look-ups.
#include "src/widgets/slot_choose_box.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/engine/sprite_actor.h"
#include "tests/support/reflection_documents.h"

namespace {

using Game::GridObject;
using Game::SlotChooseBox;

class FakeLevelScreen : public Game::SlotLevelScreen {
public:
    std::map<std::string, int> limits;
    std::map<std::string, int> icons{{"Farm", 1}, {"Sawmill", 2}, {"Stonepit", 3}, {"Camp", 4}};
    int GetBuildingsAmountLimit(const std::string& name) override {
        // A kind without an entry is limited to one, which the single-choice removal relies on.
        // The count comes first so that operator[] doesn't add the name to the map.
        return limits.count(name) ? limits[name] : 1;
    }
    int GetBuildingIconIndex(const std::string& name) override {
        return icons.count(name) ? icons[name] : -1;
    }
};

// A building place with the big icons: one state per side, the centre's without a hover icon.
std::unique_ptr<GridObject> MakeOwner(const std::string& name) {
    auto owner = std::make_unique<GridObject>();
    test::Read(owner.get(), "GridObject", R"({"Children": [
      {"@type": "TransformActor", "Name": "Visual", "Children": [
        {"@type": "SpriteActor", "Name": "Icon_big_center", "AnimGroupId": "CENTER"},
        {"@type": "SpriteActor", "Name": "Icon_big_click_center", "AnimGroupId": "CENTER"},
        {"@type": "SpriteActor", "Name": "Icon_big_left", "AnimGroupId": "LEFT"},
        {"@type": "SpriteActor", "Name": "Icon_big_click_left", "AnimGroupId": "LEFT"},
        {"@type": "SpriteActor", "Name": "Icon_big_hover_left", "AnimGroupId": "LEFT"},
        {"@type": "SpriteActor", "Name": "Icon_big_right", "AnimGroupId": "RIGHT"},
        {"@type": "SpriteActor", "Name": "Icon_big_click_right", "AnimGroupId": "RIGHT"},
        {"@type": "SpriteActor", "Name": "Icon_big_hover_right", "AnimGroupId": "RIGHT"}]},
      {"@type": "Actor", "Name": "Resources"}]})");
    owner->NotifyLoaded();
    owner->SetUniqueName(name);
    // No icon has OLD as its AnimGroupId, so a state that UpdateBigIcons leaves alone can be told
    // from one it sets, be it a side or empty.
    owner->SetState("OLD", nullptr);
    return owner;
}

// The icon must exist under Visual: the result of FindChild is used unchecked, so asking for the
// centre's hover icon, which MakeOwner leaves out, would dereference null.
int Sequence(const GridObject& owner, const std::string& icon) {
    return static_cast<Engine::SpriteActor*>(owner.FindChild("Visual/" + icon, true))->GetSpriteSequence();
}

// Owners and their options, each option an element of that template.
struct Level {
    SlotChooseBox box;
    FakeLevelScreen screen;
    std::vector<std::unique_ptr<GridObject>> objects;

    GridObject* Owner(const std::string& name, const std::vector<std::string>& options) {
        objects.push_back(MakeOwner(name));
        // The plain pointer stays good while the loop below grows the vector: a reallocation moves
        // the unique_ptrs, not the objects they own.
        GridObject* owner = objects.back().get();
        for (const std::string& option : options) {
            objects.push_back(std::make_unique<GridObject>());
            // The template name is the kind: it is what GetAllowedVariants lists and what the fake
            // screen's maps are keyed by. The "Variant_" text passed below is kept apart, in the
            // entry's variants, so a mix-up of the two would show.
            objects.back()->TemplateName = option;
            const Game::GameResources cost(0, 2, 0, 5, 0);
            box.AddSlotRecord(owner, objects.back().get(), &cost, true, "Variant_" + option, "IMG_II_TIPS_BG",
                              Engine::Utils::GameResourcesToMap(cost), {{9, 3}});
        }
        // Close ends the process for a name without an entry, and the entries come from the
        // records added above, so the options must not be empty.
        box.Close(name);
        return owner;
    }
    std::vector<std::string> Allowed(const std::string& name) { return box.GetAllowedVariants().at(name); }
};

TEST(SlotChooseBox, TwoAllowedOfThreeShowLeftAndRightInRecordingOrder) {
    Level level;
    GridObject* owner = level.Owner("Place1", {"Farm", "Sawmill", "Stonepit"});
    // A limit of 0 takes Sawmill out and leaves two of the three. The first left, Farm, goes to
    // the left icons with index 1, and Stonepit to the right ones with index 3.
    level.screen.limits["Sawmill"] = 0;
    level.box.UpdateBigIcons(&level.screen, "Sawmill");
    EXPECT_EQ(level.Allowed("Place1"), (std::vector<std::string>{"Farm", "Stonepit"}));
    EXPECT_EQ(owner->GetState(), "LEFT|RIGHT");
    for (const char* icon : {"Icon_big_left", "Icon_big_click_left", "Icon_big_hover_left"})
        EXPECT_EQ(Sequence(*owner, icon), 1) << icon;
    for (const char* icon : {"Icon_big_right", "Icon_big_click_right", "Icon_big_hover_right"})
        EXPECT_EQ(Sequence(*owner, icon), 3) << icon;
}

TEST(SlotChooseBox, AKindLimitedToOneThatIsSomeOwnersOnlyChoiceLeavesTheOthers) {
    Level level;
    level.Owner("A", {"Camp"});
    GridObject* second = level.Owner("B", {"Camp", "Farm"});
    GridObject* third = level.Owner("C", {"Farm", "Camp", "Sawmill"});
    // Camp is A's only option and its limit is the default 1, so B and C lose it. B is then down
    // to Farm, also limited to one, yet C keeps Farm: a choice that becomes single through the
    // removal takes nothing from the others.
    level.box.UpdateBigIcons(&level.screen, "");
    EXPECT_EQ(level.Allowed("A"), (std::vector<std::string>{"Camp"}));
    EXPECT_EQ(level.Allowed("B"), (std::vector<std::string>{"Farm"}));
    EXPECT_EQ(level.Allowed("C"), (std::vector<std::string>{"Farm", "Sawmill"}));
    // The missing hover icon of the centre is skipped.
    EXPECT_EQ(second->GetState(), "CENTER");
    EXPECT_EQ(Sequence(*second, "Icon_big_center"), 1);
    EXPECT_EQ(Sequence(*second, "Icon_big_click_center"), 1);
    EXPECT_EQ(third->GetState(), "LEFT|RIGHT");
    EXPECT_EQ(Sequence(*third, "Icon_big_right"), 2);
}

TEST(SlotChooseBox, NoAllowedOptionEmptiesTheStateAndThreeOrMoreChangeNothing) {
    Level level;
    GridObject* none = level.Owner("A", {"Farm"});
    GridObject* many = level.Owner("B", {"Sawmill", "Stonepit", "Camp"});
    level.screen.limits["Farm"] = 0;
    level.box.UpdateBigIcons(&level.screen, "");
    EXPECT_EQ(none->GetState(), "");
    EXPECT_TRUE(level.Allowed("A").empty());
    // Three options are still allowed here, more than the two sides can show, so both the state
    // and the icons' sequences stay as MakeOwner left them.
    EXPECT_EQ(many->GetState(), "OLD");
    EXPECT_EQ(Sequence(*many, "Icon_big_left"), 0);
}

TEST(SlotChooseBox, RecordsKeepTheOptionsInOrderWithTheirWidthAndHeight) {
    Level level;
    GridObject* owner = level.Owner("Place1", {"Farm", "Sawmill"});
    const SlotChooseBox::SlotEntry entry = level.box.FindEntry("Place1");
    EXPECT_EQ(entry.owner, owner);
    EXPECT_GE(entry.width, SlotChooseBox::kMinRecordWidth);
    EXPECT_EQ(entry.height, 2 * SlotChooseBox::kRecordHeight);
    ASSERT_EQ(entry.elements.size(), 2u);
    EXPECT_EQ(entry.elements[1]->TemplateName, "Sawmill");
    EXPECT_EQ(entry.variants, (std::vector<std::string>{"Variant_Farm", "Variant_Sawmill"}));
    EXPECT_EQ(entry.costs[0], Game::GameResources(0, 2, 0, 5, 0));
    ASSERT_NE(entry.root, nullptr);
    // Owner closed the box after the last record, which leaves the root hidden but still a child
    // of the box.
    EXPECT_FALSE(entry.root->IsVisible());
    EXPECT_EQ(entry.root->GetParent(), &level.box);
    // Two records and the owner's frame, named after it, last.
    ASSERT_EQ(entry.root->GetChildCount(), 3);
    EXPECT_EQ(entry.root->GetChild(2)->GetName(), "Place1");
    Engine::Actor* record = entry.root->GetChild(0);
    for (const char* part :
         {"Place11", "TIPS_BUILD_BUILDING0", "TIPS_BUILD_BUILDING1", "PriceResIcon1", "TIPS_BUILD_WILL_GIVE0",
          "ProdResIcon0", "LowRes", "Caption", "SlotRecBackground"})
        EXPECT_NE(record->FindChild(part, false), nullptr) << part;
    EXPECT_EQ(record->GetChild(record->GetChildCount() - 1)->GetName(), "SlotRecBackground");
    EXPECT_EQ(level.box.GetSlotElement("Place1", 0), entry.elements[0]);
    EXPECT_EQ(level.box.GetOwner("Place1"), owner);
}

TEST(SlotChooseBox, FindEntryAddsNothingGetEntryAddsAndSetEntryOfAnUnknownNameDoesNothing) {
    Level level;
    EXPECT_EQ(level.box.FindEntry("Nowhere").owner, nullptr);
    // Dying here proves that the FindEntry above did not insert the name. The statement runs in a
    // child process, so the box in this one goes on unchanged.
    EXPECT_DEATH(level.box.GetOwner("Nowhere"), "it != slotElements.end\\(\\)");
    SlotChooseBox::SlotEntry entry;
    entry.width = 200.0f;
    level.box.SetEntry("Nowhere", entry);
    EXPECT_EQ(level.box.FindEntry("Nowhere").width, 0.0f);
    // GetEntry inserts a default entry. From here on GetOwner answers null instead of dying, and
    // the same SetEntry that was ignored before takes effect.
    EXPECT_EQ(level.box.GetEntry("Nowhere").width, 0.0f);
    EXPECT_EQ(level.box.GetOwner("Nowhere"), nullptr);
    level.box.SetEntry("Nowhere", entry);
    EXPECT_EQ(level.box.FindEntry("Nowhere").width, 200.0f);
    level.box.RemoveEntry("Nowhere");
    EXPECT_DEATH(level.box.GetOwner("Nowhere"), "it != slotElements.end\\(\\)");
}

TEST(SlotChooseBox, AnIndexPastTheListIsLoggedAndAnswersNullOrNoCost) {
    Level level;
    level.Owner("Place1", {"Farm"});
    // With one option only index 0 is valid: 1 is the first past the end, -1 lies before the start
    // and 7 is well beyond.
    for (int index : {1, -1, 7}) {
        // Both streams are captured, since the message may go to either. GoogleTest allows one
        // capture of a stream at a time, so each has to be fetched before the next index starts
        // another.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(level.box.GetSlotElement("Place1", index), nullptr);
        EXPECT_TRUE(level.box.GetSlotCost("Place1", index).IsZero());
        const std::string log =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        // Both look-ups ran under the same capture, so this shows that at least one of them logged
        // the index, not which.
        EXPECT_NE(log.find("\"Place1\" has no option " + std::to_string(index)), std::string::npos) << log;
    }
}

TEST(SlotChooseBoxDeath, AnUnknownOwnerIsFatalForTheElementCostOwnerAndClose) {
    SlotChooseBox box;
    EXPECT_DEATH(box.GetSlotElement("Nowhere", 0), "it != slotElements.end\\(\\)");
    EXPECT_DEATH(box.GetSlotCost("Nowhere", 0), "it != slotElements.end\\(\\)");
    // The null owner plays no part in the failure: the name is looked up first, and that look-up
    // is what ends the process.
    EXPECT_DEATH(box.SetOwner("Nowhere", nullptr), "it != slotElements.end\\(\\)");
    EXPECT_DEATH(box.Close("Nowhere"), "it != slotElements.end\\(\\)");
}

TEST(SlotChooseBox, TheCancelButtonCoversTheScreenHidden) {
    SlotChooseBox box;
    Engine::Button* cancel = box.GetCancelButton();
    EXPECT_EQ(cancel->GetParent(), &box);
    EXPECT_EQ(cancel->GetUniqueName(), "CancelButton");
    EXPECT_EQ(cancel->GetHitBox().Max.x, 1024.0f);
    EXPECT_FALSE(cancel->IsVisible());
    EXPECT_TRUE(box.IsVisible());
    // The handler is called directly, as the button is hidden. No entry exists in this box, so a
    // cancel with nothing open must neither die nor show the button.
    cancel->onClick_(cancel);
    EXPECT_FALSE(cancel->IsVisible());
}

}  // namespace
