// The bonuses in effect: each runs from the worker's arrival at its object until its duration
// has passed, its object filling a bar on the map; then the bonus ends and the object goes.
#include <algorithm>
#include <memory>
#include <vector>

#include "src/grid/objects/building.h"
#include "src/level/game_screen.h"
#include "src/widgets/radial_bar.h"

namespace {

// A duration at or below this never ends.
constexpr float kEndless = 0.00001f;

}  // namespace

void GameScreen::UpdateBonusPickups(float dt) {
    // A callback erases its own record, and the hub any record whose object went another way;
    // the walk keeps to the records present at the start and still listed.
    std::vector<BonusPickup*> records;
    for (const auto& pickup : bonusPickups_) records.push_back(pickup.get());
    for (BonusPickup* record : records) {
        const bool listed = std::any_of(bonusPickups_.begin(), bonusPickups_.end(),
                                        [record](const auto& pickup) { return pickup.get() == record; });
        if (!listed || record->duration <= kEndless) continue;
        Game::GridObject* bonus = record->bonus;
        if (bonus->GetProgressBar() != nullptr)
            bonus->GetProgressBar()->SetProgress(record->elapsed / record->duration);
        record->elapsed += dt;
        if (record->elapsed < record->duration || !record->callback) continue;
        if (bonus->GetParent() != nullptr) bonus->RemoveFromParent();
        // The callback frees the record; only the object is touched after it.
        const auto callback = record->callback;
        callback(record);
        ReleaseObject(bonus, nullptr);
        delete bonus;
    }
}

void GameScreen::OnBonusPickupDone(BonusPickup* pickup) {
    const auto entry = std::find_if(bonusPickups_.begin(), bonusPickups_.end(),
                                    [pickup](const auto& listed) { return listed.get() == pickup; });
    if (entry == bonusPickups_.end()) return;
    Game::GridObject* bonus = pickup->bonus;
    bonusPickups_.erase(entry);
    EndBonus(bonus);
    ForgetObject(bonus);
    const auto production = std::find_if(productions_.begin(), productions_.end(),
                                         [bonus](const auto& pair) { return pair.second == bonus; });
    if (production == productions_.end()) return;
    production->first->timeoutPaused_ = false;
    productions_.erase(production);
}
