// The hover of building slots, through pointer moves over a level of free ground with a camp,
// a slot of two options (a farm, variant 3, and a sawmill, variant 2) and a slot of one (a
// sawmill, variant 3; two sawmills allowed, so neither slot takes the other's option): the icons the
// allowances leave, the option under each click zone, its verdict and tooltip, and the hover's end in every
// way it can end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "src/grid/objects/building_slot.h"
#include "src/widgets/tooltip.h"
#include "tests/level/hover/hover_level.h"
#include "tests/level/level_files.h"
#include "tests/support/headless.h"

namespace {

using test::CampAt;
using test::LevelDocument;

// A single 0xFF byte is what chosenVariant_ holds while no option is chosen. It cannot be mistaken
// for a variant, as those are digits such as "0" and "1".
const std::string kNone(1, static_cast<char>(0xFF));

// Builds its own small level in a temporary folder, then steers the pointer by offsets from a
// slot's drawn position to reach a click zone or the base. After each move the tests compare the
// option under the pointer, the option that can be ordered, the chosen variant and the slot's icon
// state, which have to agree. The chosen variant is static and outlives a screen, so opening a
// level also clears it. Tests that change the level for each case rebuild it by hand first.
class SlotOptionHover : public test::HoverLevelTest {
protected:
    void SetUp() override {
        Open(R"(, "BuildingsAmountRestrictions": {"Sawmill": "2"})",
             {{"Slot_1", "Slot.json>0", 320, 320, R"(, "VariantsOfBuilding": "Farm:3,Sawmill:2")"},
              {"Slot_2", "Slot.json>0", 480, 320, R"(, "VariantsOfBuilding": "Sawmill:3")"}});
        ASSERT_NE(two, nullptr);
        ASSERT_NE(one, nullptr);
    }
    // A level with the camp, the settings and the slots, playing with the briefing closed.
    void Open(const std::string& settings, const std::vector<test::Placeholder>& slots) {
        // The previous level is destroyed before the profile is reset and the next one is loaded.
        // A test may call this again over the level from SetUp, after which any slot pointer it
        // kept is stale.
        harness.reset();
        *GetCurrentProfile() = Profile{};
        std::vector<test::Placeholder> children{CampAt(32, 32)};
        children.insert(children.end(), slots.begin(), slots.end());
        // The settings text is spliced in right after the two times, so it must be empty or begin
        // with a comma. The same file name is written on every call.
        const std::string path =
            folder_
                .Write("Level1_06.json",
                       LevelDocument(R"("TimeGreenSec": "100", "TimeRedSec": "10")" + settings, children))
                .string();
        harness = std::make_unique<test::LevelHarness>(path);
        screen = harness->Screen();
        ASSERT_NE(screen, nullptr);
        Game::CreateCursors();
        harness->CloseBriefing();
        screen->state_ = GameScreen::Playing;
        harness->Step();
        // A level opened without Slot_2 leaves the second pointer null, as the market test does.
        // That is why the callers check the slots and this method does not.
        two = harness->Find("Slot_1");
        one = harness->Find("Slot_2");
        // The choice is static, so without this a variant chosen in an earlier case would still be
        // set on the new screen.
        GameScreen::ClearSlotChoice();
        // Enough of everything for either option.
        screen->grid_->LevelSettings.Resources = {10, 10, 10, 10, 0};
    }

    // The middle of a click zone: -8 left, 4 centre, 16 right; the icons stand 24 above the slot.
    void MoveOver(Game::GridObject& slot, float zoneX) {
        const Deku2D::Vector2 at = slot.GetRenderState().Position;
        // Half an icon, 12, is added to the zone's left edge and to the icons' top, 24 above the
        // slot. The left zone is thus met at x -8 + 12 = 4 and y -24 + 12 = -12 from the slot.
        harness->MoveTo({at.x + zoneX + 12.0f, at.y - 12.0f});
    }
    void Left(Game::GridObject& slot) { MoveOver(slot, -8.0f); }
    void Centre(Game::GridObject& slot) { MoveOver(slot, 4.0f); }
    void Right(Game::GridObject& slot) { MoveOver(slot, 20.0f); }
    // On the slot's base, below every zone.
    static Deku2D::Vector2 BasePoint(Game::GridObject& slot) {
        const Deku2D::Vector2 at = slot.GetRenderState().Position;
        return {at.x + 16.0f, at.y + 16.0f};
    }
    void Base(Game::GridObject& slot) { harness->MoveTo(BasePoint(slot)); }

    Game::GridObject* two = nullptr;
    Game::GridObject* one = nullptr;

private:
    test::TempFolder folder_;
};

TEST_F(SlotOptionHover, TheAllowancesGiveOneOrTwoIconsAndEachZoneItsVariant) {
    struct Case {
        const char* what;
        const char* slot;
        int farms, sawmills;  // the level's allowances
        float zoneX;
        // Counts the entries of VariantsOfBuilding, not the icons: the sawmill stays option 1 even
        // when it is the only icon left.
        int option;  // -1: no option
        // The variant number less 2 in these cases: Farm:3 gives "1" and Sawmill:2 gives "0". Null
        // stands for kNone.
        const char* chosen;
        // The digits are icon places: 0 left, 1 centre, 2 right. Two icons take 0 and 2, a single
        // one takes 1. Null skips the check.
        const char* state;
    };
    const Case cases[] = {
        {"two kinds allowed, the left zone", "Slot_1", 1, 2, -8.0f, 0, "1", "ICON_BIG_HOVER0|ICON_BIG_IDLE2"},
        {"two kinds allowed, the right zone", "Slot_1", 1, 2, 20.0f, 1, "0",
         "ICON_BIG_HOVER2|ICON_BIG_IDLE0"},
        {"only the sawmill allowed: one icon", "Slot_1", 0, 1, 4.0f, 1, "0", "ICON_BIG_HOVER1"},
        {"only the sawmill allowed: no side zones", "Slot_1", 0, 1, 24.0f, -1, nullptr, nullptr},
        {"nothing allowed", "Slot_1", 0, 0, -8.0f, -1, nullptr, nullptr},
        {"one variant", "Slot_2", 1, 2, 4.0f, 0, "1", "ICON_BIG_HOVER1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The level starts with 1 farm and 2 sawmills allowed, and the call adds a difference. For
        // 0 farms and 1 sawmill it adds -1 to each.
        screen->AddBuildingsAmount("Farm", c.farms - 1);
        screen->AddBuildingsAmount("Sawmill", c.sawmills - 2);
        Game::GridObject& slot = *harness->Find(c.slot);
        MoveOver(slot, c.zoneX);
        EXPECT_EQ(screen->hovered_, &slot);
        EXPECT_EQ(screen->slotOptionUnderPointer_, c.option);
        EXPECT_EQ(screen->slotOptionAvailable_, c.option);
        EXPECT_EQ(GameScreen::chosenVariant_, c.chosen != nullptr ? c.chosen : kNone);
        if (c.state != nullptr) {
            EXPECT_EQ(slot.GetState(), c.state);
        }
        EXPECT_EQ(Tooltip().IsVisible(), c.option != -1);
    }
}

TEST_F(SlotOptionHover, TheOptionTooltipShowsTheBuildingItsPriceAndTheVerdict) {
    struct Case {
        const char* what;
        std::function<void(GameScreen&, Game::GridObject&)> setup;
        // A refused option has -1 as the available one, while the option under the pointer stays 0
        // in every case.
        int frame, style, available;
        const char* row;
    };
    const Case cases[] = {
        {"it can be ordered", [](GameScreen&, Game::GridObject&) {}, 2, 2, 0, "TIPS_BUILD_GIVES"},
        {"short of wood", [](GameScreen& s, Game::GridObject&) { s.grid_->LevelSettings.Resources = {}; }, 0,
         0, -1, "TOOLTIP_NOT_ENOUGH_RESOURCES"},
        {"no worker free",
         [](GameScreen& s, Game::GridObject&) { s.campFreeWorkers_ = s.storehouseFreeWorkers_ = 0; }, 1, 1,
         -1, "TIPS_BUILD_BUILDING"},
        {"unreachable",
         [](GameScreen&, Game::GridObject& slot) {
             slot.SetGrid("");
             slot.SetApproachCells("");
         },
         0, 0, -1, "TOOLTIP_NOT_BUILT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Runs before the move, because the verdict is worked out when the pointer arrives.
        c.setup(*screen, *two);
        Left(*two);
        EXPECT_EQ(two->GetSelectionFrame(), c.frame);
        EXPECT_EQ(Tooltip().GetStyle(), c.style);
        EXPECT_EQ(screen->slotOptionAvailable_, c.available);
        EXPECT_EQ(screen->slotOptionUnderPointer_, 0);
        EXPECT_TRUE(Shows(c.row));
        // Shown whatever the verdict, so the unreachable case is told by its frame, style and
        // unavailable option.
        EXPECT_TRUE(Shows("TOOLTIP_NOT_BUILT"));
        EXPECT_EQ(Tooltip().GetTitle(),
                  Localize(screen->slotChooseBox_->GetSlotElement("Slot_1", 0)->Caption));
        // The icon under the pointer lights up even when the option is refused.
        EXPECT_EQ(two->GetState(), "ICON_BIG_HOVER0|ICON_BIG_IDLE2");
    }
}

TEST_F(SlotOptionHover, ThePointerFollowsTheZonesAndLeavingTheSlotSetsItsIconsIdle) {
    Left(*two);
    ASSERT_EQ(screen->slotOptionUnderPointer_, 0);
    // The slot stays hovered throughout, so the option has to change with the zone and not only on
    // entering the slot.
    Right(*two);
    EXPECT_EQ(two->GetState(), "ICON_BIG_HOVER2|ICON_BIG_IDLE0");
    EXPECT_EQ(screen->slotOptionUnderPointer_, 1);
    EXPECT_EQ(GameScreen::chosenVariant_, "0");

    Base(*two);
    EXPECT_EQ(screen->hovered_, two);
    EXPECT_EQ(screen->slotOptionUnderPointer_, -1);
    EXPECT_EQ(screen->slotOptionAvailable_, -1);
    EXPECT_EQ(GameScreen::chosenVariant_, kNone);
    EXPECT_EQ(two->GetState(), "ICON_BIG_IDLE0|ICON_BIG_IDLE2");
    // The tooltip fades instead of vanishing at once, so the fade state is checked and not its
    // visibility.
    EXPECT_EQ(Tooltip().GetFadeState(), Game::Tooltip::kFadingOut);
    EXPECT_EQ(platform::GetCursor(), Shown(Game::CursorMain4));
}

TEST_F(SlotOptionHover, ARefusalStaysThroughARefreshUntilThePointerMoves) {
    Left(*two);
    ASSERT_TRUE(Shows("TIPS_BUILD_GIVES"));
    screen->ShowRefusal("TOOLTIP_NO_WORKER_FREE");
    // Set by hand beside the refusal; the refresh has to see it and leave the rows alone.
    screen->refusalShown_ = true;
    screen->RefreshHover();
    EXPECT_EQ(Texts(), std::vector<std::string>{"TOOLTIP_NO_WORKER_FREE"});
    EXPECT_TRUE(screen->refusalShown_);
    // The pointer goes to the point it is already at, and even that move ends the refusal and
    // rebuilds the rows.
    Left(*two);
    EXPECT_FALSE(screen->refusalShown_);
    EXPECT_TRUE(Shows("TIPS_BUILD_GIVES"));
}

TEST_F(SlotOptionHover, EveryOtherEndOfTheHoverDropsTheOption) {
    // Up into the HUD strip: the option goes, the icons keep their hover state.
    Left(*two);
    ASSERT_EQ(screen->slotOptionAvailable_, 0);
    harness->MoveTo({two->GetRenderState().Position.x, 30.0f});
    screen->OnMouseMoved(screen->GetMousePosition());
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_EQ(screen->slotOptionAvailable_, -1);
    EXPECT_EQ(screen->slotOptionUnderPointer_, -1);
    EXPECT_EQ(GameScreen::chosenVariant_, kNone);
    EXPECT_EQ(two->GetState(), "ICON_BIG_HOVER0|ICON_BIG_IDLE2");
    // The other slot outside its zones then offers nothing, and a click on it builds nothing.
    Base(*one);
    EXPECT_EQ(screen->hovered_, one);
    EXPECT_EQ(screen->slotOptionAvailable_, -1);
    EXPECT_EQ(GameScreen::chosenVariant_, kNone);
    // The same slot object and an untouched stock of 10 wood show that nothing was ordered. A
    // choice left over from the first slot would show up here.
    harness->Click(BasePoint(*one));
    harness->Step();
    EXPECT_EQ(harness->Find("Slot_2"), one);
    EXPECT_EQ(screen->grid_->LevelSettings.Resources.Wood, 10);

    // The slot leaves the level through the hub.
    Centre(*one);
    ASSERT_EQ(screen->slotOptionAvailable_, 0);
    // The hover must let go of the slot as it leaves the level; the steps after this use only the
    // other slot.
    screen->ReleaseObject(one, nullptr);
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_EQ(screen->slotOptionAvailable_, -1);
    EXPECT_EQ(screen->slotOptionUnderPointer_, -1);
    EXPECT_EQ(GameScreen::chosenVariant_, kNone);

    // A delayed replacement of the hovered slot clears the hover.
    Left(*two);
    ASSERT_EQ(screen->slotOptionAvailable_, 0);
    // The hover has to be cleared by the call itself, even with a delay of zero, since the old
    // slot is removed in the step below and a kept pointer would dangle.
    ASSERT_NE(screen->ReplaceObjectDelayed(two, two, "0", 0.0f), nullptr);
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_TRUE(screen->objectsUnderPointer_.empty());
    EXPECT_EQ(screen->slotOptionAvailable_, -1);
    EXPECT_EQ(GameScreen::chosenVariant_, kNone);
    harness->Step();  // the old slot goes
}

TEST_F(SlotOptionHover, AMarketOptionNamesWhatTheMarketTradesForWhat) {
    Open(R"(, "MarketSettings": {"Requires": {"Wood": "2"}, "Produces": {"Food": "1"}})",
         {{"Slot_1", "Slot.json>0", 320, 320, R"(, "VariantsOfBuilding": "Market:2")"}});
    ASSERT_NE(two, nullptr);
    // A slot with one option has its icon in the centre, so the side zones would find nothing.
    Centre(*two);
    ASSERT_EQ(screen->slotOptionUnderPointer_, 0);
    const std::vector<std::string> texts = Texts();
    const std::vector<std::string> trade = {
        Localize("TOOLTIP_MARKET_EXCHANGE"), Localize("TOOLTIP_MARKET_WOOD"),
        " " + Localize("TOOLTIP_MARKET_EXCHANGE_TO") + " ", Localize("TOOLTIP_MARKET_FOOD")};
    // The four texts must stand next to each other in this order, but may begin anywhere among the
    // rows.
    EXPECT_NE(std::search(texts.begin(), texts.end(), trade.begin(), trade.end()), texts.end());
}

TEST_F(SlotOptionHover, ASlotWithoutAZoneOrWithoutUsableVariantsOffersNothing) {
    Engine::Actor* zone = one->FindChild("Visual/Click_zone_center", false);
    ASSERT_NE(zone, nullptr);
    // Detached before it is deleted, so that the slot's tree keeps no pointer to it.
    zone->RemoveFromParent();
    delete zone;
    Centre(*one);
    EXPECT_EQ(screen->hovered_, one);
    EXPECT_EQ(screen->slotOptionUnderPointer_, -1);

    for (const char* variants : {"", "Farm:x,Sawmill:2"}) {
        SCOPED_TRACE(variants);
        static_cast<Game::BuildingSlot*>(two)->VariantsOfBuilding = variants;
        Left(*two);
        EXPECT_EQ(screen->hovered_, two);
        EXPECT_EQ(screen->slotOptionUnderPointer_, -1);
        EXPECT_EQ(GameScreen::chosenVariant_, kNone);
        // Moving to the other slot makes the next pass enter this one afresh with its new
        // variants.
        Base(*one);
        EXPECT_EQ(screen->hovered_, one);
    }
}

}  // namespace
