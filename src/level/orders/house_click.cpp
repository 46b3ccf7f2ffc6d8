// A click on a house building: the tavern hires, the market trades, and any other house is an
// upgrade whose confirmed pass sends the worker.
#include "src/engine/localize.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/level/game_screen.h"
#include "src/shell/map_screen.h"

// The first pass of a click on a house kind ends here. The upgrade goes on through ClickObject,
// whose confirmed pass skips the house branch of OnLMouseButtonDown and so does not come back.
void GameScreen::ClickHouse(Game::Building& building) {
    const std::string& kind = building.TemplateName;
    if (kind == "Tavern") {
        if (tavernReady_ == 1 && CanAffordRequires(&building)) HireAtTavern();
        return;
    }
    if (kind == "Market") {
        if (CanAfford(grid_->LevelSettings.MarketSettings.Requires)) OrderMarketTrade(&building);
        return;
    }
    if (kind == "Boatstation") return;
    if (!CanUpgrade(building)) return;
    if (!HasFreeWorker()) {
        // RefuseClick lets house kinds through without a free worker, so the upgrade has to test
        // for one itself.
        ShowRefusal(Localize("TOOLTIP_NO_WORKER_FREE"));
    } else if (CanAffordRequires(&building)) {
        ClickObject(&building);
    }
}

bool GameScreen::CanUpgrade(Game::Building& building) {
    const int level = static_cast<int>(building.Level);
    const bool priced = building.GetResources("Requires").AnyPositive();
    if (priced && level < GetUnlockedBuildingLevel(building.TemplateName)) return true;
    // With an unlocked level of 2, a priced building of level 1 passes above; one of level 2
    // passes only here, with all levels open on the map and its kind marked true, since 2 < 3.
    const auto past = upgradedPastLimit_.find(building.TemplateName);
    return MapAllLevelsOpen && past != upgradedPastLimit_.end() && past->second &&
           level < GetUnlockedBuildingLevel(building.TemplateName) + 1;
}
