// The hover tooltip of a map object: what it is, what it costs and gives, and the verdict on
// an order on it, shown as rows, as the object's selection frame and as the cursor; and
// whether the demolition mode may blow the object up.
#include <string>

#include "engine/core/log/crash_report.h"
#include "src/engine/localize.h"
#include "src/engine/progress_bar.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/level/game_screen.h"
#include "src/level/hover/hover_rows.h"
#include "src/level/hud/hud.h"
#include "src/shell/cursors.h"
#include "src/shell/map_screen.h"
#include "src/widgets/tooltip.h"

namespace {

// Builds the tooltip of hovered_ and judges an order on it. OnHoverEnter empties the shared
// hoverTooltip_, tests the reach with TestBalloonNeed, then has AddDescriptionRows, AddOrderRows
// and ShowVerdict work on the tooltip in that order. ShowVerdict follows the other two because it
// may throw their rows away, and the style it leaves picks the selection frame. In demolition mode
// the work ends earlier, with a refund tooltip at most and a bomb cursor chosen by CanDemolish.
// OnHoverLeave is the counterpart and needs hovered_ still set.
bool IsOneOf(const std::string& kind, std::initializer_list<const char*> kinds) {
    for (const char* each : kinds)
        if (kind == each) return true;
    return false;
}

// The kinds whose own panel shows their work, so the tooltip shows no count-down.
bool ShowsNoCountDown(const std::string& kind) {
    return IsOneOf(kind, {"ShoemakerHouse", "BagHouse", "Workshop", "Blacksmith"});
}

// A timeout of zero means there is nothing to count, and a paused one is treated the same, so
// neither gets a bar.
bool CountsDown(const Game::GridObject& object) {
    return object.InternalTimeout != 0.0f && !object.timeoutPaused_;
}

// A count of workers, "1 worker" or "3 workers".
void AddWorkerCount(Game::Tooltip& tooltip, int count) {
    tooltip.AddText(std::to_string(count) + " " + Localize(count == 1 ? "WORKER" : "WORKERS"),
                    Engine::Color::FromArgb(hover::kText));
}

// A row break, then the object's count-down as a bar.
void AddCountDown(Game::Tooltip& tooltip, const Game::GridObject& object) {
    auto* bar = new Engine::ProgressBar;
    bar->duration_ = object.InternalTimeout;
    // The bar takes over the time already run: a timeout of 20 with 5 elapsed does not start again
    // from zero when the tooltip opens midway.
    bar->elapsed_ = object.timeoutElapsed_;
    bar->SetWidth(64.0f);
    bar->GetSize() = {64.0f, 20.0f};
    tooltip.AddRowBreak();
    tooltip.AddProgressBar(bar);
}

std::string FirstNamePart(const Game::GridObject& object) {
    const std::string name = object.GetName();
    // "NotBuilt_2" gives "NotBuilt". Without an underscore find returns npos and the whole name is
    // kept.
    return name.substr(0, name.find('_'));
}

// The selection frame that goes with a tooltip style.
int FrameOfStyle(int style) {
    // Styles 0 and 1 have frames of their own; 2 and 3 share frame 2.
    return style < 2 ? style : 2;
}

}  // namespace

// RefreshHover calls this again for an object that is already hovered, so everything is rebuilt
// from an empty tooltip. An object that is not Hoverable is left alone here and in OnHoverLeave
// alike.
void GameScreen::OnHoverEnter() {
    if (hovered_ == nullptr || !hovered_->Hoverable) return;
    Game::Tooltip& tooltip = *hoverTooltip_;
    // Hidden first, so that the rows of the previous object do not show while the new ones are
    // gathered; it stays hidden unless a FadeIn below is reached.
    tooltip.SetVisible(false);
    tooltip.Clear();
    auto* building = mflect::object_as<Game::Building>(hovered_);
    const std::string kind = hovered_->TemplateName;
    if (demolitionMode_) {
        hoverCanDemolish_ = CanDemolish(hovered_);
        // Both maps are looked up by template name and unique name joined without a separator.
        const std::string key = kind + hovered_->UniqueName;
        const auto info = buildingInfos_.find(key);
        const auto flags = buildingIconFlags_.find(key);
        // The refund shows only if both records exist and the flags contain the bit of value 2:
        // flags 3 and 6 pass, 5 does not. hoverCanDemolish_ does not depend on this, so the cursor
        // may allow what has no tooltip.
        if (hoverCanDemolish_ && building != nullptr && info != buildingInfos_.end() &&
            flags != buildingIconFlags_.end() && (flags->second & 2) != 0) {
            tooltip.SetTitle(Localize(hovered_->Caption));
            tooltip.SetStyle(2);
            hover::AddKey(tooltip, "TIPS_BUILD_DEMOLISH_GIVE");
            info->second.refund.AddToTooltip(&tooltip, Engine::Color::FromArgb(hover::kResources));
            tooltip.PlaceNear(hovered_);
            tooltip.FadeIn();
        }
    }
    // The hint has done its work once the pointer reaches its target; clearing birdTarget_ keeps
    // later hovers of the same object from coming here again.
    if (hintTooltip_ != nullptr && hintTooltip_->IsVisible() && hovered_ == birdTarget_) {
        hintTooltip_->FadeOut();
        birdTarget_ = nullptr;
    }
    // Stays false for anything that is not a building. The cast keeps an unsigned Level from being
    // compared with a signed limit.
    const bool belowLimit =
        building != nullptr && static_cast<int>(building->Level) < GetBuildingLevelLimit(kind);
    // Runs before the demolition return, so needsBalloon_ is brought up to date for the new object
    // in that mode too.
    const bool fromBalloon = TestBalloonNeed(false);
    if (demolitionMode_) {
        Game::SetCursor(hoverCanDemolish_ ? Game::CursorBomb : Game::CursorBombRed);
        // Leaves before the object's own OnHoverEnter; OnHoverLeave skips its counterpart in
        // demolition mode as well.
        return;
    }

    // Only a starting value: every way out of ShowVerdict sets the style anew.
    tooltip.SetStyle(2);
    tooltip.Clear();
    // Kept in a local because the title is set a second time at the end, after ShowVerdict may
    // have cleared the tooltip.
    const std::string title = Localize(hovered_->Caption);
    tooltip.SetTitle(title);
    const Game::GameResources price = hovered_->GetResources("Requires");
    const Game::GameResources produces = hovered_->GetResources("Produces");
    const Game::GameResources willGive = hovered_->GetResources("WillGive");
    AddDescriptionRows(building);
    const bool legate = kind == "Legate_Idle";
    // The length test asks for at least one character after the six of "Secret", so the bare word
    // does not count.
    const bool secret = hovered_->Selectable && kind.size() >= 7 && kind.starts_with("Secret");
    AddOrderRows(building, price, produces, willGive);
    if (kind == "Bonus") {
        static const std::pair<const char*, const char*> kBonuses[] = {{"Boots", "TOOLTIP_BONUS_BOOTS"},
                                                                       {"Axe", "TOOLTIP_BONUS_AXE"},
                                                                       {"Hammer", "TOOLTIP_BONUS_HAMMER"},
                                                                       {"Clock", "TOOLTIP_BONUS_CLOCK"},
                                                                       {"Bag", "TOOLTIP_BONUS_BAG"}};
        for (const auto& [name, key] : kBonuses)
            if (hovered_->GetName() == name) hover::AddKey(tooltip, key);
    }
    // Has to come before the refund and replacement rows: its over-limit and altar cases clear the
    // tooltip and would take those rows with them.
    ShowVerdict(building, belowLimit, fromBalloon, secret);
    // Judged by two different names: the template name rules out the three fixed kinds, GetName
    // the buildings still in a "Building" or "NotBuilt" state.
    if (building != nullptr && !IsOneOf(kind, {"Camp", "Storehouse", "Boatstation_baloon"}) &&
        !building->GetName().starts_with("Building") && !building->GetName().starts_with("NotBuilt")) {
        tooltip.AddRowBreak();
        tooltip.AddText(Localize("TIPS_BUILD_DEMOLISH_INFO") + "  ", Engine::Color::FromArgb(hover::kText));
        building->RefundResources.AddToTooltip(&tooltip, Engine::Color::FromArgb(hover::kResources));
    }
    if (building != nullptr && building->IsAHouseKind && !IsOneOf(kind, {"Camp", "Storehouse"})) {
        // A house that no slot recorded has an empty variant list, which reads as one nameless
        // record, and a trailing comma adds another: neither names a building to offer.
        for (const SlotVariant& variant : ParseVariants(GetSlotVariants(hovered_->UniqueName))) {
            // Besides nameless records, the building's own kind and kinds with an amount limit of
            // 0 are no replacement to offer.
            if (variant.name.empty() || variant.name == kind || GetBuildingsAmountLimit(variant.name) == 0)
                continue;
            hover::AddKeyRow(tooltip, "TOOLTIP_BUILDING_REPLACEMENT_VARIANT");
            hover::AddKeyRow(tooltip, variant.name);
        }
    }
    // A legate gets its tooltip even without rows, on the empty background; for any other object
    // no rows means the tooltip stays hidden.
    if (!tooltip.GetItems().empty() || legate) {
        // The final style decides the frame of a selectable object and overrides the one
        // ShowVerdict chose. A building at its highest level comes here with style 3 and so gets
        // frame 2, though ShowVerdict set none.
        if (hovered_->Selectable) hovered_->SetSelectionFrame(FrameOfStyle(tooltip.GetStyle()));
        tooltip.SetBackgroundKind(legate ? Game::Tooltip::kEmptyBackground : 0);
        tooltip.SetStyle(tooltip.GetStyle());
        tooltip.SetTitle(title);
        tooltip.FadeIn();
        tooltip.PlaceNear(hovered_);
    }
    // Called whether or not a tooltip was shown, to match the call in OnHoverLeave.
    hovered_->OnHoverEnter();
}

// Objects other than buildings get one row at most. A building gets the damage note first if it is
// no house kind, and the texts that depend on its kind only from level 1 on.
void GameScreen::AddDescriptionRows(Game::Building* building) {
    Game::Tooltip& tooltip = *hoverTooltip_;
    const std::string kind = hovered_->TemplateName;
    if (building == nullptr) {
        auto* obstacle = mflect::object_as<Game::Obstacle>(hovered_);
        if (obstacle != nullptr && obstacle->GetIsRoadElement()) {
            hover::AddKeyRow(tooltip, "ROAD_ELEMENT_SUFFIX");
        } else if (kind == "Fog_altar") {
            hover::AddKey(tooltip, "INFO_TOOLTIP_ALTAR_FOG");
        } else if (kind == "Mana_altar" && (!hovered_->HasState("ACTIVE") || hud_->HasVisibleBonus())) {
            // An ACTIVE altar with no visible bonus is left out, since ShowVerdict has a text of
            // its own for exactly that case.
            hover::AddKey(tooltip, "INFO_TOOLTIP_ALTAR_MANA");
        } else if (kind == "Water_altar") {
            hover::AddKey(tooltip, "INFO_TOOLTIP_ALTAR_LAKE");
        } else if (kind == "Bonus_altar") {
            hover::AddKey(tooltip, "INFO_TOOLTIP_ALTAR_BONUS");
        }
        return;
    }
    if (!building->IsAHouseKind) {
        hover::AddKeyRow(tooltip, "TOOLTIP_DAMAGED");
        tooltip.AddRowBreak();
        tooltip.AddText(" ", Engine::Color::FromArgb(hover::kText));
    }
    const unsigned level = building->Level;
    // Level 0 ends here, so the code below can rely on a level of at least 1, as the worker count
    // of the camp does.
    if (level == 0) {
        if (building->GetName().find("NotBuilt") == std::string::npos) {
            tooltip.SetStyle(3);
            hover::AddKey(tooltip, "TOOLTIP_BUILDING");
        }
        return;
    }
    static const std::pair<const char*, const char*> kInformation[] = {
        {"Tavern", "INFO_TOOLTIP_TAVERN"},
        {"Boatstation_baloon", "INFO_TOOLTIP_BOATSTATION_BALOON"},
        {"Boatstation", "INFO_TOOLTIP_BOATSTATION"},
        {"ShoemakerHouse", "INFO_TOOLTIP_SHOEMAKER"},
        {"Workshop", "INFO_TOOLTIP_WORKSHOP"},
        {"Blacksmith", "INFO_TOOLTIP_BLACKSMITH"}};
    for (const auto& [name, key] : kInformation)
        if (kind == name) hover::AddKey(tooltip, key);
    if (kind == "Camp") {
        // The camp's level is its number of workers: level 3 reads as "3 workers".
        AddWorkerCount(tooltip, static_cast<int>(level));
    } else if (kind == "Storehouse") {
        const unsigned storeLevel = storehouse_ != nullptr ? storehouse_->Level : level;
        // The level is part of the text key, so level 2 looks up INFO_TOOLTIP_STOREHOUSE2 and each
        // level that can be reached needs its own entry.
        hover::AddKeyRow(tooltip, "INFO_TOOLTIP_STOREHOUSE" + std::to_string(storeLevel));
        // The workers that came home to it rest there: its faces and this count show them.
        if (hovered_ == storehouse_) {
            tooltip.AddRowBreak();
            AddWorkerCount(tooltip, storehouseFreeWorkers_);
        }
    } else if (kind == "BagHouse") {
        hover::AddKey(tooltip, "INFO_TOOLTIP_BAGHOUSE");
        tooltip.AddRowBreak();
    } else if (kind == "Market" && building->GetName() == "Built") {
        hover::AddResourceRow(tooltip, "TOOLTIP_MARKET_CHANGE", building->GetResources("Requires"));
        hover::AddResourceRow(tooltip, "TOOLTIP_MARKET_CHANGE_TO", building->GetResources("Produces"));
    }
}

// The branches exclude each other and their order matters: an unselectable object takes no order
// and shows no price, and secrets and keys are caught before the rows that would give their
// resources away.
void GameScreen::AddOrderRows(Game::Building* building, const Game::GameResources& price,
                              const Game::GameResources& produces, const Game::GameResources& willGive) {
    Game::Tooltip& tooltip = *hoverTooltip_;
    const std::string kind = hovered_->TemplateName;
    const bool market = kind == "Market";
    if (!hovered_->Selectable) {
        if (building == nullptr) return;
        if (produces.AnyNonZero() && !market) hover::AddResourceRow(tooltip, "TIPS_BUILD_GIVES", produces);
        if (!ShowsNoCountDown(kind) && kind != "Tavern" && CountsDown(*building)) {
            hover::AddKeyRow(tooltip, "TOOLTIP_PROGRESS");
            AddCountDown(tooltip, *building);
        }
        return;
    }
    if (kind.size() >= 7 && kind.starts_with("Secret")) {
        // The question mark stands in place of price and yield, which stay untold for a secret.
        tooltip.AddRowBreak();
        tooltip.AddText("?", Engine::Color::FromArgb(hover::kText));
    } else if (kind.size() >= 3 && kind.starts_with("Key")) {
        hover::AddKeyRow(tooltip, "TOOLTIP_KEY");
    } else if (building != nullptr && building->IsAHouseKind) {
        if (produces.AnyNonZero() && !market) hover::AddResourceRow(tooltip, "TIPS_BUILD_GIVES", produces);
        if (!ShowsNoCountDown(kind) && CountsDown(*building)) {
            tooltip.AddRowBreak();
            AddCountDown(tooltip, *building);
        }
        const int level = static_cast<int>(building->Level);
        const int unlocked = GetUnlockedBuildingLevel(kind);
        // With level 2 unlocked, a building of level 1 can be upgraded and one of level 2 cannot.
        // MapAllLevelsOpen allows one step more, so level 2 can and level 3 cannot. A market never
        // can.
        const bool upgradable = !market && (level < unlocked || (MapAllLevelsOpen && level < unlocked + 1));
        if (!upgradable) {
            // Without an upgrade on offer the price is labelled as a plain requirement, and the
            // rows on what the next level will give are skipped.
            if (price.AnyNonZero() && !market) hover::AddResourceRow(tooltip, "TIPS_REQUARE", price);
            return;
        }
        if (price.AnyNonZero())
            hover::AddResourceRow(tooltip, kind == "Tavern" ? "TIPS_REQUARE" : "TIPS_BUILD_UPGRADE_COST",
                                  price);
        // The key carries the present level, not the next: a camp of level 2 looks up
        // TIPS_CAMP2_WILL_GIVE.
        if (kind == "Camp" && camp_ != nullptr)
            hover::AddKeyRow(tooltip, "TIPS_CAMP" + std::to_string(camp_->Level) + "_WILL_GIVE");
        if (kind == "Storehouse" && storehouse_ != nullptr)
            hover::AddKeyRow(tooltip, "TIPS_STOREHOUSE" + std::to_string(storehouse_->Level) + "_WILL_GIVE");
        if (willGive.AnyNonZero()) hover::AddResourceRow(tooltip, "TIPS_BUILD_WILL_GIVE", willGive);
    } else {
        // Reached by objects that are no house kind, buildings or not. The market is left out
        // because AddDescriptionRows lists its exchange.
        if (price.AnyNonZero() && !market) {
            tooltip.AddRowBreak();
            if (building != nullptr && building->IsSettlementPart) {
                hover::AddKey(tooltip, "SETTLEMENT_PART");
                tooltip.AddRowBreak();
            }
            hover::AddKey(tooltip, building != nullptr ? "TIPS_BUILD_BUILDING" : "TIPS_REQUARE");
            price.AddToTooltip(&tooltip, Engine::Color::FromArgb(hover::kResources));
        }
        if (produces.AnyNonZero() && !market)
            hover::AddResourceRow(tooltip, kind == "Tavern" ? "TIPS_REQUARE" : "TIPS_BUILD_GIVES", produces);
    }
}

// The first case that applies decides, so the order is a ranking: no way there, too few resources,
// store full, no free worker, then the special kinds, the highest level and at last consent. A
// case moved up would hide the reasons now given before it.
void GameScreen::ShowVerdict(Game::Building* building, bool belowLimit, bool fromBalloon, bool secret) {
    Game::Tooltip& tooltip = *hoverTooltip_;
    Game::GridObject& object = *hovered_;
    const std::string kind = object.TemplateName;
    // A negative frame leaves the selection frame as it is and changes the style alone.
    const auto verdict = [&](int frame, int style) {
        if (frame >= 0) object.SetSelectionFrame(frame);
        tooltip.SetStyle(style);
    };
    const int freeWorkers = GetFreeWorkerCount();
    // A balloon lifts this refusal only if no worker is free or workerAvailability_ lies outside 1
    // to 3. With a balloon, no path and 0 free workers the test is passed, and the free-worker
    // case below gives the verdict for a selectable object.
    if (path_.empty() &&
        (!fromBalloon || (freeWorkers != 0 && workerAvailability_ >= 1 && workerAvailability_ <= 3))) {
        verdict(0, 0);
        return;
    }
    // A building at its limit has nothing left to buy, so its price is not held against the stock;
    // the tavern and the market are asked at any level.
    if ((building == nullptr || belowLimit || kind == "Tavern" || kind == "Market") &&
        !CanAffordRequires(&object) && object.Selectable) {
        // A price of 10 Wood and 5 Food against a stock of 4 Wood and 8 Food shows 6 Wood missing
        // and no Food.
        hover::AddShortageRow(tooltip, object.GetResources("Requires"), grid_->LevelSettings.Resources);
        verdict(0, 0);
        return;
    }
    // Among buildings only the market can be refused for a full store. Of the rest, obstacles, the
    // "KitBag" and objects whose unique name starts with a lower-case "secret" are exempt.
    const bool overLimitException =
        building != nullptr ? kind != "Market"
                            : mflect::object_as<Game::Obstacle>(&object) != nullptr ||
                                  object.GetName() == "KitBag" || object.UniqueName.starts_with("secret");
    if (ProducesFullResource(&object) && !overLimitException) {
        tooltip.SetStyle(0);
        // The refusal replaces the rows gathered so far instead of following them.
        tooltip.Clear();
        hover::AddKey(tooltip, "TOOLTIP_OPERATION_IS_IMPOSSIBLE");
        hover::AddKeyRow(tooltip, "TOOLTIP_IS_OVERLIMIT");
        return;
    }
    // Style 1 sets this case apart from the refusals of style 0. The tavern can be used without a
    // free worker, except while the first part of its name is "NotBuilt".
    if (freeWorkers == 0 && object.Selectable &&
        (&object != tavern_ || FirstNamePart(object) == "NotBuilt")) {
        verdict(1, 1);
        return;
    }
    if (kind.size() >= 5 && kind.ends_with("Door")) {
        tooltip.AddRowBreak();
        // One key in hand is enough to turn the refusal, frame and style 0, into consent, frame
        // and style 2.
        const bool key = keysHeld_ > 0;
        hover::AddKey(tooltip, key ? "TOOLTIP_KEY_IS_UNSING" : "TOOLTIP_KEY_NOT_FOUND");
        verdict(key ? 2 : 0, key ? 2 : 0);
        return;
    }
    if (kind == "Mana_altar" && object.HasState("ACTIVE") && !hud_->HasVisibleBonus()) {
        tooltip.Clear();
        hover::AddKey(tooltip, "TOOLTIP_NO_BONUS_BUILDING");
        verdict(0, 0);
        return;
    }
    if (building != nullptr && kind != "Market" && kind != "Tavern") {
        const int level = static_cast<int>(building->Level);
        const int unlocked = GetUnlockedBuildingLevel(kind);
        const auto pastLimit = upgradedPastLimit_.find(kind);
        // With 2 levels unlocked the highest is level 2, and for house kinds only. Under
        // MapAllLevelsOpen it is level 3 or above, and the kind must also be marked in
        // upgradedPastLimit_.
        const bool highest = MapAllLevelsOpen ? pastLimit != upgradedPastLimit_.end() && pastLimit->second &&
                                                    level >= unlocked + 1
                                              : building->IsAHouseKind && level == unlocked;
        if (highest) {
            verdict(-1, 3);
            return;
        }
    }
    verdict(2, secret ? 3 : 2);
}

// Callers reset hovered_ only after this call, as it reads the object through it. In demolition
// mode the red bomb cursor comes back instead of the normal one.
void GameScreen::OnHoverLeave() {
    if (hovered_ == nullptr || !hovered_->Hoverable) return;
    if (demolitionMode_) {
        Game::SetCursor(Game::CursorBombRed);
        hoverCanDemolish_ = false;
        return;
    }
    Game::SetCursor(Game::CursorMain4);
    hoverTooltip_->FadeOut();
    hovered_->OnHoverLeave();
}

// The pointer must not be null, though it need not be a building: other objects are refused. Kinds
// with a rule of their own are settled first, and the refund decides for the rest.
bool GameScreen::CanDemolish(Game::GridObject* pObject) {
    QZ_ASSERT(pObject != nullptr);
    auto* building = mflect::object_as<Game::Building>(pObject);
    if (building == nullptr) return false;
    const std::string kind = building->TemplateName;
    if (IsOneOf(kind, {"Boatstation_baloon", "Camp", "Storehouse"})) return false;
    // A ready tavern is not accepted yet; it goes on to the refund test like an ordinary building.
    if (kind == "Tavern" && tavernReady_ == 0) return false;
    if (kind == "Boatstation") {
        // A station whose name is too short to carry a boat number has no boat.
        if (building->UniqueName.size() < 5) return false;
        // What follows the first four characters is the boat number: a name ending in "3" as its
        // fifth character looks for "boat_30". The boat alone decides here, without the refund: it
        // must exist, be visible and have no linked unit.
        Game::GridObject* boat = FindBoat("boat_" + building->UniqueName.substr(4) + "0");
        return boat != nullptr && boat->IsVisible() && boat->GetLinkedUnit() == nullptr;
    }
    // A building that would give nothing back cannot be demolished.
    return building->RefundResources.AnyNonZero();
}
