// The level's market: its terms on every built market, its icon and tooltip keys by what it
// trades, and the exchange the player orders.
#include <algorithm>
#include <array>

#include "engine/core/log/crash_report.h"
#include "src/engine/localize.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/grid.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"

void GameScreen::SetupMarket(Game::GridObject* object) {
    if (object->TemplateName == "Market" && object->Name == "Built") {
        const Game::MarketSettings& terms = grid_->LevelSettings.MarketSettings;
        object->SetResources("Produces", terms.Produces);
        object->SetResources("Requires", terms.Requires);
        object->SetSelectable(true);
    }
    object->DrawGrid = debugDraw_;
    object->DrawHitBoxes = debugDraw_;
}

int GameScreen::GetMarketIconIndex() const {
    const Game::GameResources& r = grid_->LevelSettings.MarketSettings.Produces;
    // The icon of the kind that makes the resource: farm, sawmill, gold mine, stone pit, demolition.
    const std::array<std::pair<int, int>, 5> icons = {
        {{r.Food, 3}, {r.Wood, 2}, {r.Money, 1}, {r.Stones, 4}, {r.Bombs, 0}}};
    for (const auto& [count, icon] : icons)
        if (count != 0) return icon;
    appFatalErrorAt("Market settings are not set", __FILE__, __LINE__);
}

std::string GameScreen::GetMarketTooltipKey(const Game::GameResources& r) {
    const std::array<std::pair<int, const char*>, 5> keys = {{{r.Bombs, "TOOLTIP_MARKET_BOMBS"},
                                                              {r.Food, "TOOLTIP_MARKET_FOOD"},
                                                              {r.Wood, "TOOLTIP_MARKET_WOOD"},
                                                              {r.Money, "TOOLTIP_MARKET_MONEY"},
                                                              {r.Stones, "TOOLTIP_MARKET_STONES"}}};
    for (const auto& [count, key] : keys)
        if (count != 0) return key;
    return "";
}

std::string GameScreen::GetMarketRequiresTooltipKey() const {
    return GetMarketTooltipKey(grid_->LevelSettings.MarketSettings.Requires);
}

std::string GameScreen::GetMarketProducesTooltipKey() const {
    return GetMarketTooltipKey(grid_->LevelSettings.MarketSettings.Produces);
}

void GameScreen::OrderMarketTrade(Game::GridObject* market) {
    if (GetFreeWorkerCount() == 0) {
        ShowRefusal(Localize("TOOLTIP_NO_WORKER_FREE"));
        return;
    }
    if (!CanAffordMarket()) return;
    // The confirmed click may still end without sending anyone; only a worker that set out for
    // the market earns the score.
    const auto headingThere = [this, market] {
        return std::count_if(units_.begin(), units_.end(),
                             [market](Game::Workman* unit) { return unit->GetTarget() == market; });
    };
    const auto before = headingThere();
    hovered_ = market;
    OnLMouseButtonDown(ScreenPointOf(*market), true, "", false);
    if (headingThere() > before) score_ += gameSettings_.ScoreRulesSettings.MarketInteraction;
}
