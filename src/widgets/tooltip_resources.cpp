// The rows of a resource record in a tooltip.
#include <string>

#include "src/grid/game_resources.h"
#include "src/widgets/tooltip.h"

namespace Game {

void GameResources::AddToTooltip(Tooltip* tooltip, const Engine::Color& colour) const {
    struct Count {
        int amount;
        int icon;
    };
    const Count counts[] = {{Food, 9}, {Wood, 4}, {Stones, 5}, {Money, 7}, {Bombs, 0}};
    const char* separator = " ";
    for (const Count& count : counts) {
        if (count.amount <= 0) continue;
        tooltip->AddText(separator + std::to_string(count.amount), colour);
        tooltip->AddIcon("IMG_II_TIPS_ICONS", count.icon);
        // Changes only once an entry is written, so skipped counts leave no stray comma: Wood 3
        // and Money 2 alone give " 3", icon 4, ", 2", icon 7.
        separator = ", ";
    }
}

}  // namespace Game
