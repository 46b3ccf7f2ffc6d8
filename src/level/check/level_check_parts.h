#pragma once
// The pieces of the level check (level_check.cpp runs them in order) and what they share: the
// objects the level's setup would make, each from its placeholder as the setup makes it.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/data/level_settings.h"
#include "src/engine/actor.h"
#include "src/level/check/level_check.h"
#include "src/level/game_screen.h"

namespace Game {

class Grid;
class GridObject;

namespace LevelCheck {

struct LevelObject {
    // The placeholder's Name, which becomes the object's UniqueName; findings name it.
    std::string name;
    // From the placeholder's reference; "" for an object stored in the level file itself.
    std::string templateName;
    // The object made from the template, or the resolved copy of an object stored in the level.
    std::unique_ptr<Engine::Actor> owned;
    Engine::Actor* actor = nullptr;
    // The actor as a grid object; null for any other actor.
    GridObject* object = nullptr;
};

struct CheckedLevel {
    LevelCheckReport report;
    LevelSettings settings;
    // In the grid's child order.
    std::vector<LevelObject> objects;
    // The forms the objects turn into (TransformTo chains), named after the placed object.
    std::vector<LevelObject> variants;
    // Every template file the check loaded from, for the texts of its document.
    std::set<std::string> templateFiles;

    // The tree a template reference names, through the prototype cache; a reference that does
    // not load, or names nothing, is refused as what (such as "TransformTo") for where, and so
    // is an empty one (TemplateReference refused it).
    std::unique_ptr<Engine::Actor> LoadTemplate(const std::string& reference, const std::string& where,
                                                const std::string& what);
};

// Food to bombs, wide enough for sums and differences of any counts a file gives.
using WideCounts = std::array<int64_t, 5>;
WideCounts Wide(const GameResources& r);
// "(food/wood/stones/money/bombs)".
std::string ListedCounts(const WideCounts& counts);

// "res/json/Levels/templates/" + name + ".json>" + child; "" for a name that would lead
// outside the folder (Game::TemplatePath).
std::string TemplateReference(const std::string& templateName, const std::string& child);

// The kind the level screen casts the new form of a placed camp, storehouse or tavern to; no
// test for any other object.
struct KeptKind {
    const char* name = nullptr;
    bool (*test)(const GridObject*) = nullptr;
};
KeptKind KindToKeep(const LevelObject& placed);

// Reads the placeholders into objects: each reference's form and tree, and the stored objects'
// own references.
void ReadPlaceholders(Grid& grid, CheckedLevel& level);
// Follows every TransformTo chain into variants; plot obstacles and kinds that must be kept.
void CheckTransformations(CheckedLevel& level);
// Camps, taverns, mails; unit actions, required parts and products of every object and variant.
void CheckKinds(CheckedLevel& level);
// The starting stock, the market's terms and the objects' resource records within the counts
// the economy can add and subtract.
void CheckResourceCounts(CheckedLevel& level);
// Building slots and their variants, markets and boat stations.
void CheckSlots(CheckedLevel& level);
// The child k of a slot variant "Kind:k", which the slot shows (child k - 2 is its price); 0
// when k is no number.
int OfferedChild(const GameScreen::SlotVariant& variant);
// Bypass-road chains and balloon routes.
void CheckRoutes(CheckedLevel& level);
// Delay captions and stored objects without a template name.
void CheckObjectTexts(CheckedLevel& level);
// Object scripts that the run time would skip, and replacements of a kept kind by another.
void CheckScripts(CheckedLevel& level);
// More objects than the grid has cells; positions, footprint cells off the grid, the camp on
// the grid, names and camps given twice.
void CheckPlaces(CheckedLevel& level);
// Sprite ids the resource manifest lacks, in every object's tree.
void CheckSpriteIds(CheckedLevel& level);
// The ambient sound, the times, the building restrictions, the weather and the tasks with their
// targets and the pictures of their texts.
void CheckSettings(CheckedLevel& level);
// Stock and costs in the resources whose counts the HUD of the level (counted from 1) leaves out.
void CheckHiddenResources(CheckedLevel& level, int hudLevel);
// The templates the level screen loads whatever the level holds (workers, comets, bird, fireworks,
// bombs, craters, resource drops).
void CheckScreenTemplates(CheckedLevel& level);
// Layer texts and cell lists as the document writes them (where names the file for a template).
void CheckDocumentTexts(const std::string& text, const std::string& where, bool isLevel,
                        LevelCheckReport& report);

}  // namespace LevelCheck
}  // namespace Game
