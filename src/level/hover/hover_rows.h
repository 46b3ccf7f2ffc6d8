#pragma once
// The rows that the hover tooltips of objects and building slots share: localised text rows,
// resource rows and the shortage of a price.
#include <algorithm>
#include <string>

#include "src/engine/localize.h"
#include "src/grid/game_resources.h"
#include "src/widgets/tooltip.h"

namespace hover {

constexpr uint32_t kText = 0xFF3A1000;
constexpr uint32_t kResources = 0xFF000000;
constexpr uint32_t kShortage = 0xFFC81919;

inline void AddKey(Game::Tooltip& tooltip, const std::string& key) {
    tooltip.AddText(Localize(key), Engine::Color::FromArgb(kText));
}

// A row break, then the key.
inline void AddKeyRow(Game::Tooltip& tooltip, const std::string& key) {
    tooltip.AddRowBreak();
    AddKey(tooltip, key);
}

// A row break, the key and the counts as icons.
inline void AddResourceRow(Game::Tooltip& tooltip, const std::string& key,
                           const Game::GameResources& counts) {
    AddKeyRow(tooltip, key);
    counts.AddToTooltip(&tooltip, Engine::Color::FromArgb(kResources));
}

// What the stock lacks of the price, every count raised to at least 0, after the refusal.
inline void AddShortageRow(Game::Tooltip& tooltip, const Game::GameResources& price,
                           const Game::GameResources& stock) {
    const Game::GameResources missing = price - stock;
    const Game::GameResources shown(std::max(missing.Food, 0), std::max(missing.Wood, 0),
                                    std::max(missing.Stones, 0), std::max(missing.Money, 0),
                                    std::max(missing.Bombs, 0));
    tooltip.AddRowBreak();
    tooltip.AddText(Localize("TOOLTIP_NOT_ENOUGH_RESOURCES"), Engine::Color::FromArgb(kShortage));
    shown.AddToTooltip(&tooltip, Engine::Color::FromArgb(kShortage));
}

}  // namespace hover
