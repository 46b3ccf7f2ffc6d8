// The level's stock of the five resources within its storage limits, the affordability tests,
// the building levels unlocked in the profile and the text of the HUD's resource tooltips.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/log/crash_report.h"
#include "src/engine/localize.h"
#include "src/grid/grid.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/buildings/building_kinds.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"

namespace {

constexpr int kLastLevel = 40;
constexpr int kDebugMaxLevel = 4;
constexpr uint32_t kTooltipText = 0xFF3A1000;

// The five counts in the order food, wood, stones, money, bombs.
std::array<int*, 5> CountsOf(Game::GameResources& r) {
    // The pointers lead into r itself, so a write through them changes the record, and r must
    // outlive the array.
    return {&r.Food, &r.Wood, &r.Stones, &r.Money, &r.Bombs};
}
std::array<int, 5> Counts(const Game::GameResources& r) {
    return {r.Food, r.Wood, r.Stones, r.Money, r.Bombs};
}

}  // namespace

Game::GameResources GameScreen::GetStorageLimits() const {
    // Without a camp its share of the limits is an empty record.
    const Game::GameResources camp = camp_ != nullptr ? camp_->GetResources("Limit") : Game::GameResources();
    if (storehouse_ == nullptr) return camp;
    // Subtracting the negated record adds the two: a camp limit of 20 and a storehouse limit of 15
    // give 20 - (-15) = 35.
    return camp - storehouse_->GetResources("Limit").Negated();
}

// Applies a gain or a cost to the stock, then tells everything that depends on it. The stock is
// written first because the refreshes and events below read it.
void GameScreen::AddResources(const Game::GameResources& delta, Game::GridObject* source) {
    const std::array<int, 5> limits = Counts(GetStorageLimits());
    const std::array<int, 5> change = Counts(delta);
    const std::array<int*, 5> stock = CountsOf(grid_->LevelSettings.Resources);
    // Each count is held at zero from below and then at its limit. With a limit of 20, 18 + 5
    // gives 20, and 3 - 5 gives 0. The sum is taken in 64 bits so that it cannot overflow an int.
    for (size_t i = 0; i < stock.size(); ++i)
        *stock[i] = std::min(std::max(Game::ClampedCount(int64_t{*stock[i]} + change[i]), 0), limits[i]);

    slotChooseBox_->Refresh(this);
    RefreshBuildingIcons();
    // The tutorial hears of wood first.
    static const std::array<std::pair<int, const char*>, 5> kEvents = {{{1, "resource_wood"},
                                                                        {0, "resource_food"},
                                                                        {2, "resource_stones"},
                                                                        {3, "resource_money"},
                                                                        {4, "resource_bombs"}}};
    for (const auto& [index, name] : kEvents) {
        // The test looks at the requested change, not at what fitted: a gain of wood with a full
        // store still sends the event, with the unchanged stock as its value.
        if (change[index] != 0) tutorial_->OnEvent({name, std::to_string(*stock[index])});
    }
    if (camp_ != nullptr && delta.AnyNonZero()) ShowResourceLabel(delta, source);
    // The loop runs over a copy of obstacles_, or over an empty list without a camp, since the
    // paths start at the camp's entrance. Obstacles that a worker is already heading for are left
    // out.
    for (Game::Obstacle* obstacle : camp_ != nullptr ? obstacles_ : std::vector<Game::Obstacle*>{}) {
        const bool targeted = std::any_of(units_.begin(), units_.end(), [obstacle](Game::Workman* unit) {
            return unit->GetTarget() == obstacle;
        });
        if (!targeted) FindPathToObjectKept(camp_->GetEntranceCell(), obstacle);
    }
    RefreshHover();
    // The arrows depend on CanAfford, so they are refreshed after the new stock is in place.
    RefreshRoadArrows();
}

bool GameScreen::CanAfford(const Game::GameResources& cost) const {
    // The stock has to cover each of the five counts separately. Having exactly the cost is
    // enough, as 5 - 5 leaves 0.
    const std::array<int, 5> left = Counts(grid_->LevelSettings.Resources - cost);
    return std::all_of(left.begin(), left.end(), [](int count) { return count >= 0; });
}

bool GameScreen::CanAffordRequires(Game::GridObject* object) const {
    return CanAfford(object->GetResources("Requires"));
}

bool GameScreen::CanAffordMarket() const {
    return CanAfford(grid_->LevelSettings.MarketSettings.Requires);
}

bool GameScreen::RequiresBombs(Game::GridObject* gridObject) const {
    QZ_ASSERT(gridObject != nullptr);
    return gridObject->GetResources("Requires").Bombs != 0;
}

// One full resource among the products is enough for true, even if there is still room for the
// others.
bool GameScreen::ProducesFullResource(Game::GridObject* object) const {
    const std::array<int, 5> stock = Counts(grid_->LevelSettings.Resources);
    const std::array<int, 5> limits = Counts(GetStorageLimits());
    const std::array<int, 5> products = Counts(object->GetResources("Produces"));
    for (size_t i = 0; i < stock.size(); ++i)
        if (stock[i] == limits[i] && products[i] > 0) return true;
    return false;
}

// Despite reading like a plain query, this can raise levels stored in the profile. The early
// answers come in order: the debug maximum, 1 for a name outside the ten kinds, and -1 when no
// level number is set.
int GameScreen::GetUnlockedBuildingLevel(const std::string& kind) {
    if (debugMaxLevels_) return kDebugMaxLevel;
    const int index = Game::BuildingKindFromName(kind);
    if (index == -1) return 1;
    const int level = levelNumber_;
    if (level == -1) return -1;
    // The previous level's restriction of this mode; this level's own while the table of
    // every level's restrictions has not been read.
    const auto allowedNow = [&] {
        const auto& table = LevelRestrictionsCache[static_cast<int>(profile_->mode)];
        // Rows are counted from zero, so level 3 reads row 2, the restriction of level 2. The size
        // test also covers a table that is too short for this level.
        return static_cast<size_t>(level - 1) < table.size() ? GetRestrictionValue(kind, table[level - 1])
                                                             : GetBuildingLevelLimit(kind);
    };
    // With the cheats on, the answer comes straight from the restrictions and the profile is not
    // touched.
    if (CheatsEnabled && MapAllLevelsOpen) return level == 0 ? 1 : allowedNow();
    if (level > 0) {
        const int allowed = allowedNow();
        if (allowed > profile_->GetLevelRecord(level)->u[index]) {
            // Only the levels still below the allowed value rise, one step each, so asking again
            // never lifts a later level past what it already holds.
            for (int later = level; later <= kLastLevel; ++later) {
                int& stored = profile_->GetLevelRecord(later)->u[index];
                if (stored < allowed) ++stored;
            }
        }
    }
    // Read after the raise above, so the answer includes it. Level 0 skips the raise and returns
    // what its record holds.
    return profile_->GetLevelRecord(level)->u[index];
}

void GameScreen::FillHudResourceTooltip(Game::Tooltip* tooltip, int resource) {
    static const std::array<const char*, 5> kTitles = {"HUD_TOOLTIP_FOOD", "HUD_TOOLTIP_WOOD",
                                                       "HUD_TOOLTIP_STONES", "HUD_TOOLTIP_GOLD",
                                                       "HUD_TOOLTIP_BOMBS"};
    // The index follows the order of CountsOf, food 0 to bombs 4. Any other value leaves the
    // tooltip as it was.
    if (resource < 0 || resource >= static_cast<int>(kTitles.size())) return;
    tooltip->Clear();
    tooltip->SetTitle(Localize(kTitles[resource]));
    tooltip->SetBackgroundKind(Game::Tooltip::kEmptyBackground);
    tooltip->Layout();
    // Below the limit the tooltip ends with its title, which is why the layout has already been
    // done above. Each later stage lays it out again for the same reason.
    if (Counts(grid_->LevelSettings.Resources)[resource] != Counts(GetStorageLimits())[resource]) return;
    const Engine::Color colour = Engine::Color::FromArgb(kTooltipText);
    tooltip->SetBackgroundKind(0);
    tooltip->AddText(Localize("HUD_TOOLTIP_MAXIMUM_REACHED"), colour);
    tooltip->Layout();
    const char* hint = nullptr;
    // The storehouse hint takes precedence. Without a storehouse it appears only if the level has
    // a slot for one. With a storehouse at level 1 and level 2 unlocked, the upgrade is suggested.
    if (storehouse_ == nullptr) {
        if (hasStoreSlot_) hint = "HUD_TOOLTIP_BUILD_STORE_HINT";
    } else if (static_cast<int>(storehouse_->Level) < GetUnlockedBuildingLevel("Storehouse")) {
        hint = "HUD_TOOLTIP_UPGRADE_STORE_HINT";
    }
    // Reached without a hint when the storehouse is as high as it may go or cannot be built, so
    // the camp is suggested next.
    if (hint == nullptr && camp_ != nullptr &&
        static_cast<int>(camp_->Level) < GetUnlockedBuildingLevel("Camp"))
        hint = "HUD_TOOLTIP_UPGRADE_CAMP_HINT";
    if (hint == nullptr) return;
    tooltip->AddRowBreak();
    tooltip->AddText(Localize(hint), colour);
    tooltip->Layout();
}
