// Every option of every sample level's building slots offers what it builds: the yield its
// tooltip names is the one the building's own tooltip names once a worker has built it, and
// the stock pays the price the option named.
#include <string>
#include <vector>

#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/building_slot.h"
#include "tests/level/play_orders.h"
#include "tests/level/played_level.h"

namespace {

using SlotOffer = test::SolutionTest;

// The slot's building options the level allows, with the point over each one's click zone
// (the left and right zones for two, the centre one for a single option).
struct Option {
    std::string slot;
    int index = 0;
    Deku2D::Vector2 point;
};

std::vector<Option> OptionsOf(GameScreen& screen) {
    std::vector<Option> options;
    Game::Grid& grid = *screen.grid_;
    for (int child = 0; child < grid.GetChildCount(); ++child) {
        auto* slot = mflect::object_as<Game::BuildingSlot>(grid.GetChild(child));
        if (slot == nullptr || slot->VariantsOfBuilding.empty()) continue;
        const std::vector<GameScreen::SlotVariant> variants =
            GameScreen::ParseVariants(slot->VariantsOfBuilding);
        std::vector<int> allowed;
        for (size_t i = 0; i < variants.size(); ++i)
            if (screen.GetBuildingsAmountLimit(variants[i].name) != 0) allowed.push_back(static_cast<int>(i));
        const Deku2D::Vector2 at = slot->GetRenderState().Position;
        for (size_t n = 0; n < allowed.size(); ++n) {
            const float zone = allowed.size() == 1 ? 4.0f : (n == 0 ? -8.0f : 16.0f);
            options.push_back({slot->UniqueName, allowed[n], {at.x + zone + 12.0f, at.y - 12.0f}});
        }
    }
    return options;
}

// Enough of everything for any option, within what a camp stores.
const Game::GameResources kStock{10, 10, 10, 10, 0};

TEST_P(SlotOffer, EveryOptionYieldsWhatItsBuildingYieldsOnceBuilt) {
    std::vector<Option> options;
    {
        test::PlayedLevel level(GetParam().level);
        ASSERT_NE(level.screen, nullptr);
        options = OptionsOf(*level.screen);
    }
    for (const Option& option : options) {
        SCOPED_TRACE(option.slot + " option " + std::to_string(option.index));
        test::PlayedLevel level(GetParam().level);
        GameScreen& screen = *level.screen;
        // A slot beyond what the level's start reaches is ordered once the solution's orders
        // have opened the way to it.
        size_t played = 0;
        const auto reached = [&] {
            level.harness.MoveTo({0.0f, 0.0f});
            level.harness.MoveTo(option.point);
            return screen.slotOptionAvailable_ == option.index;
        };
        while (!reached() && played < GetParam().orders.size())
            ASSERT_NO_FATAL_FAILURE(test::PlayOrders(level.harness, {GetParam().orders[played++]}));
        screen.grid_->LevelSettings.Resources = kStock;
        level.harness.MoveTo({0.0f, 0.0f});
        level.harness.MoveTo(option.point);
        ASSERT_EQ(screen.slotOptionUnderPointer_, option.index)
            << "the pointer is over no option; it hovers "
            << (screen.hovered_ != nullptr ? screen.hovered_->UniqueName : std::string("nothing"));
        ASSERT_EQ(screen.slotOptionAvailable_, option.index) << "the option cannot be ordered";
        const std::vector<std::string> offered = test::TooltipRow(*screen.hoverTooltip_, "TIPS_BUILD_GIVES");
        const Game::GameResources price = screen.slotChooseBox_->GetSlotCost(option.slot, option.index);
        const bool priceShown = !test::TooltipRow(*screen.hoverTooltip_, "TIPS_BUILD_BUILDING").empty();
        EXPECT_EQ(priceShown, price.AnyNonZero());
        const Game::GameResources before = screen.grid_->LevelSettings.Resources;

        level.harness.Click(option.point);
        const auto built = [&] { return dynamic_cast<Game::Building*>(level.harness.Find(option.slot)); };
        ASSERT_NE(built(), nullptr) << "the click built nothing";
        ASSERT_TRUE(level.harness.StepUntil([&] { return built()->Level >= 1 && screen.units_.empty(); },
                                            60 * 60, "the building built and its worker home"));
        EXPECT_EQ(before - screen.grid_->LevelSettings.Resources, price) << "the stock paid another price";

        level.harness.MoveTo(test::LevelHarness::HitPoint(*built()));
        ASSERT_EQ(screen.hovered_, built());
        EXPECT_EQ(test::TooltipRow(*screen.hoverTooltip_, "TIPS_BUILD_GIVES"), offered)
            << built()->TemplateName << " \"" << built()->GetName() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, SlotOffer, testing::ValuesIn(test::AllSolutions()),
                         test::SolutionTestName);

}  // namespace
