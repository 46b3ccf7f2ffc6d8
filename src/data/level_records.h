#pragma once
// The small value records of a level's rules: the market terms, the per-kind building limits
// and the timing of the bonus bar.
#include "mflect/type_info.h"
#include "src/grid/game_resources.h"

namespace Game {

// The terms of one trade at a market of the level.
class MarketSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;
    bool operator==(const MarketSettings&) const = default;

    GameResources Requires{1, 1, 1, 1, 1};
    GameResources Produces{1, 1, 1, 1, 1};
};

// Per building kind, the highest level buildings of that kind may reach in the level.
class BuildingLevelRestrictions final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;
    bool operator==(const BuildingLevelRestrictions&) const = default;

    int Stonepit = 1;
    int Workshop = 1;
    int Goldmine = 1;
    int ShoemakerHouse = 1;
    int Fisher = 1;
    int Storehouse = 1;
    int Camp = 1;
    int Farm = 1;
    int Blacksmith = 1;
    int Sawmill = 1;
};

// Per building kind (and for demolitions), how many more may be placed in the level.
class BuildingsAmountRestrictions final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;
    bool operator==(const BuildingsAmountRestrictions&) const = default;

    int Stonepit = 1;
    int Workshop = 1;
    int Goldmine = 1;
    int ShoemakerHouse = 1;
    int Fisher = 1;
    int Storehouse = 1;
    int Camp = 1;
    int Farm = 1;
    int Blacksmith = 1;
    int Sawmill = 1;
    int Demolition = 1;
    int Tavern = 1;
    int Market = 1;
    int Boatstation = 1;
    int BagHouse = 1;
};

// The level's bonus bar: its fill time and the share of it at which each bonus is offered.
class BonusLevelSettings final {
public:
    virtual const mflect::type_info* GetTypeInfo() const;
    // Equal when each value differs by less than 0.00001.
    bool operator==(const BonusLevelSettings& other) const;

    float TotalManaFillTime = 0.0f;
    float BagBonusTimeRequirement = 0.0f;
    float BootsBonusTimeRequirement = 0.0f;
    float AxeBonusTimeRequirement = 0.0f;
    float HammerBonusTimeRequirement = 0.0f;
};

}  // namespace Game
