// A worker at its work target: the work is set up by the kind of target (its time and action,
// a bomb to plant, a bonus that starts at once), the target shows its "ACT" state, the next
// bypass road is revealed, and an empty plot turns into its construction stage at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log/crash_report.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/buildings/building_kinds.h"
#include "src/level/game_screen.h"
#include "src/level/workers/unit_action_index.h"

namespace {

// Turns an arrival into work. ReachTarget sorts the target into ordinary work, a bomb, a bonus or
// a clock, and the steps after that sorting are shared by all of them. A bypass road is handed to
// RevealNextBypassRoad, and a plot to EnterConstructionStage, which replaces the target object and
// therefore runs last. The action chosen for the worker also selects the sound factor given to the
// target's state.
constexpr int kChop = 2;
constexpr int kHack = 14;

// The text up to the first underscore: "Built_a_1" gives "Built". The guard covers a split that
// yields no parts.
std::string FirstPart(const std::string& text) {
    const std::vector<std::string> parts = Engine::Utils::Split(text, '_');
    return parts.empty() ? std::string() : parts.front();
}

bool IsAltar(const std::string& templateName) {
    return templateName == "Mana_altar" || templateName == "Bonus_altar";
}

}  // namespace

// Returns the address of a member, not a copy, so the pointer is good for as long as the screen
// exists.
const float* GameScreen::WorkSoundFactor(int action) {
    return action == kChop || action == kHack ? &axeFactor_ : &hammerFactor_;
}

bool GameScreen::ReachTarget(Game::Workman* unit) {
    Game::GridObject* target = unit->GetTarget();
    // A target that left the level without a successor: the worker goes home and is free again.
    if (target == nullptr) {
        DispatchUnit(unit);
        return false;
    }
    tutorial_->OnEvent({"UnitAct", target->GetUniqueName()});
    const std::string templateName = target->GetTemplateName();
    const bool needsBombs = RequiresBombs(target);
    const bool bonus = templateName == "Bonus";
    const bool clock = target->GetName() == "Clock";
    // Bombs take precedence over a bonus. A bonus that is a clock enters none of these branches
    // and gets its work further down.
    if (!needsBombs && !bonus) {
        unit->StartWork(target->ActionTimeout);
    } else if (needsBombs) {
        Engine::SoundActor* fire = unit->FindFireSound();
        unit->SetAction(Game::Workman::ActionFromName("Blow"));
        // The target is read when the bomb goes down: it may have left or been replaced since.
        unit->SetActionCallback("Blow", [this, fire, unit](Engine::Sprite*) {
            if (Game::GridObject* blasted = unit->GetTarget())
                PlantBomb(fire, blasted, unit);
            else
                DispatchUnit(unit);
        });
    } else if (!clock) {
        // The list owns the pickup; the callback receives a plain pointer to it when the bonus is
        // done.
        auto pickup = std::make_unique<BonusPickup>();
        pickup->callback = [this](BonusPickup* done) { OnBonusPickupDone(done); };
        pickup->bonus = target;
        pickup->duration = target->InternalTimeout;
        bonusPickups_.push_back(std::move(pickup));
        StartBonus(target);
        // DispatchUnit gives the worker a new target, so the steps below use the local variable
        // and not the worker's target.
        DispatchUnit(unit);
        // Overrides the action DispatchUnit chose, which may be RunBag.
        unit->SetAction(Game::Run);
    }
    if (Engine::Actor* checkMark = target->FindChild("Visual/_CheckMark", true)) checkMark->ScheduleDelete();
    if (clock) {
        // A clock that is not a "Bonus" was already started with its ActionTimeout above; this
        // start with 0 comes later and replaces it.
        unit->StartWork(0.0f);
        unit->SetAction(Game::Workman::ActionFromName(target->GetUnitAction()));
    } else if (!needsBombs && !bonus) {
        unit->SetAction(Game::Workman::ActionFromName(target->GetUnitAction()));
    }
    // The factor is chosen by the worker's action, so this has to come after the action is set.
    if (!IsAltar(templateName)) target->SetState("ACT", WorkSoundFactor(unit->GetAction()));
    auto* road = mflect::object_as<Game::BypassRoad>(target);
    if (road != nullptr) RevealNextBypassRoad(road);
    target->SetProgressVisible(true);
    if (needsBombs) target->SetIconFrame(5);
    const std::string namePart = FirstPart(target->GetName());
    // "NotBuilt_2" is a plot by its name alone; "Built_2" is one just when it transforms into
    // something whose name begins with the part "Building".
    const bool plot =
        namePart == "NotBuilt" || (namePart == "Built" && FirstPart(target->GetTransformTo()) == "Building");
    if (plot && road == nullptr) EnterConstructionStage(unit, target);
    return true;
}

// Closes the road just reached and opens the one it names. An empty name ends the chain; any other
// name must belong to a bypass road on the grid.
void GameScreen::RevealNextBypassRoad(Game::BypassRoad* road) {
    if (auto* pit = mflect::object_as<Engine::SpriteActor>(road->FindChild("Pit", true)))
        pit->SetVisible(false);
    road->SetSelectable(false);
    road->Hoverable = false;
    const std::string nextName = road->GetNextBypassName();
    if (nextName.empty()) return;
    auto* nextRoad = mflect::object_as<Game::BypassRoad>(grid_->FindChildIf(
        [&nextName](Engine::Actor* child) {
            auto* object = mflect::object_as<Game::GridObject>(child);
            return object != nullptr && object->GetUniqueName() == nextName;
        },
        false));
    QZ_ASSERT(nextRoad != nullptr);
    nextRoad->SetVisible(true);
    // shown_ stays true even if the road is hidden again below, so the two flags can differ while
    // objects stand on its cells.
    nextRoad->shown_ = true;
    RefreshRoadArrows();
    // It shows once the objects standing on its cells are gone.
    if (!grid_->GetObjectsSharingCells(*nextRoad).empty()) nextRoad->SetVisible(false);
}

void GameScreen::EnterConstructionStage(Game::Workman* unit, Game::GridObject* target) {
    // Script and name are read before the transformation, since the new building receives them
    // further down.
    const std::string script = target->GetScript();
    const std::string uniqueName = target->GetUniqueName();
    ForgetObject(target);
    Game::GridObject* stage = target->TransformTo({});
    if (stage == nullptr) return;
    auto* oldObstacle = mflect::object_as<Game::Obstacle>(target);
    auto* oldBuilding = mflect::object_as<Game::Building>(target);
    // Values of the old building are copied while it still exists. After ReleaseObject its pointer
    // serves for null tests and is not followed again.
    const Deku2D::Vector2 bagOffset =
        oldBuilding != nullptr ? oldBuilding->BagOffset : Deku2D::Vector2{0.0f, 0.0f};
    const std::optional<Deku2D::Vector2> slotPosition =
        oldBuilding != nullptr ? oldBuilding->slotPosition_ : std::nullopt;
    ReleaseObject(target, stage);
    OnHoverLeave();
    // The hover moves from the old object to the stage, and the pointer position is then replayed
    // so that the hover state is worked out for the new object.
    hovered_ = stage;
    OnMouseMoved(GetMousePosition());
    if (Game::IsBonusBuildingKind(stage->GetTemplateName()))
        stage->SetTimeoutCallback([](Game::GridObject*) {});
    SetupMarket(stage);
    stage->SetState("CHANGE|RESET|ACT", &hammerFactor_);
    // The stage joins the list its predecessor's kind belongs to: an obstacle must turn into an
    // obstacle, while a building is listed if the stage is a building as well.
    if (oldObstacle != nullptr) {
        auto* obstacle = mflect::object_as<Game::Obstacle>(stage);
        QZ_ASSERT(obstacle != nullptr);
        obstacles_.push_back(obstacle);
    } else if (auto* building = mflect::object_as<Game::Building>(stage);
               oldBuilding != nullptr && building != nullptr) {
        building->BagOffset = bagOffset;
        building->slotPosition_ = slotPosition;
        building->SetSelectable(false);
        building->Script = script;
        building->SetUniqueName(uniqueName);
        building->SetProgressVisible(true);
        buildings_.push_back(building);
    }
    // The worker still points at the released object until here; its work continues on the stage.
    unit->SetTarget(stage);
}
