#pragma once
// The five counts of the level economy: stocks, prices, products, refunds and limits.
// Interim: only the record itself so far; the grid objects add its arithmetic and map form.
#include "mflect/type_info.h"

namespace Game {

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

    int Food = 0;
    int Wood = 0;
    int Stones = 0;
    int Money = 0;
    int Bombs = 0;
};

}  // namespace Game
