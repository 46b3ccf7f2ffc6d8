// Loading a level: the grid from its file, then each placeholder replaced by the object it
// holds and filed in the screen's lists, in one call or one object per step.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/core/app/app.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/building_slot.h"
#include "src/grid/objects/bush.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/objects/tree.h"
#include "src/grid/resources_actor.h"
#include "src/grid/template_path.h"
#include "src/level/check/level_refusal.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/game_context.h"
#include "src/shell/profile.h"

namespace {

// Turns a level file into a playable grid by two routes that share their steps. LoadLevel does it
// all in one call, while BeginLoadLevel returns a step count and LoadLevelStep then handles one
// child per call. Both open the file through BeginLoad, pass the children to SetupLevelObject from
// the last index to the first and end with StartLevel. SetupLevelObject swaps a placeholder for
// its held object at the same index, and FileObject enters that object in the lists. A refusal
// sets loadRefused_ and ends the load.
constexpr std::string_view kJsonExtension = ".json";
// Only a green time above this hides the time bar by length in the stepped load; LoadLevel hides
// it at zero.
constexpr float kUnlimitedGreenTime = 9000.0f;
constexpr int kPooledWorkers = 5;

// A progress line of the load on standard output, written out at once.
template <class... Values>
void PrintLine(const char* format, Values... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A template child's "Requires" record, all 0 without one.
Game::GameResources PriceOf(Engine::Actor* price) {
    auto* object = mflect::object_as<Game::GridObject>(price);
    return object != nullptr ? object->GetResources("Requires") : Game::GameResources();
}

}  // namespace

// Gives "Tavern" for "a\b\Tavern.json" and an empty string for "Tavern.txt" or a bare ".json",
// which the caller must treat as no template.
std::string GameScreen::TemplateNameOf(std::string file) {
    std::replace(file.begin(), file.end(), '\\', '/');
    const std::string name = file.substr(file.rfind('/') + 1);
    if (name.size() <= kJsonExtension.size() || !name.ends_with(kJsonExtension)) return {};
    return name.substr(0, name.size() - kJsonExtension.size());
}

// Returns false in all cases, so a caller can refuse and leave in one statement; the flag also
// stops later calls of LoadLevelStep.
bool GameScreen::Refuse(const std::string& reason) {
    logPrintf("Level \"%s\" refused: %s", levelFileName_.c_str(), reason.c_str());
    loadRefused_ = true;
    return false;
}

// With resolve set, the references of the whole tree are followed here; without it LoadLevelStep
// does this child by child. The grid must not exist yet.
bool GameScreen::BeginLoad(const std::string& path, bool resolve) {
    QZ_ASSERT(grid_ == nullptr);
    PrintLine("begin loading level: %s\n", path.c_str());
    ParseLevelNumber(path);
    // A level the check refuses reaches neither the loader's fatal paths nor the grid. The tree
    // the check read is loaded as the actor loader loads a file's tree.
    std::unique_ptr<Engine::Actor> loaded;
    if (!Game::AcceptLevelFile(path, levelFileName_, &loaded, &refusal_)) {
        loadRefused_ = true;
        return false;
    }
    // The workers' template is one the check reads, so it loads only once the level is accepted.
    for (int i = 0; i < kPooledWorkers; ++i) workmanPool_.push_back(LoadPooledWorker());
    if (resolve) {
        loaded->ResolveExternalReferences();
        loaded->NotifyLoaded();
    }
    grid_ = mflect::object_as<Game::Grid>(loaded.get());
    QZ_ASSERT(grid_ != nullptr);
    // From here grid_ is the handle to the tree, so the unique_ptr must let go, or the grid would
    // be destroyed when this method returns.
    loaded.release();
    hud_->Build(grid_->LevelSettings.BonusLevelSettings);
    return true;
}

bool GameScreen::LoadLevel() {
    const std::string& path = CommandLineLevelPath;
    float started = appGetTime();
    boats_.clear();
    boatFlags_.clear();
    if (!BeginLoad(path, true)) return false;
    PrintLine("%fms. : end loading json and external references: %s\n", appGetTime() - started, path.c_str());
    PrintLine("begin postprocessing: %s\n", path.c_str());
    started = appGetTime();
    if (grid_->LevelSettings.TimeGreenSec == 0.0f) hud_->HideTimeBar();
    bypassRoadList_.clear();
    grid_->GridVisible = false;
    // SetupLevelObject takes a child out and puts one back at the same index, so the count and the
    // indexes still to come stay valid.
    for (int i = grid_->GetChildCount() - 1; i >= 0; --i)
        if (!SetupLevelObject(i)) return false;
    if (!StartLevel()) return false;
    PrintLine("%fms. : end loading level: %s\n", appGetTime() - started, path.c_str());
    return true;
}

// Returns -1 for a refused level, otherwise the number of steps: 3 children need 3 to resolve, 3
// to set up and 1 to start, so 7.
int GameScreen::BeginLoadLevel(const std::string& path) {
    const float started = appGetTime();
    if (!BeginLoad(path, false)) return -1;
    grid_->GetTerrainLayers().causticAlpha_ = gameSettings_.WaterSettings.WaterAlpha;
    if (grid_->LevelSettings.TimeGreenSec > kUnlimitedGreenTime ||
        GetCurrentProfile()->mode == Game::EGameMode::RELAX)
        hud_->HideTimeBar();
    grid_->GridVisible = false;
    PrintLine("%fms. : end loading json and external references: %s\n", appGetTime() - started, path.c_str());
    loadStep_ = -1;
    bypassRoadList_.clear();
    return 2 * grid_->GetChildCount() + 1;
}

// False means either a refusal or that nothing is left to do; loadRefused_ tells them apart. With
// 3 children, steps 0 to 2 resolve children 0 to 2, steps 3 to 5 set up children 2 to 0, and step
// 6 starts the level.
bool GameScreen::LoadLevelStep() {
    if (loadRefused_) return false;
    const int step = ++loadStep_;
    const int n = grid_->GetChildCount();
    if (step < n) {
        Engine::Actor* child = grid_->GetChild(step);
        child->ResolveExternalReferences();
        child->NotifyLoaded();
        return true;
    }
    if (step < 2 * n) return SetupLevelObject(2 * n - step - 1);
    if (step == 2 * n) {
        // StartLevel inserts the event object into the grid, which raises a count of 3 to 4, so a
        // plain step 7 would fall below 8 and set up a child again. Jumping to 12 puts the
        // following steps past the end.
        loadStep_ = 4 * n;
        return StartLevel();
    }
    return false;
}

bool GameScreen::SetupLevelObject(int index) {
    current_ = this;
    Engine::Actor* placeholder = grid_->GetChild(index);
    // A child without a reference was placed in the file directly: it stays where it is, has its
    // grid and hit boxes hidden and is not entered in the lists.
    if (placeholder != nullptr && placeholder->ExternalReference.empty()) {
        if (auto* object = mflect::object_as<Game::GridObject>(placeholder))
            object->DrawGrid = object->DrawHitBoxes = false;
        return true;
    }
    const std::vector<std::string> parts = placeholder != nullptr
                                               ? Engine::Utils::Split(placeholder->ExternalReference, '>')
                                               : std::vector<std::string>{};
    // A reference must split at '>' into a file and one more part; only the file part is used
    // here, for the template name.
    QZ_ASSERT(parts.size() == 2);
    const std::string templateName = TemplateNameOf(parts[0]);
    if (templateName.empty())
        return Refuse("\"" + placeholder->ExternalReference + "\" names no \".json\" template");
    auto* proxyTransform = mflect::object_as<Engine::TransformActor>(placeholder);
    QZ_ASSERT(proxyTransform != nullptr);
    if (proxyTransform->GetChildCount() == 0)
        return Refuse("the placeholder \"" + proxyTransform->Name + "\" holds nothing");
    // From here until it is deleted the placeholder belongs to this method, so no path in between
    // may return early.
    grid_->RemoveChildAt(index);
    Engine::Actor* held = proxyTransform->RemoveChildAt(0);
    // The 1000 stands until SortByDistance writes a path length; an object no path reaches keeps
    // it.
    if (auto* tree = mflect::object_as<Game::Tree>(held)) trees_.push_back({1000, tree});
    if (auto* bush = mflect::object_as<Game::Bush>(held)) bushes_.push_back({1000, bush});

    // A refused slot is remembered instead of returned at once, so the held object still enters
    // the grid and the placeholder is still deleted.
    bool accepted = true;
    auto* object = mflect::object_as<Game::GridObject>(held);
    if (object != nullptr) {
        if (templateName == "Boat") boats_.push_back(object);
        if (templateName == "Boat_flag") boatFlags_.push_back(object);
        object->DrawGrid = object->DrawHitBoxes = false;
        object->SetPosition(proxyTransform->Position);
        object->TemplateName = templateName;
        // The placeholder's name becomes the object's key for slots, balloon routes and ambient
        // entries, so it must be set before registration and filing.
        object->UniqueName = proxyTransform->Name;
        object->CopyPropertiesFrom(proxyTransform);
        object->SetState("", nullptr);
        if (object->UniqueName == "NPC") npc_ = object;
        if (templateName == "SlotStore") hasStoreSlot_ = true;
        if (!StartsWith(templateName, "Slot")) {
            object->SetState("RESET|ICON_BIG_IDLE", nullptr);
        } else if (auto* slot = mflect::object_as<Game::BuildingSlot>(object)) {
            // Registration comes first because SetSlotIcons reads the variants back from the
            // record it makes.
            accepted = RegisterSlot(slot);
            if (accepted) SetSlotIcons(slot);
        }
        if (object->UniqueName == "master") master_ = object;
        if (object->UniqueName == "slave") slave_ = object;
    } else if (auto* transform = mflect::object_as<Engine::TransformActor>(held)) {
        transform->SetPosition(proxyTransform->Position);
    }
    grid_->InsertChild(held, index);
    Game::TerrainLayers& layers = grid_->GetTerrainLayers();
    layers.lavaSpeed_ = gameSettings_.WaterSettings.LavaSpeed;
    layers.cloudSpeed_ = gameSettings_.WaterSettings.CloudsSpeed;
    layers.lavaAlpha_ = gameSettings_.WaterSettings.LavaAlpha;
    layers.cloudAlpha_ = gameSettings_.WaterSettings.CloudsAlpha;
    delete proxyTransform;
    if (!accepted) return false;
    // Filing follows insertion, so OnPlaced and the shadow test run on an object already in the
    // grid.
    if (object != nullptr) FileObject(object, templateName);
    return true;
}

// Two variants go to the left and right icons and a single one to the centre; a third or later
// variant gets no icon here. Relies on RegisterSlot having recorded the slot.
void GameScreen::SetSlotIcons(Game::GridObject* slot) {
    const std::vector<SlotVariant> variants = ParseVariants(GetSlotVariants(slot->UniqueName));
    const auto iconOf = [this](const std::string& kind) {
        return kind == "Market" ? GetMarketIconIndex() : GetBuildingIconIndex(kind);
    };
    const auto show = [slot](const char* side, int sequence) {
        // Each side has three sprites, for example "Visual/Icon_big_hover_left"; a missing one is
        // skipped.
        for (const char* part : {"Visual/Icon_big_", "Visual/Icon_big_click_", "Visual/Icon_big_hover_"}) {
            if (auto* icon =
                    mflect::object_as<Engine::SpriteActor>(slot->FindChild(std::string(part) + side, false)))
                icon->SetSequence(sequence);
        }
    };
    if (variants.size() >= 2) {
        const int seqNum0 = iconOf(variants[0].name);
        QZ_ASSERT(seqNum0 != -1);
        const int seqNum1 = iconOf(variants[1].name);
        QZ_ASSERT(seqNum1 != -1);
        show("left", seqNum0);
        show("right", seqNum1);
        slot->SetState("RESET|ICON_BIG_IDLE0|ICON_BIG_IDLE2", nullptr);
    } else {
        const int seqNum = iconOf(variants[0].name);
        QZ_ASSERT(seqNum != -1);
        show("center", seqNum);
        slot->SetState("RESET|ICON_BIG_IDLE1", nullptr);
    }
}

void GameScreen::FileObject(Game::GridObject* object, const std::string& templateName) {
    // The templates show every face; from the first frame a camp shows the workers it holds.
    if (auto* storehouse = mflect::object_as<Game::Storehouse>(object)) {
        storehouse_ = storehouse;
        storehouse->ShowFaces(storehouseFreeWorkers_);
    } else if (auto* camp = mflect::object_as<Game::Camp>(object)) {
        camp_ = camp;
        // A camp of level 3 starts with 3 free workers.
        campFreeWorkers_ = static_cast<int>(camp->Level);
        camp->ShowFaces(campFreeWorkers_);
    } else {
        FileBalloonRoute(object, templateName);
        if (templateName == "Mana_altar" || templateName == "Bonus_altar") {
            object->SetState("ACTIVE", nullptr);
            altars_.push_back({0.0f, object->InternalTimeout, object});
        }
    }

    object->OnPlaced();
    // These three get an empty callback, so the end of their time-out does not reach
    // ProduceAtBuilding.
    if (templateName == "ShoemakerHouse" || templateName == "Workshop" || templateName == "Blacksmith")
        object->SetTimeoutCallback([](Game::GridObject*) {});
    else
        object->SetTimeoutCallback([this](Game::GridObject* building) { ProduceAtBuilding(building); });
    if (templateName == "Boat" && object->UniqueName.ends_with("0"))
        object->SetLinkCallback([](Game::GridObject*) {});
    // "Secret" has 6 letters, so "Secret1" counts and the bare word does not.
    if (templateName.size() > 6 && StartsWith(templateName, "Secret")) ++secretsTotal_;
    SetupMarket(object);
    if (grid_->IsInShadow(*object)) object->SetColor(gameSettings_.ShadowColor);

    if (auto* building = mflect::object_as<Game::Building>(object)) {
        if (building->IsAHouseKind) {
            UpdateBuildingInfo(building);
            // A building already at its level limit, say 3 of 3, cannot be selected from the
            // start.
            if (static_cast<int>(building->Level) == GetBuildingLevelLimit(templateName)) {
                building->SetSelectable(false);
                building->HideSelection();
            }
        }
        buildings_.push_back(building);
        if (templateName == "Tavern") {
            if (tavern_ != nullptr)
                appFatalErrorAt("there can only be a single tavern per level", __FILE__, __LINE__);
            tavern_ = building;
        }
        if (templateName == "Mail") {
            if (mail_ != nullptr)
                appFatalErrorAt("there can only be a single mail per level", __FILE__, __LINE__);
            mail_ = building;
            mail_->timeoutPaused_ = true;
        }
    }
    const auto fileAmbient = [object](auto& entries, std::vector<std::string>& names) {
        names.push_back(object->UniqueName);
        const auto [minimum, maximum] = ParseDelayRange(object->Caption);
        entries.try_emplace(object->UniqueName, AmbientEntry{minimum, maximum, object});
    };
    if (auto* obstacle = mflect::object_as<Game::Obstacle>(object)) {
        obstacles_.push_back(obstacle);
        if (StartsWith(object->UniqueName, "fishes")) fileAmbient(ambientAnims_, ambientAnimNames_);
    }
    if (StartsWith(object->UniqueName, "geyser")) fileAmbient(ambientActivations_, ambientActivationNames_);
    if (auto* road = mflect::object_as<Game::BypassRoad>(object)) bypassRoadList_.push_back(road);
}

// Joins up to three objects under one key: a station named "b1" meets balloons named
// "b1_startPoint" and "b1_endPoint". The map makes the route when the first of them arrives.
void GameScreen::FileBalloonRoute(Game::GridObject* object, const std::string& templateName) {
    if (templateName == "Boatstation_baloon") {
        // A balloon set up first entered the record without its station: the station joins it,
        // so the route does not depend on the order of the objects in the file.
        BalloonRoute& route = balloonRoutes_[object->UniqueName];
        if (route.station == nullptr) route.station = object;
        return;
    }
    if (templateName != "Baloon") return;
    const std::vector<std::string> parts = Engine::Utils::Split(object->UniqueName, '_');
    if (parts.size() != 2) return;
    BalloonRoute& route = balloonRoutes_[parts[0]];
    if (parts[1] == "startPoint") route.firstBalloon = object;
    if (parts[1] == "endPoint") route.secondBalloon = object;
}

// Loads each offered building together with its price and hands both to the choose box. A refusal
// partway leaves the records already added.
bool GameScreen::RegisterSlot(Game::BuildingSlot* slot) {
    // An existing record is left as it was, so a repeated name keeps the data of the slot
    // registered first.
    slotRestoreInfo_.try_emplace(
        slot->UniqueName,
        SlotRestoreInfo{slot->VariantsOfBuilding, slot->TemplateName, slot->BagOffset, slot->Position});
    slotChooseBox_->RemoveEntry(slot->UniqueName);
    for (const SlotVariant& variant : ParseVariants(slot->VariantsOfBuilding)) {
        const std::string file = variant.name + std::string(kJsonExtension);
        const std::string placed = Game::TemplatePath(Game::kTemplateFolder, file, variant.param);
        int level = 0;
        // The whole text must be a number: "2x" stops before its end and an empty text gives an
        // error, and both are refused below.
        const auto [end, error] =
            std::from_chars(variant.param.data(), variant.param.data() + variant.param.size(), level);
        if (placed.empty())
            return Refuse("the slot \"" + slot->UniqueName + "\" names a template outside its folder");
        // The price sits two children before the building, so child 2 takes its price from child
        // 0, and anything lower would give a negative index.
        if (error != std::errc() || end != variant.param.data() + variant.param.size() || level < 2)
            return Refuse("the slot \"" + slot->UniqueName + "\" offers \"" + variant.name + ":" +
                          variant.param + "\", whose child is no number of 2 or more");
        // The part from '>' on names the child, not the file, so it is cut off before the file is
        // looked up.
        if (!fileExists(placed.substr(0, placed.find('>')).c_str()))
            return Refuse("the slot \"" + slot->UniqueName + "\" offers the missing template \"" + file +
                          "\"");
        auto* element = mflect::object_as<Game::GridObject>(Engine::Utils::LoadActor(placed, true));
        Engine::Actor* price = Engine::Utils::LoadActor(
            Game::TemplatePath(Game::kTemplateFolder, file, std::to_string(level - 2)), true);
        const Game::GameResources cost = PriceOf(price);
        const bool complete = element != nullptr && price != nullptr;
        // The cost was taken out by value and both pointers were tested above, so the price actor
        // is no longer needed.
        delete price;
        if (!complete) {
            delete element;
            return Refuse("the slot \"" + slot->UniqueName + "\" offers \"" + variant.name + ":" +
                          variant.param + "\", whose building or price is no child of the template");
        }
        const Game::GameResources products = element->GetResources("Produces");
        slotChooseBox_->AddSlotRecord(slot, element, &cost, CanAffordRequires(element), variant.name,
                                      "IMG_II_TIPS_BG", Engine::Utils::GameResourcesToMap(cost),
                                      Engine::Utils::GameResourcesToMap(products));
    }
    slotChooseBox_->Close(slot->UniqueName);
    return true;
}

std::string GameScreen::GetSlotVariants(const std::string& uniqueName) const {
    const auto found = slotRestoreInfo_.find(uniqueName);
    return found != slotRestoreInfo_.end() ? found->second.Variants : std::string();
}

// Takes the road off the list without deleting it; one that is not listed is ignored.
void GameScreen::RemoveBypassRoad(Game::BypassRoad* road) {
    const auto found = std::find(bypassRoadList_.begin(), bypassRoadList_.end(), road);
    if (found != bypassRoadList_.end()) bypassRoadList_.erase(found);
}
