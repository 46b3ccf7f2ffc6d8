/*
 * Ties the four level records to their type names and compares bonus bar timings with a tolerance,
 * where the other three records use the exact memberwise comparison defaulted in the header.
 */
#include "src/data/level_records.h"

#include <cmath>

namespace Game {

// Each quoted name must stay the same as the one registered for that record in
// level_records_types.cpp; rename both together.
MFLECT_DEFINE_GET_TYPE_INFO(MarketSettings, "MarketSettings")
MFLECT_DEFINE_GET_TYPE_INFO(BuildingLevelRestrictions, "BuildingLevelRestrictions")
MFLECT_DEFINE_GET_TYPE_INFO(BuildingsAmountRestrictions, "BuildingsAmountRestrictions")
MFLECT_DEFINE_GET_TYPE_INFO(BonusLevelSettings, "BonusLevelSettings")

bool BonusLevelSettings::operator==(const BonusLevelSettings& other) const {
    // The tolerance is absolute and strict, so it suits small values: from 128 upward neighbouring
    // floats lie about 0.000015 apart, and only identical values count as close. A NaN is close to
    // nothing, itself included. Closeness does not chain either: 0 and 0.000008 match, 0.000008
    // and 0.000016 match, yet 0 and 0.000016 do not.
    const auto close = [](float a, float b) { return std::fabs(a - b) < 0.00001f; };
    // A new timing member has to be added to this chain by hand, or two records differing only in
    // it would compare equal; the defaulted comparisons of the other records pick up new members
    // by themselves.
    return close(TotalManaFillTime, other.TotalManaFillTime) &&
           close(BagBonusTimeRequirement, other.BagBonusTimeRequirement) &&
           close(BootsBonusTimeRequirement, other.BootsBonusTimeRequirement) &&
           close(AxeBonusTimeRequirement, other.AxeBonusTimeRequirement) &&
           close(HammerBonusTimeRequirement, other.HammerBonusTimeRequirement);
}

}  // namespace Game
