#pragma once
// The five counts of the level economy: stocks, prices, products, refunds, limits and what a
// worker carries. Negative counts occur as differences; in level placeholders -1 means "keep".
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "mflect/type_info.h"
#include "src/engine/color.h"

namespace Game {

class Tooltip;

// The largest count either way that a level may give: the sum or difference of any two such
// counts is still an int.
constexpr int kLargestCount = 1000000000;

// A sum or difference of counts, worked out wide, held to the int range.
constexpr int ClampedCount(int64_t count) {
    return static_cast<int>(
        std::clamp<int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

class GameResources final {
public:
    GameResources() = default;
    GameResources(int food, int wood, int stones, int money, int bombs)
        : Food(food), Wood(wood), Stones(stones), Money(money), Bombs(bombs) {}

    virtual const mflect::type_info* GetTypeInfo() const;

    // Equal when all five counts are.
    bool operator==(const GameResources& other) const {
        return Food == other.Food && Wood == other.Wood && Stones == other.Stones && Money == other.Money &&
               Bombs == other.Bombs;
    }

    // Some count is above 0.
    bool AnyPositive() const;
    // All five counts are 0.
    bool IsZero() const;
    // Some count is not 0.
    bool AnyNonZero() const;
    // Count by count, held to the int range.
    GameResources operator-(const GameResources& other) const;
    GameResources Negated() const;
    // For each count above 0, food to bombs: the separator and the count, then its icon
    // (src/widgets/tooltip_resources.cpp).
    void AddToTooltip(Tooltip* tooltip, const Engine::Color& colour) const;

    int Food = 0;
    int Wood = 0;
    int Stones = 0;
    int Money = 0;
    int Bombs = 0;
};

}  // namespace Game

namespace Engine::Utils {

// One entry per count above 0, keyed by its map code (the frame of its icon in the tooltip
// picture): food 9, wood 4, stones 5, money 7, bombs 0.
std::map<int, int> GameResourcesToMap(const Game::GameResources& resources);

}  // namespace Engine::Utils
