#pragma once
// The options of every building place (an owner, known by its UniqueName): one level object,
// cost and variant per option, recorded at level loading. The box works out which options the
// level's building limits still allow and shows them on the owner through its big icons: one
// centred icon for one option, a left and a right icon for two.
#include <map>
#include <string>
#include <vector>

#include "src/engine/button.h"
#include "src/grid/game_resources.h"

namespace Game {

// What the box asks of the level screen.
class SlotLevelScreen {
public:
    virtual ~SlotLevelScreen() = default;
    // The level's remaining count of that building kind; 1 when the level sets none.
    virtual int GetBuildingsAmountLimit(const std::string& templateName) = 0;
    // The icon sequence of the building kind; -1 for an unknown kind.
    virtual int GetBuildingIconIndex(const std::string& templateName) = 0;
};

class SlotChooseBox : public Engine::TransformActor {
public:
    static constexpr float kMinRecordWidth = 119.0f;
    static constexpr float kRecordHeight = 84.0f;

    // The options of one owner; an empty entry has every field zero or empty.
    struct SlotEntry {
        float width = 0.0f;
        float height = 0.0f;
        GridObject* owner = nullptr;
        Engine::TransformActor* root = nullptr;
        std::vector<GridObject*> elements;
        std::vector<GameResources> costs;
        std::vector<std::string> variants;
    };

    SlotChooseBox();

    // Records one option of the owner: its record (prices and products map resource codes to
    // amounts, as GameResourcesToMap makes them) under the owner's record root, framed by the
    // sprite.
    void AddSlotRecord(GridObject* owner, GridObject* element, const GameResources* cost, bool affordable,
                       const std::string& variant, const std::string& frameSprite,
                       const std::map<int, int>& prices, const std::map<int, int>& products);
    // The record root stays in the box.
    void RemoveEntry(const std::string& owner);
    // Adds an empty entry for a name without one.
    SlotEntry GetEntry(const std::string& owner);
    // An empty entry for a name without one; nothing is added.
    SlotEntry FindEntry(const std::string& owner) const;
    // Nothing for a name without entry.
    void SetEntry(const std::string& owner, const SlotEntry& entry);

    // Fatal for a name without entry. An index outside the owner's options is logged and
    // answers null, or all counts 0.
    GridObject* GetSlotElement(const std::string& owner, int index) const;
    GameResources GetSlotCost(const std::string& owner, int index) const;
    GridObject* GetOwner(const std::string& owner) const;
    void SetOwner(const std::string& owner, GridObject* object);

    // Rebuilds the allowed options of every owner and its big icons; the building kind that
    // changed does not alter the result.
    void UpdateBigIcons(SlotLevelScreen* level, const std::string& buildingKind);
    // Hides the cancel button and the owner's records; fatal for a name without entry.
    void Close(const std::string& owner);
    // No record is ever open, so there is nothing to bring up to date.
    void Refresh(SlotLevelScreen* level);
    void OnCancelClicked();

    const std::map<std::string, std::vector<std::string>>& GetAllowedVariants() const {
        return allowedVariants;
    }
    Engine::Button* GetCancelButton() const { return cancelButton; }

private:
    std::map<std::string, SlotEntry>::const_iterator FindOrDie(const std::string& owner) const;
    // The option's record, inserted into the root; widens the width to cover it.
    void AddRecord(Engine::TransformActor* root, const std::string& ownerName, int index, GridObject* element,
                   bool affordable, const std::map<int, int>& prices, const std::map<int, int>& products,
                   float& width);

    std::map<std::string, SlotEntry> slotElements;
    Engine::Button* cancelButton = nullptr;
    std::string currentOwner;
    int lineCount = 0;
    std::map<std::string, std::vector<std::string>> allowedVariants;
};

}  // namespace Game
