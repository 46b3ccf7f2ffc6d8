// The hover of a building slot: the option whose click zone is under the pointer, its
// tooltip (the building it would place, its price and yield, the verdict) and the slot's big
// icons in their hover state; leaving the slot sets them idle again.
#include <charconv>
#include <optional>

#include "engine/core/log/log.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building_slot.h"
#include "src/level/game_screen.h"
#include "src/level/hover/hover_rows.h"
#include "src/shell/cursors.h"
#include "src/widgets/tooltip.h"

namespace {

// The child number of a variant's param; none for a text that is no decimal number.
std::optional<int> VariantNumber(const GameScreen::SlotVariant& variant) {
    int number = 0;
    const char* end = variant.param.data() + variant.param.size();
    // The parse accepts a minus sign but no leading blank or plus, and a value beyond int comes
    // back as an error. Comparing stop with end turns down a text such as "3a", whose parse ends
    // at the letter.
    const auto [stop, error] = std::from_chars(variant.param.data(), end, number);
    if (variant.param.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// The slot's variants, or none with a log line when a script left it without a usable one:
// such a slot offers no option.
std::vector<GameScreen::SlotVariant> UsableVariants(const Game::GridObject& slot) {
    const auto* buildingSlot = mflect::object_as<const Game::BuildingSlot>(&slot);
    const std::string text = buildingSlot != nullptr ? buildingSlot->VariantsOfBuilding : std::string();
    std::vector<GameScreen::SlotVariant> variants = GameScreen::ParseVariants(text);
    bool usable = !variants.empty();
    // One unreadable param discards the whole list, not just its own variant. OnSlotHoverEnter
    // relies on this when it dereferences VariantNumber without a check.
    for (const GameScreen::SlotVariant& variant : variants)
        usable = usable && VariantNumber(variant).has_value();
    if (usable) return variants;
    logPrintf("GameScreen: the slot \"%s\" offers no usable building (\"%s\")", slot.UniqueName.c_str(),
              text.c_str());
    return {};
}

// What a slot offers now: its variants, how many of them the level still allows (with the
// index of the single one), the kinds the chooser lists for it (null without entry) and how
// many of them it shows.
struct SlotOffer {
    std::vector<GameScreen::SlotVariant> variants;
    int allowed = 0;
    // Meaningful when allowed is 1: it stays -1 with none and holds the last allowed index with
    // several.
    int single = -1;
    // Points into the map of slotChooseBox_, so an offer must not outlive a change to that map;
    // both hover handlers keep theirs in a local.
    const std::vector<std::string>* listed = nullptr;
    int shown = 0;
};

SlotOffer OfferOf(GameScreen& screen, const Game::GridObject& slot) {
    SlotOffer offer;
    offer.variants = UsableVariants(slot);
    offer.allowed = screen.CountAllowedVariants(offer.variants, offer.single);
    const auto& allowed = screen.slotChooseBox_->GetAllowedVariants();
    const auto entry = allowed.find(slot.UniqueName);
    if (entry != allowed.end()) offer.listed = &entry->second;
    // The chooser's list wins over the level's limits when it has an entry. With two allowed
    // variants and one listed kind, shown is 1.
    offer.shown = offer.listed != nullptr ? static_cast<int>(offer.listed->size()) : offer.allowed;
    return offer;
}

// The icon number of an option: 1 for the single centred one, 0 left and 2 right.
int IconOf(int index, int count) {
    return count == 1 ? 1 : (index == 0 ? 0 : 2);
}

bool ZoneHit(Game::GridObject& slot, const char* zone, const Deku2D::Vector2& position) {
    Engine::Actor* actor = slot.FindChild(zone, false);
    return actor != nullptr && actor->HitTest(position);
}

}  // namespace

// A limit of 0 excludes a variant; any other value, negative ones included, counts as allowed.
// Since single is overwritten on each allowed variant, it is the sole index when the result is 1:
// limits 0 and 3 give 1 with single 1. It is left untouched when nothing is allowed.
int GameScreen::CountAllowedVariants(const std::vector<SlotVariant>& variants, int& single) {
    int allowed = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        if (GetBuildingsAmountLimit(variants[i].name) == 0) continue;
        ++allowed;
        single = static_cast<int>(i);
    }
    return allowed;
}

// Two options use the icons 0 and 2, so option 0 names the idle state of icon 2 and option 1 that
// of icon 0. The empty result tells SelectSlotOption to append nothing.
std::string GameScreen::GetOtherIconIdleState(int index, int count) {
    if (count != 2) return "";
    return index == 0 ? "ICON_BIG_IDLE2" : "ICON_BIG_IDLE0";
}

// Works out the offer afresh, then maps the pointer's zone to an option: the centre zone for a
// single option, left or right for two. A slot with three or more variants fits neither branch and
// selects nothing.
void GameScreen::OnSlotHoverEnter(Game::GridObject* slot, const Deku2D::Vector2& position) {
    const SlotOffer offer = OfferOf(*this, *slot);
    if (offer.allowed == 0) return;
    const std::vector<SlotVariant>& variants = offer.variants;
    const int n = static_cast<int>(variants.size());
    const auto choose = [&](int variant, int option, int count) {
        // Set before SelectSlotOption, which dereferences hovered_. chosenVariant_ is the param
        // minus 2 as text, so a param of "3" becomes "1".
        hovered_ = slot;
        chosenVariant_ = std::to_string(*VariantNumber(variants[static_cast<size_t>(variant)]) - 2);
        SelectSlotOption(option, count);
    };
    const bool listed = offer.listed != nullptr;
    if (n == 1 || (n == 2 && listed && offer.shown == 1) || (n == 2 && !listed && offer.allowed == 1)) {
        int option = 0;
        // The option is the variant's index, not its place among those shown: when the second of
        // two variants is the one left, option is 1 while the count passed on is 1, which picks
        // the centred icon.
        if (n == 2) option = listed ? (variants[0].name == offer.listed->front() ? 0 : 1) : offer.single;
        if (ZoneHit(*slot, "Visual/Click_zone_center", position)) choose(option, option, 1);
    } else if (n == 2 && offer.shown == 2) {
        if (ZoneHit(*slot, "Visual/Click_zone_left", position))
            choose(0, 0, 2);
        else if (ZoneHit(*slot, "Visual/Click_zone_right", position))
            choose(1, 1, 2);
    }
}

void GameScreen::SelectSlotOption(int index, int count) {
    if (refusalShown_) return;
    if (demolitionMode_) {
        Game::SetCursor(Game::CursorBombRed);
        hoverCanDemolish_ = false;
        return;
    }
    Game::GridObject& slot = *hovered_;
    Game::Tooltip& tooltip = *hoverTooltip_;
    slotOptionUnderPointer_ = index;
    TestBalloonNeed(true);
    const std::string other = GetOtherIconIdleState(index, count);
    const int icon = IconOf(index, count);
    tooltip.SetStyle(2);
    tooltip.Clear();
    hover::AddKey(tooltip, "TOOLTIP_NOT_BUILT");
    tooltip.AddRowBreak();
    tooltip.AddText(" ", Engine::Color::FromArgb(hover::kText));

    Game::GridObject* element = slotChooseBox_->GetSlotElement(slot.UniqueName, index);
    const Game::GameResources cost = slotChooseBox_->GetSlotCost(slot.UniqueName, index);
    if (cost.AnyNonZero()) hover::AddResourceRow(tooltip, "TIPS_BUILD_BUILDING", cost);
    const std::string kind = element != nullptr ? element->TemplateName : std::string();
    if (element != nullptr && element->GetResources("Produces").AnyNonZero())
        hover::AddResourceRow(tooltip, "TIPS_BUILD_GIVES", element->GetResources("Produces"));
    if (kind == "Market") {
        hover::AddKeyRow(tooltip, "TOOLTIP_MARKET_EXCHANGE");
        tooltip.AddRowBreak();
        hover::AddKey(tooltip, GetMarketRequiresTooltipKey());
        tooltip.AddText(" " + Localize("TOOLTIP_MARKET_EXCHANGE_TO") + " ",
                        Engine::Color::FromArgb(hover::kText));
        hover::AddKey(tooltip, GetMarketProducesTooltipKey());
    } else {
        static const std::pair<const char*, const char*> kWillGive[] = {
            {"Workshop", "TIPS_WORKSHOP_WILL_GIVE"},        {"Boatstation_baloon", "TIPS_BALOON_WILL_GIVE"},
            {"Boatstation", "TIPS_BOATSTATION_WILL_GIVE"},  {"Tavern", "TIPS_TAVERN_WILL_GIVE"},
            {"ShoemakerHouse", "TIPS_SHOEMAKER_WILL_GIVE"}, {"Blacksmith", "TIPS_SMITH_WILL_GIVE"},
            {"BagHouse", "TIPS_BAGHOUSE_WILL_GIVE"},        {"Storehouse", "TIPS_STOREHOUSE_WILL_GIVE"}};
        for (const auto& [name, key] : kWillGive)
            if (kind == name) hover::AddKeyRow(tooltip, key);
    }

    // An icon already in its click state keeps it: no hover state is set over it, and
    // slotOptionAvailable_ is not updated either.
    const bool clicked = slot.HasState("ICON_BIG_CLICK" + std::to_string(icon));
    const auto verdict = [&](int frame, int style) {
        slot.SetSelectionFrame(frame);
        tooltip.SetStyle(style);
    };
    // The order of the tests decides which verdict shows. An empty path_ alone does not refuse; it
    // needs the balloon out of reach too, or a free worker together with workerAvailability_ from
    // 1 to 3. The tests for cost and for free workers apply to a selectable slot.
    if (path_.empty() && (!CanReachFromBalloon() || (GetFreeWorkerCount() != 0 && workerAvailability_ >= 1 &&
                                                     workerAvailability_ <= 3))) {
        verdict(0, 0);
    } else if (!CanAfford(cost) && slot.Selectable) {
        hover::AddShortageRow(tooltip, cost, grid_->LevelSettings.Resources);
        verdict(0, 0);
    } else if (GetFreeWorkers().size() + storehouseFreeWorkers_ + campFreeWorkers_ == 0 && slot.Selectable) {
        verdict(1, 1);
    } else {
        verdict(2, 2);
        // Of the four branches only this one publishes the option as available; the others leave
        // slotOptionAvailable_ as it was.
        if (!clicked) slotOptionAvailable_ = index;
    }
    // Both icons change in one call, their states joined by a bar: option 1 of 2 gives
    // "ICON_BIG_HOVER2|ICON_BIG_IDLE0", a single option just "ICON_BIG_HOVER1".
    if (!clicked)
        slot.SetState("ICON_BIG_HOVER" + std::to_string(icon) + (other.empty() ? "" : "|" + other), nullptr);
    tooltip.SetBackgroundKind(0);
    tooltip.SetTitle(element != nullptr ? Localize(element->Caption) : std::string());
    tooltip.FadeIn();
    tooltip.PlaceNear(&slot);
    slot.OnHoverEnter();
}

void GameScreen::OnSlotHoverLeave(Game::GridObject* slot) {
    ClearSlotChoice();
    const SlotOffer offer = OfferOf(*this, *slot);
    // With nothing allowed OnSlotHoverEnter selected nothing, so there is nothing to undo. The
    // smaller number picks the icons to set idle: two variants with one shown give 1, the centred
    // icon.
    if (offer.allowed != 0) ClearSlotOption(std::min(static_cast<int>(offer.variants.size()), offer.shown));
}

void GameScreen::ClearSlotOption(int count) {
    if (hovered_ == nullptr || !hovered_->Hoverable || demolitionMode_) return;
    refusalShown_ = false;
    Game::SetCursor(Game::CursorMain4);
    slotOptionAvailable_ = slotOptionUnderPointer_ = -1;
    hovered_->SetState(count == 2 ? "ICON_BIG_IDLE0|ICON_BIG_IDLE2" : "ICON_BIG_IDLE1", nullptr);
    hoverTooltip_->FadeOut();
    hovered_->OnHoverLeave();
}
