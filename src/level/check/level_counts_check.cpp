// The counts the economy adds and subtracts: the starting stock, the market's terms and every
// resource record of the objects and their forms. A count beyond the largest a level may give
// is refused, so that no sum or difference of the level's counts leaves the int range.
#include "src/grid/objects/building.h"
#include "src/grid/resources_actor.h"
#include "src/level/check/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

void CheckRecord(const std::string& where, const std::string& what, const GameResources& counts,
                 CheckedLevel& level) {
    for (const int64_t count : Wide(counts)) {
        if (count >= -kLargestCount && count <= kLargestCount) continue;
        level.report.Refuse(where, what + " " + ListedCounts(Wide(counts)) + ": a count beyond " +
                                       std::to_string(kLargestCount) +
                                       " either way is more than the economy counts");
        return;
    }
}

void CheckRecordsIn(const Engine::Actor& actor, const std::string& where, CheckedLevel& level) {
    if (const auto* record = mflect::object_as<const ResourcesActor>(&actor))
        CheckRecord(where, "the \"" + record->GetName() + "\" record", record->Resources, level);
    if (const auto* building = mflect::object_as<const Building>(&actor))
        CheckRecord(where, "the RefundResources", building->RefundResources, level);
    for (int i = 0; i < actor.GetChildCount(); ++i) CheckRecordsIn(*actor.GetChild(i), where, level);
}

}  // namespace

void CheckResourceCounts(CheckedLevel& level) {
    CheckRecord("", "the starting Resources", level.settings.Resources, level);
    CheckRecord("", "the MarketSettings' Requires", level.settings.MarketSettings.Requires, level);
    CheckRecord("", "the MarketSettings' Produces", level.settings.MarketSettings.Produces, level);
    for (const std::vector<LevelObject>* list : {&level.objects, &level.variants}) {
        for (const LevelObject& object : *list)
            if (object.actor != nullptr) CheckRecordsIn(*object.actor, object.name, level);
    }
}

}  // namespace Game::LevelCheck
