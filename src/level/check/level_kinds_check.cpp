// The kinds a level needs or allows once (a camp at least; a tavern and a mail at most), and
// what every object and every form it turns into needs: a known unit action, its "Visual" and
// "Resources" parts, and a product that exists.
#include <string>

#include "src/engine/utils/split.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/camp.h"
#include "src/grid/unit_action.h"
#include "src/level/check/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

template <class Kind>
bool Is(const LevelObject& placed) {
    return placed.object != nullptr && mflect::object_cast(placed.object, Kind::StaticTypeInfo());
}

// Only placed objects are filed in the screen's lists.
void CheckCounts(CheckedLevel& level) {
    int camps = 0;
    bool tavern = false, mail = false;
    for (const LevelObject& placed : level.objects) {
        if (placed.templateName.empty()) continue;
        camps += Is<Camp>(placed) && !Is<Storehouse>(placed) ? 1 : 0;
        if (!Is<Building>(placed)) continue;
        for (auto [kind, seen] : {std::pair{"Tavern", &tavern}, std::pair{"Mail", &mail}}) {
            if (placed.templateName != kind) continue;
            if (*seen)
                level.report.Refuse(placed.name,
                                    std::string("a second ") + kind + ": a level has one at most");
            *seen = true;
        }
    }
    if (camps == 0) level.report.Refuse("", "the level has no camp");
}

// The screen cuts the starting stock to what the last placed camp and storehouse hold together
// (GameScreen::GetStorageLimits), which can leave a level unwinnable; a negative stock is a debt
// no level means.
void CheckStartingStock(CheckedLevel& level) {
    GameResources camp, storehouse;
    for (const LevelObject& placed : level.objects) {
        if (placed.templateName.empty() || !Is<Camp>(placed)) continue;
        (Is<Storehouse>(placed) ? storehouse : camp) = placed.object->GetResources("Limit");
    }
    const WideCounts stock = Wide(level.settings.Resources), campLimit = Wide(camp),
                     storeLimit = Wide(storehouse);
    WideCounts limits{};
    bool over = false, negative = false;
    for (size_t i = 0; i < limits.size(); ++i) {
        limits[i] = campLimit[i] + storeLimit[i];
        over = over || stock[i] > limits[i];
        negative = negative || stock[i] < 0;
    }
    if (negative)
        level.report.Warn("", "the starting Resources " + ListedCounts(stock) + " hold a negative count");
    if (over)
        level.report.Warn("", "the starting Resources " + ListedCounts(stock) + " exceed the storage limit " +
                                  ListedCounts(limits) + ": the stock is cut at the start");
}

// A building named "Built..." makes its ProductionTemplateVariant: the template's child, or
// "template/child".
void CheckProduct(const LevelObject& object, CheckedLevel& level) {
    const auto* building =
        static_cast<Building*>(mflect::object_cast(object.object, Building::StaticTypeInfo()));
    const std::string variant = building != nullptr ? building->GetProductionTemplateVariant() : "nothing";
    const std::vector<std::string> nameParts = Engine::Utils::Split(object.object->GetName(), '_');
    if (variant == "nothing" || variant.empty() || object.templateName.empty() ||
        object.templateName == "Tavern" || nameParts.empty() || nameParts[0] != "Built")
        return;
    const std::vector<std::string> parts = Engine::Utils::Split(variant, '/');
    if (parts.size() > 2) {
        level.report.Refuse(object.name,
                            "ProductionTemplateVariant \"" + variant + "\" has more than two parts");
        return;
    }
    const std::string reference = parts.size() == 1 ? TemplateReference(object.templateName, parts[0])
                                                    : TemplateReference(parts[0], parts[1]);
    std::unique_ptr<Engine::Actor> product =
        level.LoadTemplate(reference, object.name, "ProductionTemplateVariant");
    if (product != nullptr && !mflect::object_cast(product.get(), GridObject::StaticTypeInfo()))
        level.report.Refuse(object.name,
                            "ProductionTemplateVariant \"" + variant + "\" names no grid object");
}

void CheckObject(const LevelObject& object, CheckedLevel& level) {
    if (object.object == nullptr) return;
    const std::string action = object.object->GetUnitAction();
    if (FindUnitAction(action) < 0)
        level.report.Refuse(object.name, "UnitAction \"" + action + "\" is no unit action");
    for (const char* part : {"Visual", "Resources"}) {
        if (object.object->FindChild(part, true) == nullptr)
            level.report.Warn(object.name, "\"" + object.object->GetName() + "\" has no \"" + part +
                                               "\" part: what needs it does nothing");
    }
    CheckProduct(object, level);
}

}  // namespace

void CheckKinds(CheckedLevel& level) {
    CheckCounts(level);
    CheckStartingStock(level);
    for (const std::vector<LevelObject>* list : {&level.objects, &level.variants}) {
        for (const LevelObject& object : *list) CheckObject(object, level);
    }
}

}  // namespace Game::LevelCheck
