// The click on the map, the player's or one the level gives in the player's stead: the
// cancelling of an order, the ordered refusals and the hand-over to the worker choice.
#include <algorithm>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/utils/sound_effect.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/level/workers/unit_task_kind.h"
#include "src/widgets/tooltip.h"

namespace {

const Engine::Color kTextColour = Engine::Color::FromArgb(0xFF3A1000);
const Engine::Color kMissingColour = Engine::Color::FromArgb(0xFF000000);

// Goes by the caption, which BlowUpBuilding sets on the bags it makes, and not by the object's
// name.
bool IsKitBag(const Game::GridObject& object) {
    return object.Caption == "KITBAG";
}

// The exceptions to the storage-limit refusal: only the market among the buildings is refused.
bool IgnoresStorageLimit(Game::GridObject& object, const Game::Building* building) {
    // For a building the template alone decides; the tests below are for other objects.
    if (building != nullptr) return building->TemplateName != "Market";
    if (mflect::object_as<Game::Obstacle>(&object) != nullptr) return true;
    return object.GetName() == "KitBag" || object.UniqueName.starts_with("secret");
}

}  // namespace

void GameScreen::ClickObject(Game::GridObject* object) {
    hovered_ = object;
    OnLMouseButtonDown(ScreenPointOf(*object), true, "", false);
}

// Confirm marks the second pass, which skips the slot and house branches and goes on to the
// dispatch; right marks the button that can only cancel. A non-empty orderName lets the click
// through on a kit bag and on an object that is not selectable.
void GameScreen::OnLMouseButtonDown(Deku2D::Vector2 point, bool confirm, std::string orderName, bool right) {
    // Both are reset for each click, so a click that ends early, as on empty ground, counts as
    // neither refused nor served.
    clickRefused_ = clickServed_ = false;
    if (confirm) hovered_ = lastClicked_;
    if (!right) {
        if (hovered_ == nullptr || (IsKitBag(*hovered_) && orderName.empty())) {
            ShowCrossMark(point);
            return;
        }
        lastClicked_ = hovered_;
    }
    if (hovered_ == nullptr) return;
    // Keeps a tavern that is not selectable from being taken for an ordered object and sent to
    // CancelOrder.
    if (!hovered_->Selectable && hovered_->TemplateName == "Tavern" && tavern_ != nullptr) return;
    const std::vector<std::string> nameParts = Engine::Utils::Split(hovered_->GetName(), '_');
    if (IsKitBag(*hovered_) && orderName.empty()) return;
    // Not selectable means that an order is already given, so a plain click takes it back; a named
    // order goes on instead.
    if (!hovered_->Selectable && orderName.empty()) {
        CancelOrder(hovered_, nameParts);
        return;
    }
    // Past the cancelling there is nothing for the right button, so it never gives an order.
    if (right) return;
    // The confirmed pass continues a click already reported, so the tutorial does not hear of it
    // twice.
    if (!confirm) {
        tutorial_->OnEvent({"ObjectClick", hovered_->UniqueName});
        tutorial_->OnEvent({path_.empty() ? "Inaccessible" : "Accessible", hovered_->UniqueName});
    }
    // Cleared only now: the name was needed to pass the kit bag and selectable tests above, while
    // the dispatch below gets an empty one.
    if (orderName == "ProcessBomb") orderName.clear();
    if (RefuseClick(point, nameParts)) return;

    auto* building = mflect::object_as<Game::Building>(hovered_);
    Engine::Utils::PlaySoundEffect("res/sounds/m_check.ogg");
    if (building != nullptr && building->IsAHouseKind &&
        hovered_->GetName().find("NotBuilt") != std::string::npos)
        hintTimer_ = 0.0f;
    // A slot's first pass only opens the choice in ClickSlot; the confirmed one falls through to
    // the dispatch.
    if (hovered_->TemplateName.starts_with("Slot")) {
        if (!confirm) {
            ClickSlot();
            return;
        }
    } else if (!confirm && building != nullptr && building->IsAHouseKind) {
        ClickHouse(*building);
        return;
    }
    // CancelOrder shows the arrow again if the order is taken back.
    if (auto* road = mflect::object_as<Game::BypassRoad>(hovered_))
        if (Engine::Actor* arrow = road->FindChild("Arrow", false)) arrow->SetVisible(false);
    clickServed_ = DispatchToHovered(orderName);
}

// The first reason that applies wins, so the order of the tests decides which text the player
// sees. True means refused, with clickRefused_ set. It needs hovered_ to be set and at least one
// name part.
bool GameScreen::RefuseClick(Deku2D::Vector2 point, const std::vector<std::string>& nameParts) {
    Game::GridObject& object = *hovered_;
    const bool slot = object.TemplateName.starts_with("Slot");
    auto* building = mflect::object_as<Game::Building>(hovered_);
    const bool fromBalloon = CanReachFromBalloon();
    const int freeWorkers = GetFreeWorkerCount();
    // Returns true in every case, so that a test can return its result directly.
    const auto refuse = [&](const std::string& title, const std::vector<std::string>& keys, int style) {
        WriteRefusal(title, keys, style);
        ShowCrossMark(point);
        clickRefused_ = true;
        return true;
    };

    // This refusal gives no reason, only the cross mark.
    if (!object.Hoverable && object.Selectable) {
        ShowCrossMark(point);
        clickRefused_ = true;
        return true;
    }
    // A balloon makes up for a missing path, except when workers are free and the availability is
    // 3. With no worker free the click goes on, and the worker test below gives the reason.
    if (path_.empty() && (!fromBalloon || (freeWorkers != 0 && workerAvailability_ == 3))) {
        refusalShown_ = true;
        return refuse("", {"TIP_ROAD_BLOCKED"}, 0);
    }
    if (!slot && !CanAffordRequires(hovered_)) {
        const Game::GameResources price = object.GetResources("Requires");
        HintShortage(price);
        WriteRefusal(object.Caption, {"TOOLTIP_NOT_ENOUGH_RESOURCES"}, 0);
        // With a price of 5 food and 3 wood and a stock of 2 and 10, the difference is 3 and -7;
        // raising negatives to 0 leaves 3 food missing and no wood.
        Game::GameResources missing = price - grid_->LevelSettings.Resources;
        for (int* count : {&missing.Food, &missing.Wood, &missing.Stones, &missing.Money, &missing.Bombs})
            *count = std::max(*count, 0);
        missing.AddToTooltip(hoverTooltip_, kMissingColour);
        // Placed a second time because WriteRefusal placed the tooltip before the missing amounts
        // were added.
        hoverTooltip_->PlaceNear(hovered_);
        ShowCrossMark(point);
        clickRefused_ = true;
        return true;
    }
    if (ProducesFullResource(hovered_) && !IgnoresStorageLimit(object, building))
        return refuse("", {"TOOLTIP_OPERATION_IS_IMPOSSIBLE", "TOOLTIP_IS_OVERLIMIT"}, 0);
    const bool houseKind = building != nullptr && building->IsAHouseKind;
    const bool builtTavern = hovered_ == tavern_ && nameParts.front() != "NotBuilt";
    // Slots, house kinds and the built tavern pass without a free worker, since a click on them
    // does not always send one.
    if (freeWorkers == 0 && !slot && !houseKind && !builtTavern) {
        refusalShown_ = true;
        return refuse(object.Caption, {"TOOLTIP_NO_WORKER_FREE"}, 1);
    }
    if (object.TemplateName == "Mana_altar" && object.HasState("INACTIVE"))
        return refuse("", {"TOOLTIP_NO_MANA"}, 0);
    if (object.TemplateName == "Mana_altar" && object.HasState("ACTIVE") && !hud_->HasVisibleBonus())
        return refuse("", {"TOOLTIP_NO_BONUS_BUILDING"}, 0);
    if (object.TemplateName == "Bonus_altar" && object.HasState("INACTIVE"))
        return refuse("", {"TOOLTIP_BONUS_ALTAR_NOT_ACTIVE"}, 0);
    // An empty path this far down means that the target is reached by balloon. A free worker
    // already on the way home to or in the balloon is enough to let the order through.
    if (path_.empty() && fromBalloon && (workerAvailability_ == 1 || workerAvailability_ == 2)) {
        const std::vector<Game::Workman*> free = GetFreeWorkers();
        const bool balloonWorkerComing = std::any_of(free.begin(), free.end(), [](Game::Workman* unit) {
            return unit->GetTaskKind() == Game::ToBalloonHomeward ||
                   unit->GetTaskKind() == Game::FlyingHomeward;
        });
        if (!balloonWorkerComing) return refuse("", {"TOOLTIP_NO_FREE_BALOON"}, 0);
    }
    if (object.GetName() == "Door_close" && keysHeld_ == 0) return refuse("", {"TOOLTIP_KEY_NOT_FOUND"}, 0);
    return false;
}

// Replaces the whole tooltip. Title and keys are looked up by Localize; an empty title is left
// out, and two keys get one row break between them. The text is placed by hovered_, so callers
// make sure first that it is set. Fading in is left to the caller, as DemolishHovered does.
void GameScreen::WriteRefusal(const std::string& title, const std::vector<std::string>& keys, int style) {
    hoverTooltip_->Clear();
    if (!title.empty()) hoverTooltip_->SetTitle(Localize(title));
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) hoverTooltip_->AddRowBreak();
        hoverTooltip_->AddText(Localize(keys[i]), kTextColour);
    }
    hoverTooltip_->PlaceNear(hovered_);
    hoverTooltip_->SetStyle(style);
}

// With 4 food in stock and a cost of 6, left is -2 and the bush is hinted. Both hints can come
// from one cost; shortages of the other resources give none.
void GameScreen::HintShortage(const Game::GameResources& cost) {
    const Game::GameResources left = grid_->LevelSettings.Resources - cost;
    if (left.Food < 0) HintBush();
    if (left.Wood < 0) HintTree();
}
