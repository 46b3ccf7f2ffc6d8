// Building slots: every variant "Kind:param" names a kind with an icon and a param of at least
// 2 whose children param and param - 2 (the building and its price) exist. Markets need terms
// that make something; boat stations a five-character name with their boats and flag.
#include <algorithm>
#include <cctype>

#include "src/grid/grid_object.h"
#include "src/grid/objects/building_slot.h"
#include "src/level/building_icons.h"
#include "src/level/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

struct SlotVariant {
    std::string name;
    std::string param;
};

// Cut at every ','; each piece without its blanks is name ':' param. The text after the last
// ',' always gives a record, so an empty text gives one empty record.
std::vector<SlotVariant> ParseSlotVariants(const std::string& text) {
    std::vector<SlotVariant> variants;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        piece.erase(std::remove(piece.begin(), piece.end(), ' '), piece.end());
        const size_t colon = piece.find(':');
        variants.push_back(
            {piece.substr(0, colon), colon == std::string::npos ? "" : piece.substr(colon + 1)});
        if (comma == std::string::npos) return variants;
        start = comma + 1;
    }
}

bool MarketMakesSomething(const LevelSettings& settings) {
    const GameResources produces = settings.GetMarketSettings().Produces;
    return produces.Food != 0 || produces.Wood != 0 || produces.Money != 0 || produces.Stones != 0 ||
           produces.Bombs != 0;
}

bool HasPlaced(const CheckedLevel& level, const std::string& templateName, const std::string& uniqueName) {
    return std::any_of(level.objects.begin(), level.objects.end(), [&](const LevelObject& placed) {
        return placed.object != nullptr && placed.templateName == templateName &&
               placed.object->UniqueName == uniqueName;
    });
}

// The boat is read from the fifth character of the station's name on, and as that character.
void CheckBoatStation(const std::string& where, const std::string& uniqueName, CheckedLevel& level) {
    if (uniqueName.size() != 5) {
        level.report.Refuse(where,
                            "a boat station's UniqueName \"" + uniqueName + "\" is not five characters");
        return;
    }
    const std::string c = uniqueName.substr(4);
    for (const auto& [kind, name] :
         {std::pair{"Boat", "boat_" + c + "0"}, std::pair{"Boat", "boat_" + c + "1"},
          std::pair{"Boat_flag", "flag_0" + c}}) {
        if (!HasPlaced(level, kind, name))
            level.report.Refuse(where, std::string("the boat station has no ") + kind + " \"" + name + "\"");
    }
}

void CheckMarket(const std::string& where, CheckedLevel& level) {
    if (!MarketMakesSomething(level.settings))
        level.report.Refuse(where, "a market needs MarketSettings whose Produces makes something");
}

void CheckVariant(const SlotVariant& variant, const LevelObject& slot, CheckedLevel& level) {
    const bool number = !variant.param.empty() && variant.param.size() < 10 &&
                        std::all_of(variant.param.begin(), variant.param.end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
    const int k = number ? std::stoi(variant.param) : 0;
    if (variant.name.empty() || k < 2) {
        level.report.Refuse(slot.name, "slot variant \"" + variant.name + ":" + variant.param +
                                           "\" is not \"Kind:param\" with a param of at least 2");
        return;
    }
    if (variant.name == "Market")
        CheckMarket(slot.name, level);
    else if (BuildingIconIndex(variant.name) < 0)
        level.report.Refuse(slot.name, "slot variant \"" + variant.name + "\" names a kind without an icon");
    if (variant.name == "Boatstation") CheckBoatStation(slot.name, slot.object->UniqueName, level);
    for (int child : {k, k - 2})
        level.LoadTemplate(TemplateReference(variant.name, std::to_string(child)), slot.name, "slot variant");
}

}  // namespace

void CheckSlots(CheckedLevel& level) {
    for (const LevelObject& placed : level.objects) {
        if (placed.object == nullptr) continue;
        if (placed.templateName == "Market") CheckMarket(placed.name, level);
        if (placed.templateName == "Boatstation")
            CheckBoatStation(placed.name, placed.object->UniqueName, level);
        const auto* slot =
            static_cast<BuildingSlot*>(mflect::object_cast(placed.object, BuildingSlot::StaticTypeInfo()));
        if (placed.templateName.empty() || (slot == nullptr && placed.templateName.rfind("Slot", 0) != 0))
            continue;
        if (slot == nullptr) {
            level.report.Refuse(placed.name,
                                "the template \"" + placed.templateName + "\" is no building slot");
            continue;
        }
        for (const SlotVariant& variant : ParseSlotVariants(slot->GetVariantsOfBuilding()))
            CheckVariant(variant, placed, level);
    }
}

}  // namespace Game::LevelCheck
