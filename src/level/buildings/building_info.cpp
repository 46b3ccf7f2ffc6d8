// The information record and the icon flags of each house building: what an upgrade costs,
// needs and gives, what demolishing it refunds, and what a market or a tavern offers.
#include <array>

#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/resources_actor.h"
#include "src/level/game_screen.h"
#include "src/shell/map_screen.h"

namespace {

constexpr int kUpgradable = 1, kRefunds = 2, kTavern = 4, kMarket = 8;

// The frame of the first count that is not 0, in the order bombs, food, wood, stones, money,
// by resource code; 1 when every count is 0.
int MarketResourceFrame(const Game::GameResources& r) {
    const std::array<std::pair<int, int>, 5> codes = {
        {{r.Bombs, 0}, {r.Food, 9}, {r.Wood, 4}, {r.Stones, 5}, {r.Money, 7}}};
    for (const auto& [count, code] : codes)
        if (count != 0) return code;
    return 1;
}

void ShowMarketFrame(Game::Building& market, const std::string& name, const Game::GameResources& record) {
    if (auto* sprite = Engine::Utils::FindNamed<Engine::SpriteActor>(market, name))
        sprite->SetFrame(MarketResourceFrame(record));
}

}  // namespace

void GameScreen::UpdateBuildingInfo(Game::Building* building) {
    const Game::GameResources price = building->GetResources("Requires");
    const int level = static_cast<int>(building->Level);
    const int unlocked = GetUnlockedBuildingLevel(building->TemplateName);
    bool upgradable = price.AnyPositive() && level < unlocked;
    if (!upgradable && MapAllLevelsOpen) {
        const auto flagged = upgradedPastLimit_.find(building->TemplateName);
        upgradable = flagged != upgradedPastLimit_.end() && flagged->second && level < unlocked + 1;
    }
    BuildingInfo info;
    int flags = 0;
    if (upgradable) {
        info.upgradable = true;
        info.upgradeCost = price;
        info.upgradeNeeds = price - grid_->LevelSettings.Resources;
        info.upgradeGives = Engine::Utils::FindNamed<Game::ResourcesActor>(*building, "WillGive");
        flags = kUpgradable;
    }
    if (building->TemplateName == "Market") {
        flags |= kMarket;
        const Game::MarketSettings& terms = grid_->LevelSettings.MarketSettings;
        info.offer = MarketOffer{true, terms.Requires, terms.Produces};
        ShowMarketFrame(*building, "Res_Requires", terms.Requires);
        ShowMarketFrame(*building, "Res_Produces", terms.Produces);
    }
    if (building->TemplateName == "Tavern") {
        flags |= kTavern;
        info.offer = TavernOffer{true, price};
    }
    if (building->TemplateName != "Camp" && building->TemplateName != "Storehouse")
        info.refund = building->RefundResources;
    if (info.refund.AnyNonZero()) flags |= kRefunds;
    const std::string key = building->TemplateName + building->UniqueName;
    buildingIconFlags_[key] = flags;
    buildingInfos_[key] = info;
    RefreshBuildingIcons();
}

void GameScreen::RemoveBuildingInfo(Game::GridObject* object) {
    buildingInfos_.erase(object->GetTemplateName() + object->GetUniqueName());
}
