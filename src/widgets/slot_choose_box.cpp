/*
 * Keeps the building options of each owner in slotElements, keyed by the owner's unique name, and
 * builds the actors that show them. AddSlotRecord creates a root actor for an owner's first
 * option, hangs a record for every option under it and stretches a common frame as options are
 * added. Separately, UpdateBigIcons filters the stored options by the level's limits into
 * allowedVariants and sets the owners' icons and states from the result. Close and the getters of
 * single fields go through FindOrDie, so an entry must exist before they are used, while GetEntry,
 * FindEntry and SetEntry accept an unknown name.
 */
#include "src/widgets/slot_choose_box.h"

#include <algorithm>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/engine/localize.h"
#include "src/engine/nine_grid.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/sprite_actors.h"
#include "src/engine/utils/unique_name.h"

namespace Game {

namespace {

constexpr const char* kRecordFont = "10_tips";
constexpr const char* kIcons = "IMG_II_TIPS_ICONS";
constexpr float kRecordFrameWidth = 249.0f;
constexpr float kRecordFrameHeight = 42.0f;
constexpr float kOwnerFrameWidth = 74.0f;
constexpr float kOwnerFrameHeight = 77.0f;

Engine::TextActor* AddLine(Engine::Actor* record, const std::string& name, const std::string& text,
                           uint32_t colour) {
    auto* line = new Engine::TextActor;
    line->SetName(name);
    line->SetFont(kRecordFont);
    line->SetColor(Engine::Color::FromArgb(colour));
    // The callers pass text that is already translated, so the line must not translate it again.
    line->SetLocalize(false);
    line->SetText(text);
    record->InsertChild(line, 0);
    return line;
}

// One text and icon per resource, the first text led by the translated label; the row's width.
float AddResourceRow(Engine::Actor* record, const std::string& label, const std::string& iconName,
                     const std::map<int, int>& amounts) {
    float width = 0.0f;
    int i = 0;
    for (const auto& [code, amount] : amounts) {
        // Each later text starts with a bare space, so amounts 50 and 30 read as the label with
        // 50, an icon, then 30 and an icon. An empty map makes no label at all and a width of 0.
        const std::string text = (i == 0 ? Localize(label) : std::string()) + " " + std::to_string(amount);
        width += AddLine(record, label + std::to_string(i), text, 0xFF4C321F)->GetSize().x;
        Engine::SpriteActor* icon = Engine::Utils::CreateSpriteActor(kIcons, code);
        icon->SetName(iconName + std::to_string(i));
        record->InsertChild(icon, 0);
        width += icon->GetSize().x;
        ++i;
    }
    return width;
}

Engine::NineGrid* MakeFrame(const std::string& sprite, const std::string& name) {
    auto* frame = new Engine::NineGrid;
    frame->SetSpriteId(sprite);
    frame->SetName(name);
    frame->SetPivot({0.5f, 0.5f});
    return frame;
}

// Sets the sequence on the three big icons of one side that the owner has.
void SetIconSequence(GridObject& owner, const std::string& side, int sequence) {
    // For the side "left" these are Icon_big_left, Icon_big_click_left and Icon_big_hover_left;
    // one the owner lacks is skipped.
    for (const char* kind : {"", "click_", "hover_"}) {
        auto* icon =
            dynamic_cast<Engine::SpriteActor*>(owner.FindChild("Visual/Icon_big_" + (kind + side), true));
        if (icon != nullptr) icon->SetSequence(sequence);
    }
}

std::string IconState(const GridObject& owner, const std::string& side) {
    const Engine::Actor* icon = owner.FindChild("Visual/Icon_big_" + side, true);
    return icon != nullptr ? icon->GetAnimGroupId() : std::string();
}

}  // namespace

SlotChooseBox::SlotChooseBox() : cancelButton(new Engine::Button) {
    cancelButton->SetUniqueName("CancelButton");
    cancelButton->SetHitBox({{0.0f, 0.0f}, {1024.0f, 768.0f}});
    cancelButton->SetPivot({0.5f, 0.5f});
    cancelButton->SetPosition({0.0f, 0.0f});
    cancelButton->SetVisible(false);
    cancelButton->SetDebugDraw(false);
    cancelButton->onClick_ = [this](Engine::Button*) { OnCancelClicked(); };
    InsertChild(cancelButton, 0);
}

// The width comes in as the widest record so far and can only grow: a price row of 80 needs 70 +
// 80 = 150, above the minimum of 119. The background and the button's hit box both take that width
// plus 50, here 200, so they must be made after all texts and icons have been measured.
void SlotChooseBox::AddRecord(Engine::TransformActor* root, const std::string& ownerName, int index,
                              GridObject* element, bool affordable, const std::map<int, int>& prices,
                              const std::map<int, int>& products, float& width) {
    auto* record = new Engine::TransformActor;
    root->InsertChild(record, 0);
    width = std::max(width, 70.0f + AddResourceRow(record, "TIPS_BUILD_BUILDING", "PriceResIcon", prices));
    width = std::max(width, AddResourceRow(record, "TIPS_BUILD_WILL_GIVE", "ProdResIcon", products));
    Engine::TextActor* lowResources =
        AddLine(record, "LowRes", Localize("TOOLTIP_NOT_ENOUGH_RESOURCES"), 0xFFFF0000);
    // The line is made and measured even when hidden, so the width does not depend on whether the
    // option is affordable.
    lowResources->SetVisible(!affordable);
    width = std::max(width, lowResources->GetSize().x);
    width =
        std::max(width, AddLine(record, "Caption", Localize(element->GetCaption()), 0xFF000000)->GetSize().x);

    Engine::NineGrid* background = MakeFrame("IMG_II_BUILDING_SETTINGS_FRAME", "SlotRecBackground");
    // The cuts are fractions of the 249 x 42 frame: 70 and 200 across, 15 and 35 down. The corners
    // outside them keep their size when the width is scaled.
    background->SetCuts(70.0f / 249.0f, 5.0f / 14.0f, 200.0f / 249.0f, 5.0f / 6.0f);
    background->SetScale({(width + 50.0f) / kRecordFrameWidth, 1.0f});
    record->AddChild(background);

    auto* button = new Engine::Button;
    button->SetName(ownerName + std::to_string(index));
    const float halfWidth = (width + 50.0f) / 2.0f, halfHeight = kRecordFrameHeight / 2.0f;
    button->SetHitBox({{-halfWidth, -halfHeight}, {halfWidth, halfHeight}});
    button->SetDebugDraw(false);
    record->InsertChild(button, 0);
}

void SlotChooseBox::AddSlotRecord(GridObject* owner, GridObject* element, const GameResources* cost,
                                  bool affordable, const std::string& variant, const std::string& frameSprite,
                                  const std::map<int, int>& prices, const std::map<int, int>& products) {
    lineCount = 2;
    const std::string name = owner->GetUniqueName();
    const auto found = slotElements.find(name);
    // An entry without elements, such as GetEntry adds, counts as new: it gets its own root and is
    // overwritten whole below.
    const int n = found == slotElements.end() ? 0 : static_cast<int>(found->second.elements.size());
    float width = n > 0 ? std::max(kMinRecordWidth, found->second.width) : kMinRecordWidth;
    Engine::TransformActor* root = n > 0 ? found->second.root : new Engine::TransformActor;
    if (n == 0) {
        root->SetName(Engine::Utils::MakeUniqueButtonName());
        InsertChild(root, 0);
    }
    AddRecord(root, name, n, element, affordable, prices, products, width);

    const GameResources price = cost != nullptr ? *cost : GameResources();
    if (n == 0) {
        Engine::NineGrid* frame = MakeFrame(frameSprite, name);
        frame->SetCuts(18.0f / 37.0f, 7.0f / 11.0f, 19.0f / 37.0f, 51.0f / 77.0f);
        frame->SetFrame(3);
        frame->SetScale({(width + 100.0f) / kOwnerFrameWidth, (kRecordHeight + 20.0f) / kOwnerFrameHeight});
        root->AddChild(frame);
        // Here found may be the end iterator, so this branch has to return before found->second is
        // used.
        slotElements[name] = {width, kRecordHeight, owner, root, {element}, {price}, {variant}};
        return;
    }
    SlotEntry& entry = found->second;
    // The frame is found by the owner's name that MakeFrame gave it. The entry's height does not
    // yet include the new record: a second option gives 0 + 84 + 84 + 50 = 218, a scale of 218 /
    // 77, and a third 5 + 168 + 84 + 50 = 307.
    if (auto* frame = dynamic_cast<Engine::TransformActor*>(root->FindChild(name, false)))
        frame->SetScale({(width + 75.0f) / kOwnerFrameWidth,
                         ((n - 1) * 5.0f + entry.height + kRecordHeight + 50.0f) / kOwnerFrameHeight});
    // Elements, costs and variants grow together, so one index picks the same option in all three
    // and matches the number in the record button's name.
    entry.elements.push_back(element);
    entry.costs.push_back(price);
    entry.variants.push_back(variant);
    entry.width = width;
    entry.height += kRecordHeight;
}

void SlotChooseBox::RemoveEntry(const std::string& owner) {
    slotElements.erase(owner);
}

// The result is a copy: changes to it count only once SetEntry stores them. An entry added here
// has a null owner, and UpdateBigIcons passes over it.
SlotChooseBox::SlotEntry SlotChooseBox::GetEntry(const std::string& owner) {
    return slotElements[owner];
}

SlotChooseBox::SlotEntry SlotChooseBox::FindEntry(const std::string& owner) const {
    const auto found = slotElements.find(owner);
    return found == slotElements.end() ? SlotEntry() : found->second;
}

void SlotChooseBox::SetEntry(const std::string& owner, const SlotEntry& entry) {
    const auto found = slotElements.find(owner);
    if (found != slotElements.end()) found->second = entry;
}

std::map<std::string, SlotChooseBox::SlotEntry>::const_iterator SlotChooseBox::FindOrDie(
    const std::string& owner) const {
    const auto it = slotElements.find(owner);
    if (it == slotElements.end()) appAssertionFailed("it != slotElements.end()", __FILE__, __LINE__);
    return it;
}

GridObject* SlotChooseBox::GetSlotElement(const std::string& owner, int index) const {
    const std::vector<GridObject*>& elements = FindOrDie(owner)->second.elements;
    if (index < 0 || index >= static_cast<int>(elements.size())) {
        logPrintf("SlotChooseBox: \"%s\" has no option %d of %d", owner.c_str(), index,
                  static_cast<int>(elements.size()));
        return nullptr;
    }
    return elements[static_cast<size_t>(index)];
}

GameResources SlotChooseBox::GetSlotCost(const std::string& owner, int index) const {
    const std::vector<GameResources>& costs = FindOrDie(owner)->second.costs;
    if (index < 0 || index >= static_cast<int>(costs.size())) {
        logPrintf("SlotChooseBox: \"%s\" has no cost %d of %d", owner.c_str(), index,
                  static_cast<int>(costs.size()));
        return GameResources();
    }
    return costs[static_cast<size_t>(index)];
}

GridObject* SlotChooseBox::GetOwner(const std::string& owner) const {
    return FindOrDie(owner)->second.owner;
}

void SlotChooseBox::SetOwner(const std::string& owner, GridObject* object) {
    // Checked first because operator[] would quietly add an entry. A null object is accepted and
    // takes the owner out of UpdateBigIcons.
    FindOrDie(owner);
    slotElements[owner].owner = object;
}

// Three passes: collect what each owner may offer, drop limited kinds already bound to a single
// owner, then set the icons. With a limit of 1 on A and 2 on B, an owner offering only A and
// another offering A and B end as A and B, each with a centred icon. Choices that become single in
// the second pass are not collected again.
void SlotChooseBox::UpdateBigIcons(SlotLevelScreen* level, const std::string&) {
    allowedVariants.clear();
    std::vector<std::string> singleChoices;
    for (const auto& [name, entry] : slotElements) {
        if (entry.owner == nullptr) continue;
        // The list is made even if nothing gets into it, so an owner without allowed options still
        // has its state cleared in the last pass.
        std::vector<std::string>& allowed = allowedVariants[name];
        for (GridObject* element : entry.elements)
            if (level->GetBuildingsAmountLimit(element->GetTemplateName()) != 0)
                allowed.push_back(element->GetTemplateName());
        if (allowed.size() == 1 && level->GetBuildingsAmountLimit(allowed[0]) == 1)
            singleChoices.push_back(allowed[0]);
    }
    // A kind limited to one that is some owner's only choice is not offered beside others.
    for (const std::string& only : singleChoices) {
        for (auto& [name, allowed] : allowedVariants) {
            // An owner keeps its last option, whatever the other owners hold.
            if (allowed.size() < 2) continue;
            const auto match = allowed[0] == only   ? allowed.begin()
                               : allowed[1] == only ? allowed.begin() + 1
                                                    : allowed.end();
            if (match != allowed.end()) allowed.erase(match);
        }
    }
    for (const auto& [name, allowed] : allowedVariants) {
        GridObject& owner = *slotElements[name].owner;
        if (allowed.empty()) {
            owner.SetState("", nullptr);
        } else if (allowed.size() == 1) {
            SetIconSequence(owner, "center", level->GetBuildingIconIndex(allowed[0]));
            owner.SetState(IconState(owner, "center"), nullptr);
        } else if (allowed.size() == 2) {
            SetIconSequence(owner, "left", level->GetBuildingIconIndex(allowed[0]));
            SetIconSequence(owner, "right", level->GetBuildingIconIndex(allowed[1]));
            owner.SetState(IconState(owner, "left") + "|" + IconState(owner, "right"), nullptr);
        }
    }
}

void SlotChooseBox::Close(const std::string& owner) {
    // Read before currentOwner is emptied: OnCancelClicked passes currentOwner itself by
    // reference, so the name is gone after that assignment.
    Engine::TransformActor* root = FindOrDie(owner)->second.root;
    cancelButton->SetVisible(false);
    currentOwner = "";
    root->SetVisible(false);
}

void SlotChooseBox::Refresh(SlotLevelScreen*) {}

void SlotChooseBox::OnCancelClicked() {
    if (!currentOwner.empty()) Close(currentOwner);
}

}  // namespace Game
