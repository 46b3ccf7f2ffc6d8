// Building slots: every variant "Kind:param" names a kind with an icon and a param of at least
// 2 whose children param and param - 2 (the building and its price) exist. Markets need terms
// that make something; boat stations a five-character name with their boats and flag.
#include <algorithm>
#include <cctype>

#include "engine/core/fs/file_api.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/building_slot.h"
#include "src/grid/template_path.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/game_screen.h"

namespace Game::LevelCheck {

namespace {

bool MarketMakesSomething(const LevelSettings& settings) {
    const GameResources produces = settings.GetMarketSettings().Produces;
    return produces.Food != 0 || produces.Wood != 0 || produces.Money != 0 || produces.Stones != 0 ||
           produces.Bombs != 0;
}

// Template name and UniqueName must both match on the same entry. The whole list is searched, so
// the order in which objects were placed does not matter.
bool HasPlaced(const CheckedLevel& level, const std::string& templateName, const std::string& uniqueName) {
    return std::any_of(level.objects.begin(), level.objects.end(), [&](const LevelObject& placed) {
        return placed.object != nullptr && placed.templateName == templateName &&
               placed.object->UniqueName == uniqueName;
    });
}

// The boat is read from the fifth character of the station's name on, and as that character.
void CheckBoatStation(const std::string& where, const std::string& uniqueName, CheckedLevel& level) {
    // The exact length matters: substr(4) below then yields one character, while a name shorter
    // than four would make it throw.
    if (uniqueName.size() != 5) {
        level.report.Refuse(where,
                            "a boat station's UniqueName \"" + uniqueName + "\" is not five characters");
        return;
    }
    const std::string c = uniqueName.substr(4);
    // For a station named "dock3", c is "3" and the level must hold the boats "boat_30" and
    // "boat_31" and the flag "flag_03". Each missing one is refused on its own.
    for (const auto& [kind, name] :
         {std::pair{"Boat", "boat_" + c + "0"}, std::pair{"Boat", "boat_" + c + "1"},
          std::pair{"Boat_flag", "flag_0" + c}}) {
        if (!HasPlaced(level, kind, name))
            level.report.Refuse(where, std::string("the boat station has no ") + kind + " \"" + name + "\"");
    }
}

// The terms belong to the level, not to one market, so every market, placed or offered, gets the
// same answer. One nonzero amount is enough to pass.
void CheckMarket(const std::string& where, CheckedLevel& level) {
    if (!MarketMakesSomething(level.settings))
        level.report.Refuse(where, "a market needs MarketSettings whose Produces makes something");
}

// The texts are the level loader's own, so a fault reads the same wherever it is met.
void CheckVariant(const GameScreen::SlotVariant& variant, const LevelObject& slot, CheckedLevel& level) {
    const std::string offer =
        "the slot \"" + slot.name + "\" offers \"" + variant.name + ":" + variant.param + "\"";
    const int k = OfferedChild(variant);
    if (TemplateReference(variant.name, variant.param).empty()) {
        level.report.Refuse("", "the slot \"" + slot.name + "\" names a template outside its folder");
        return;
    }
    // OfferedChild gives 0 for a param that is no number, so this one test catches bad text as
    // well as 0 and 1, for which k - 2 would be negative.
    if (k < 2) {
        level.report.Refuse("", offer + ", whose child is no number of 2 or more");
        return;
    }
    const std::string file = variant.name + ".json";
    // Returning here keeps the two child loads below from running on a file that does not exist.
    if (!fileExists(TemplatePath(kTemplateFolder, file).c_str())) {
        level.report.Refuse("",
                            "the slot \"" + slot.name + "\" offers the missing template \"" + file + "\"");
        return;
    }
    // From here on nothing returns early, so one variant can collect several refusals. "Market"
    // skips the icon table, as its icon follows the level's terms.
    if (variant.name == "Market")
        CheckMarket(slot.name, level);
    else if (GameScreen::KindIconIndex(variant.name) < 0)
        level.report.Refuse(slot.name, "slot variant \"" + variant.name + "\" names a kind without an icon");
    if (variant.name == "Boatstation") CheckBoatStation(slot.name, slot.object->UniqueName, level);
    // "Tavern:5" loads children 5 and 3; the smallest param, 2, loads 2 and 0.
    for (int child : {k, k - 2})
        level.LoadTemplate(TemplateReference(variant.name, std::to_string(child)), "",
                           offer + ", whose building or price is no child of the template:");
}

}  // namespace

int OfferedChild(const GameScreen::SlotVariant& variant) {
    // At most nine digits keep the value below 1,000,000,000, so std::stoi cannot overflow a
    // 32-bit int. Signs and blanks fail the digit test: "12" gives 12, while "-3" and an empty
    // param give 0.
    const bool number = !variant.param.empty() && variant.param.size() < 10 &&
                        std::all_of(variant.param.begin(), variant.param.end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
    return number ? std::stoi(variant.param) : 0;
}

void CheckSlots(CheckedLevel& level) {
    for (const LevelObject& placed : level.objects) {
        if (placed.object == nullptr) continue;
        if (placed.templateName == "Market") CheckMarket(placed.name, level);
        if (placed.templateName == "Boatstation")
            CheckBoatStation(placed.name, placed.object->UniqueName, level);
        const auto* slot =
            static_cast<BuildingSlot*>(mflect::object_cast(placed.object, BuildingSlot::StaticTypeInfo()));
        // Objects without a template name are passed over, slots included. A real slot is checked
        // whatever its template is called; another kind gets past this line only when its template
        // name begins with "Slot", and is refused below.
        if (placed.templateName.empty() || (slot == nullptr && placed.templateName.rfind("Slot", 0) != 0))
            continue;
        if (slot == nullptr) {
            level.report.Refuse(placed.name,
                                "the template \"" + placed.templateName + "\" is no building slot");
            continue;
        }
        for (const GameScreen::SlotVariant& variant :
             GameScreen::ParseVariants(slot->GetVariantsOfBuilding()))
            CheckVariant(variant, placed, level);
    }
}

}  // namespace Game::LevelCheck
