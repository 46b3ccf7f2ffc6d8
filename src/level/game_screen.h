#pragma once
// The screen of a running level: it owns the level's grid with every map object, the HUD and
// the workers, runs the state machine and the clock in its fixed steps, and ends the level in a
// win (the celebration, the profile's record, the statistics) or a defeat. Every object that
// leaves the level goes through ReleaseObject, which takes it out of the screen's lists.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "deku2d/2de_Core.h"
#include "src/data/game_settings.h"
#include "src/data/level_records.h"
#include "src/engine/window.h"
#include "src/grid/altar_recharge.h"
#include "src/grid/game_resources.h"
#include "src/grid/grid_cell.h"
#include "src/grid/kept_wave.h"
#include "src/level/check/level_refusal.h"
#include "src/shell/tutorial_manager.h"
#include "src/widgets/slot_choose_box.h"

class Profile;

namespace Engine {
class Actor;
class SoundActor;
class SpriteActor;
class TextActor;
}  // namespace Engine

namespace Game {
class Bird;
class Bomb;
class Building;
class BuildingSlot;
class BypassRoad;
class Camp;
class CustomParticleSystem;
class EventObject;
class Grid;
class GridObject;
class HUD;
class Obstacle;
class ResourcesActor;
class Storehouse;
class Tooltip;
class Workman;
}  // namespace Game

class GameScreen : public Engine::Window, public Game::SlotLevelScreen {
public:
    // The level itself (game_screen*.cpp, object_release.cpp): load, start, frame, clock, end, removals.
    enum State { Idle = 0, Playing = 1, Lost = 2, Won = 3, Celebrating = 4, Over = 5 };
    struct FireworkEntry {
        int point = 0;
        float nextTime = 0.0f;
    };
    // A tree or bush with its distance from the camp.
    struct DistanceEntry {
        int distance = 1000;
        Game::GridObject* object = nullptr;
    };
    // Gives each entry the length of its path from the camp and orders them by it, nearest first
    // (the unreached keep their distance); the generator and path_ end as one search each leaves them.
    void SortByDistance(std::vector<DistanceEntry>& entries);
    // One option of a building slot: a template and the child of it that the option places.
    struct SlotVariant {
        std::string name;
        std::string param;
    };
    explicit GameScreen(int levelIndex);
    ~GameScreen() override;
    void OnScreenResized() override;
    void OnUpdate(float dt) override;
    // Level loading, in one call or in steps. A level that the level check refuses builds
    // neither grid nor HUD and leaves the check's findings in refusal_ for the box that names
    // the file and its faults (src/shell/level_refusal_screen.h); one
    // that the data cannot make all the same (a template
    // name that is no ".json" file, a slot whose variants leave the template folder or name no
    // child, a level without a camp, an ambient sound outside the sound folder) is refused with
    // a log line: LoadLevel answers false, BeginLoadLevel -1, and a stepwise load stops with
    // loadRefused_ set; the screen is then only fit to be deleted.
    bool LoadLevel();
    int BeginLoadLevel(const std::string& path);
    bool LoadLevelStep();
    void ParseLevelNumber(const std::string& path);
    // The level index of a level file's name (folders allowed), -1 for another name: "level" in
    // any letter case, one digit A, '_', two digits BB, then '.'; the index A * 10 + BB - 11 from
    // 0 to 40.
    static int LevelNumberOf(const std::string& path);
    // What the command line and the level check say of a file whose name gives no level.
    static constexpr const char* kNoLevelName =
        "the name gives no level (level<episode>_<number>.json, levels 0 to 40)";
    bool SetupLevelObject(int index);
    bool StartLevel();
    bool RegisterSlot(Game::BuildingSlot* slot);
    // The template's name from a reference's file part: the text after the last '/' (or '\\')
    // without ".json"; empty when the file is no ".json" file with a name.
    static std::string TemplateNameOf(std::string file);
    static std::string StripBlanks(const std::string& text);
    static std::vector<SlotVariant> ParseVariants(const std::string& text);
    // (0, 0) for a text without "delay:" and, with a log line, for a side that is no number.
    static std::pair<float, float> ParseDelayRange(const std::string& text);
    // The file of the level's AmbientSound below the sound folder; "" for a name leading outside it.
    static std::string AmbientSoundFile(const std::string& name);
    static void RemoveBypassRoad(Game::BypassRoad* road);
    std::string GetSlotVariants(const std::string& uniqueName) const;
    // Level end.
    void LoseLevel();
    void FinishWin();
    void ShowStats();
    // Stops every sound actor of the subtree whose loop flag equals looping.
    void StopSounds(Engine::Actor* root, bool looping);
    // Every task is done (or the debug win key): the level's record is saved at once, and the
    // win starts on the next frame. Only a playing level is won; a late report during the
    // celebration or after a defeat is ignored.
    void WinLevel();
    // The briefing's close callback.
    void OnBriefingClosed() { state_ = Playing; }
    void CreateFireworkPoints();
    void UpdateFireworks(float dt);
    void PruneWinWaitList();
    // The object leaves the level, or the replacement (or null) takes its place: it leaves
    // every list that files objects, every reference to it points at the replacement or is
    // cleared, and its building information goes.
    void ReleaseObject(Game::GridObject* object, Game::GridObject* replacement);
    // The name of a list that still holds the object, or null; asked by a grid object's
    // destructor in debug and test builds.
    const char* FindListHolding(const Game::GridObject* object) const;
    void UpdateAltars(float dt);
    void RefreshHudTasks();
    void BuildWeather();
    // The level screen that the static helpers use; null while none lives.
    static GameScreen* current_;
    // 0 to 40 from the level's file name; -1 for another name.
    static int levelNumber_;
    // The same text as CurrentLevelName.
    static std::string& levelFileName_;
    static Game::GridObject* lastClicked_;
    static std::vector<Game::BypassRoad*> bypassRoadList_;
    Profile* profile_ = nullptr;
    int levelIndex_;
    std::vector<Game::Workman*> winWaitUnits_;
    std::vector<Game::GridObject*> fireworkPoints_;
    std::vector<FireworkEntry> fireworkSchedule_;
    float fireworkClock_ = 0.0f;
    float hintTimer_ = 0.0f;
    float hintInterval_ = 15.0f;
    std::vector<DistanceEntry> trees_;
    std::vector<DistanceEntry> bushes_;
    Engine::SoundActor* ambientSound_ = nullptr;
    std::vector<Game::Bomb*> bombs_;
    int secretsTotal_ = 0;
    int secretsFound_ = 0;
    std::array<int32_t, 11> levelResult_{};
    Game::SlotChooseBox* slotChooseBox_ = nullptr;
    int score_ = 0;
    Game::Grid* grid_ = nullptr;
    Game::HUD* hud_ = nullptr;
    float timeGreen_ = 0.0f;
    float timeRed_ = 0.0f;
    float timeRemaining_ = 0.0f;
    float timeElapsed_ = 0.0f;
    std::vector<Game::Building*> buildings_;
    std::vector<Game::GridObject*> boats_;
    std::vector<Game::GridObject*> boatFlags_;
    bool levelOver_ = false;
    std::vector<Game::Workman*> units_;
    Engine::TextActor* debugText_ = nullptr;
    bool clockFrozen_ = false;
    int state_ = Idle;
    float winCountdown_ = 3.0f;
    bool eveningStarted_ = false;
    Game::GridObject* npc_ = nullptr;
    std::vector<Game::AltarRecharge> altars_;
    // Loading.
    int loadStep_ = -1;
    bool loadRefused_ = false;
    Game::LevelRefusal refusal_;
    Game::GridObject* master_ = nullptr;
    Game::GridObject* slave_ = nullptr;
    bool hasStoreSlot_ = false;
    Game::GameSettings gameSettings_;
    bool fireworksStarted_ = false;
    std::vector<Game::Workman*> deferredUnits_;

private:
    bool Refuse(const std::string& reason);
    bool BeginLoad(const std::string& path, bool resolve);
    void SetSlotIcons(Game::GridObject* slot);
    void FileObject(Game::GridObject* object, const std::string& templateName);
    void FileBalloonRoute(Game::GridObject* object, const std::string& templateName);
    void LinkBypassRoads();
    bool StartAmbientSound();
    void StartWeather();
    void RunPlayingStep(float dt);
    void UpdateClock(float dt);
    void StartEvening();
    void StartWin();
    void CelebrateStep(float dt);
    // Sends the building's resting workers, one after the other, to its joy cells; a worker
    // leaves only while a reachable cell remains.
    void SendToJoyCells(Game::Camp* building, int& restingWorkers);
    // The record of the won level, with the score the statistics count up to, saved.
    void WriteWinRecord();
    // What the statistics show of the level as it stands.
    std::array<int32_t, 11> MeasureResult() const;
    bool AllLevelsExpert() const;
    bool RecordsSkipped() const;
    void UpdateShadows();
    void RunTimeouts(float dt);
    void RunBombs(float dt);
    void RetryTavernWait();

public:
    // Workers (workers/): choice, dispatch, bookkeeping, queue, balloon reach, arrivals, completion.
    struct BalloonRoute {
        Game::GridObject* station = nullptr;
        Game::GridObject* firstBalloon = nullptr;
        Game::GridObject* secondBalloon = nullptr;
        std::vector<int> route;
    };
    struct QueuedOrder {
        int kind = 1;
        Game::GridObject* target = nullptr;
    };
    // Written by the hover: the hovered object is reached only by balloon, the flight that
    // needs and the walk from the landing.
    struct PathEnds {
        bool enabled = false;
        Game::GridObject* first = nullptr;
        Game::GridObject* second = nullptr;
    };
    // The searches the orders share: a path into path_, and the idle units on the map.
    bool FindPathToObject(Game::GridCell start, Game::GridObject* object);
    // The same for the searches repeated while nothing may have changed (from the camp to every
    // build place): the same search on an unchanged map walks back over its kept wave.
    bool FindPathToObjectKept(Game::GridCell start, Game::GridObject* object);
    std::vector<Game::Workman*> GetFreeWorkers() const;
    int GetFreeWorkerCount() const;
    bool HasFreeWorker() const { return GetFreeWorkerCount() != 0; }
    void ProcessAutoPickups();
    // The pick-up order on a waiting kit bag, clicked at the point: true, and the bag leaves the
    // waiting list, when a worker was sent.
    bool OrderKitBag(Game::GridObject* bag, Deku2D::Vector2 point);
    void UpdateIdleWorkers(float dt);
    Game::Workman* SpawnWorker();
    // Sends the unit home, or to the balloon for the way back; without a way it stands still.
    void DispatchUnit(Game::Workman* unit);
    // The dispatch step of an accepted order on hovered_: true when a worker was sent.
    bool DispatchToHovered(const std::string& order);
    void OnUnitTaskFinished(Game::Workman* worker);
    void OnUnitEntersCell(Game::Workman* worker);
    void AddCampFreeWorkers(int delta);
    void AddStorehouseFreeWorkers(int delta);
    // The storehouse's resting workers come out at storehouseReleaseCell_ and walk to the camp.
    void OnStorehouseDestroyed();
    void UpdateWorkerAvailability();
    void DispatchWorkerOf(Game::GridObject* object);
    // The number of the target's order: a new one, or the next number when it is queued already.
    int QueueOrder(Game::GridObject* target);
    void RemoveQueuedOrder(int number);
    // The queued order on the object leaves the queue with its check mark; the object may be
    // ordered again.
    void DropQueuedOrder(Game::GridObject* object, int number);
    int FindQueuedOrder(Game::GridObject* target) const;
    static std::vector<Game::GridCell> CellsFromIndexList(std::vector<int>& indices);
    static std::vector<Game::GridCell> ReversePath(std::vector<Game::GridCell> cells);
    static std::vector<Game::GridCell> PathBefore(const std::vector<Game::GridCell>& cells, int column,
                                                  int row);
    // The label that rises from the source (the camp unless the storehouse) for a stock change.
    void ShowResourceLabel(const Game::GameResources& delta, Game::GridObject* source);
    // The slot hover's chosen variant; ClearSlotChoice makes it mean none.
    static const std::string& ClearSlotChoice();
    // A path from the second end's landing (side 4), else the first's (side 3), into outPath.
    bool FindPathViaEnds(Game::GridObject* target, const PathEnds& ends,
                         std::vector<Game::GridCell>& outPath);
    // hovered_ is reached on foot from a balloon landing of the first route; path_ is kept.
    bool CanReachFromBalloon();
    // Some free worker is on a trip other than home, to a target or to the celebration.
    bool AnyFreeWorkerBusy() const;
    // The points of an upgrade by the levels it rose: 30 for one, the score rules for two to five.
    void ScoreUpgrade(int oldLevel, int newLevel);
    // A revealed bypass road under the object shows when the object is the last thing on it.
    void ShowBypassRoadsUnder(Game::GridObject* object);
    std::vector<Game::GridObject*> autoPickups_;
    // Set by a pick-up that sent no one; lifted when a task finishes or a worker comes home.
    bool autoPickupsHalted_ = false;
    std::vector<Game::GridCell> path_;
    Game::KeptWaves keptWaves_;
    std::map<std::string, BalloonRoute> balloonRoutes_;
    int campFreeWorkers_ = 0;
    int storehouseFreeWorkers_ = 0;
    std::vector<Game::Workman*> workmanPool_;
    bool storehouseReleasePending_ = false;
    Game::GridCell storehouseReleaseCell_;
    std::vector<int> orderQueue_;
    std::map<int, QueuedOrder> queuedOrders_;
    // A worker has come to rest in the camp or the storehouse since the first queued order was
    // last tried.
    bool workerCameHome_ = false;
    // A worker came to rest in the camp or the storehouse: what waited for a free worker is
    // tried again.
    void OnWorkerCameHome();
    static std::string chosenVariant_;
    // Order numbers grow for the whole run.
    static int nextOrderNumber_;
    int workerAvailability_ = 3;
    BalloonRoute* balloonRoute_ = nullptr;
    int pathSide_ = 0;
    int plannedFlight_ = 3;
    std::vector<Game::GridCell> plannedBalloonPath_;
    int balloonState_ = 0;
    std::vector<Game::GridCell> balloonPath_;
    bool mailDelivered_ = false;
    float slotReturnDelay_ = 1.0f;
    // Set when an outward flight lands, cleared when a rider walks back to the balloon.
    bool balloonLanded_ = false;

private:
    // A worker of the pool's template; null when the template makes no worker.
    static Game::Workman* LoadPooledWorker();
    bool SendChosenWorker(const std::string& order, bool fromCamp, bool fromStorehouse, Game::Workman* unit,
                          std::vector<Game::GridCell> path, bool balloonOrder);
    void SendBalloonRider(Game::Workman* unit, const std::string& order, int flight);
    // The ordered object leaves the hover and is not selectable until its task ends.
    void FinishOrderOn(Game::GridObject* object);
    void OnUnitEntersBoatEnd(Game::Workman* worker, Game::GridObject* boat, const std::string& key,
                             const std::string& end);
    void RefreshAfterTask();
    void OnUnitArrived(Game::Workman* unit);
    void ComeHome(Game::Workman* unit);
    void BoardBalloon(Game::Workman* unit, bool outward);
    void LandOutward(Game::Workman* unit);
    void WalkBackToBalloon(Game::Workman* unit);
    void LandHomeward(Game::Workman* unit);
    // False when the handler ends at once.
    bool ReachTarget(Game::Workman* unit);
    void EnterConstructionStage(Game::Workman* unit, Game::GridObject* target);
    void RevealNextBypassRoad(Game::BypassRoad* road);
    // The sound factor of a work action: the axe's for chopping and hacking, else the hammer's.
    static const float* WorkSoundFactor(int action);
    void CompleteWork(Game::Workman* unit);
    void CollectProduct(Game::GridObject* target);
    void CompleteBonusOrAltar(Game::GridObject* target);
    void CompleteSlotWork(Game::GridObject* slot);
    void AddBonusProducer(Game::Building* building);
    void TakeKeyOrOpenDoor(Game::GridObject* target);
    // True when the worker found a secret: the handler ends there.
    bool RevealSecret(Game::Workman* unit, Game::GridObject* target);
    void FinishBuildingAfterWork(Game::Building* building);
    void OrderNext(Game::Workman* unit, Game::GridObject* target, Game::GridObject* transformed);
    // The target's next form in its place in every list; null when the target stays.
    Game::GridObject* TransformTarget(Game::GridObject* target);
    void FileTransformedBuilding(Game::Building* building);
    void ShowBalloonOf(Game::GridObject* station);

public:
    // Buildings and economy (buildings/): stock, kinds, icons, lifecycle, market, tavern, blasts.
    // The terms a market or a tavern offers, copied when its building information is made.
    struct MarketOffer {
        bool present = true;
        Game::GameResources Requires;
        Game::GameResources Produces;
    };
    struct TavernOffer {
        bool present = true;
        Game::GameResources Requires;
    };
    // What the hover tooltips and the building icons know of a house building. upgradeGives
    // points into the building; the record goes with the building through ReleaseObject.
    struct BuildingInfo {
        bool upgradable = false;
        Game::GameResources upgradeCost;
        Game::GameResources unused;
        Game::GameResources upgradeNeeds;
        Game::ResourcesActor* upgradeGives = nullptr;
        Game::GameResources refund;
        std::variant<std::monostate, MarketOffer, TavernOffer> offer;
    };
    // A slot as the level placed it, for its return after a building goes.
    struct SlotRestoreInfo {
        std::string Variants;
        std::string SlotTemplate;
        Deku2D::Vector2 BagOffset{0.0f, 0.0f};
        Deku2D::Vector2 Position{0.0f, 0.0f};
    };
    // The economy: the stock and its limits, prices, restrictions by kind name (1 for a name
    // the record does not have) and the building levels unlocked in the profile.
    Game::GameResources GetStorageLimits() const;
    // Adds the delta, keeps every count within 0 and its limit, and tells everything that
    // follows the stock. Leaves path_ changed.
    void AddResources(const Game::GameResources& delta, Game::GridObject* source);
    bool CanAfford(const Game::GameResources& cost) const;
    bool CanAffordRequires(Game::GridObject* object) const;
    bool CanAffordMarket() const;
    bool RequiresBombs(Game::GridObject* gridObject) const;
    bool ProducesFullResource(Game::GridObject* object) const;
    int GetBuildingLevelLimit(const std::string& kind) const;
    static int GetRestrictionValue(const std::string& kind, const Game::BuildingLevelRestrictions& record);
    void AddBuildingsAmount(const std::string& kind, int delta);
    int GetUnlockedBuildingLevel(const std::string& kind);
    void FillHudResourceTooltip(Game::Tooltip* tooltip, int resource);
    // The tavern: a worker goes for the hire; the player's order takes the hired worker.
    bool SendWorkerToTavern();
    void HireAtTavern();
    // Building information, road arrows, balloon routes and the market.
    void UpdateBuildingInfo(Game::Building* building);
    void RemoveBuildingInfo(Game::GridObject* object);
    void RefreshRoadArrows();
    void BuildBalloonRoutes();
    void SetupMarket(Game::GridObject* object);
    int GetMarketIconIndex() const;
    static std::string GetMarketTooltipKey(const Game::GameResources& record);
    std::string GetMarketRequiresTooltipKey() const;
    std::string GetMarketProducesTooltipKey() const;
    void OrderMarketTrade(Game::GridObject* market);
    void ProduceAtBuilding(Game::GridObject* object);
    // Game::SlotLevelScreen.
    int GetBuildingsAmountLimit(const std::string& templateName) override;
    int GetBuildingIconIndex(const std::string& templateName) override;
    // The icon of a kind other than "Market" (whose icon follows the level's market terms); -1
    // for a name the table does not have.
    static int KindIconIndex(const std::string& templateName);
    std::vector<Game::GridObject*> GetProductsOf(Game::Building* building) const;
    Game::GameResources GetWaitingProduct(Game::Building* building) const;
    void RemoveProductsOf(Game::Building* building);
    void DetachProduct(Game::GridObject* product);
    void FinishBuilding(Game::Building* building, bool keepState);
    void RestoreMadeState(Game::Building* building);
    void OnBuildingDestroyed(Game::Building* building);
    // The new object, or null (the old one left as it was) when the reference names no grid
    // object or the old one stands nowhere.
    Game::GridObject* ReplaceObject(Game::GridObject* object, const std::string& reference);
    Game::GridObject* ReplaceObjectDelayed(Game::GridObject* object, Game::GridObject* templateOwner,
                                           const std::string& reference, float delay);
    // A timer entry without its record or its ruin is dropped without effect.
    void UpdateSlotRestorations(float dt);
    void RefreshBuildingIcons();
    void RefreshBuildPlaces();
    void MarkObject(Game::GridObject* object);
    void HintBush();
    void HintTree();
    // Null for resources without a positive count.
    Game::GridObject* CreateResourceDrop(const Game::GameResources& resources);
    void SetBoatVisible(const std::string& suffix, bool visible);
    Game::GridObject* FindBoat(const std::string& uniqueName) const;
    Game::GridObject* FindBoatFlag(const std::string& uniqueName) const;
    void PlantBomb(Engine::SoundActor* fireSound, Game::GridObject* target, Game::Workman* worker);
    void OnBombExploded(Game::Bomb* bomb);
    void UpdateShake(float dt);
    void ProduceEverywhere();
    Game::Camp* camp_ = nullptr;
    Game::Building* tavern_ = nullptr;
    Game::Storehouse* storehouse_ = nullptr;
    std::vector<Game::Obstacle*> obstacles_;
    std::vector<std::pair<Game::Building*, Game::GridObject*>> productions_;
    std::map<std::string, Game::GridObject*> slotRestoreTargets_;
    // Under TemplateName + UniqueName of each house building.
    std::map<std::string, BuildingInfo> buildingInfos_;
    std::map<std::string, int> buildingIconFlags_;
    bool tavernWaiting_ = false;
    std::map<std::string, SlotRestoreInfo> slotRestoreInfo_;
    int tavernReady_ = 0;
    std::map<std::string, bool> upgradedPastLimit_;
    bool debugDraw_ = false;
    // The slots whose building goes back after a worker left them, by target name.
    std::map<std::string, float> slotRestoreTimers_;
    // Counted for the HUD's tests, which follow the refreshes its clicks cause.
    int buildingIconRefreshes_ = 0;
    float shakeDuration_ = 0.0f;
    float shakeTime_ = 0.0f;
    bool shaking_ = false;
    // From a worker's Position to its bomb, by its facing div 2; set at the level start.
    std::array<Deku2D::Vector2, 4> bombOffsets_{};

private:
    void PlaceProduct(Game::Building& building, const std::string& reference);
    void GrowBushBack(Game::GridObject* bush);
    Game::GridObject* Replace(Game::GridObject* object, Game::GridObject* templateOwner,
                              const std::string& reference, float delay, bool delayed);
    // The reference ("camp_", "storehouse_", "tavern_") that the replacement would leave null,
    // for it is of another kind; nullptr when every reference keeps its kind.
    const char* ReferenceLostBy(const Game::GridObject* object, Game::GridObject* replacement) const;
    void RestoreSlot(const std::string& name);
    // The icon of a built house by its flags in buildingIconFlags_.
    void RefreshHouseIcon(Game::Building* building, int flags);
    bool CanReachFromCampOrStorehouse(Game::GridObject* object);
    // The slot of the restoration record of that name in the object's place, the chooser's
    // owner of the name; null when the record or the slot template is missing.
    Game::BuildingSlot* PutSlotInPlaceOf(Game::GridObject* object, const std::string& name);

public:
    // Hover (hover/): tracking, reach, tooltip rows, verdict, slot options.
    void RefreshHover();
    // The HUD window takes the moves over itself; the map's hover ends there as over the strip.
    int OnMouseMove(uintptr_t wParam, intptr_t lParam) override;
    void OnMouseMoved(const Deku2D::Vector2& position) override;
    // Ends the hover of hovered_ the plain way (a slot keeps its icons' hover state but drops
    // its option), as the pointer leaves the map for the HUD.
    void EndMapHover();
    void OnHoverEnter();
    void OnHoverLeave();
    // The object leaves the hover without a hover leave; a hovered slot's option, the tooltip and
    // the verdict's cursor go with it.
    void ForgetObject(Game::GridObject* object);
    void ClearHoverLook();
    // A hovered object hidden under the resting pointer is left as a move off it would leave it.
    void LeaveHiddenHover();
    bool FreeUnitReachesHovered();
    bool CanDemolish(Game::GridObject* object);
    void OnSlotHoverEnter(Game::GridObject* slot, const Deku2D::Vector2& position);
    void OnSlotHoverLeave(Game::GridObject* slot);
    void SelectSlotOption(int index, int count);
    void ClearSlotOption(int count);
    // The variants whose kind the level still allows; with exactly one, single is its index.
    int CountAllowedVariants(const std::vector<SlotVariant>& variants, int& single);
    static std::string GetOtherIconIdleState(int index, int count);
    // Decides needsBalloon_ for hovered_; answers whether a balloon landing reaches it (only
    // the object hover asks that, the slot option passes forSlotOption).
    bool TestBalloonNeed(bool forSlotOption);
    // The slot option indices and the chosen variant mean none again.
    void DropSlotOption();
    Game::Tooltip* hoverTooltip_ = nullptr;
    Game::GridObject* hovered_ = nullptr;
    std::vector<Game::GridObject*> objectsUnderPointer_;
    bool needsBalloon_ = false;
    bool hoverCanDemolish_ = false;
    int slotOptionUnderPointer_ = -1;
    int slotOptionAvailable_ = -1;
    // Test seam: stands in for FindPathViaEnds in the balloon need test when set.
    std::function<bool(Game::GridObject*, const PathEnds&, std::vector<Game::GridCell>&)> pathViaEndsSeam_;

private:
    void AddDescriptionRows(Game::Building* building);
    void AddOrderRows(Game::Building* building, const Game::GameResources& price,
                      const Game::GameResources& produces, const Game::GameResources& willGive);
    void ShowVerdict(Game::Building* building, bool belowLimit, bool fromBalloon, bool secret);

public:
    // Orders (orders/): clicks, keys, refusals, slots, demolition, cancels, automatic orders.
    // The refusal in the hover tooltip, next to the hovered object.
    void ShowRefusal(const std::string& text, int style = 1);
    // Once a worker has come home: the first queued order, through OrderBombAutomatically; it
    // leaves the queue when it succeeds and is dropped when refused. The pointer's object and
    // the last click stay the player's.
    void TryFirstQueuedOrder();
    // Automatic clicks on the object (a bomb order, a pick-up): false, doing nothing, while no
    // worker rests in the camp or the storehouse; else whether the click sent a worker.
    bool OrderBombAutomatically(Game::GridObject* object);
    bool OrderPickupAutomatically(Game::GridObject* object);
    // Runs clicks the level makes in the player's stead; the pointer's object and the last
    // click are the player's again afterwards.
    void InPlayersStead(const std::function<void()>& clicks);
    void OnLMouseButtonDown(Deku2D::Vector2 point, bool confirm, std::string orderName, bool right);
    void OnKeyPressed(int key) override;
    void OnKeyReleased(int key) override;
    void ClickObject(Game::GridObject* object);
    void BuildOnSlot(const std::string& slotName);
    void BlowUpBuilding(Game::Building* building);
    void ReleaseDestroyButton();
    void ShowCrossMark(Deku2D::Vector2 point);
    static bool demolitionMode_;
    bool clickRefused_ = false;
    // The last click sent a worker (a refused click, a cancel or a queued order did not).
    bool clickServed_ = false;
    bool debugMaxLevels_ = false;
    bool shiftDown_ = false;
    bool refusalShown_ = false;
    int keysHeld_ = 0;
    // The chooser option built on each slot, by the slot's unique name.
    std::map<std::string, int> chosenSlotOption_;

private:
    // The left button: a demolition in the demolition mode, else an order on hovered_.
    void OnPlayersLeftClick(Deku2D::Vector2 point);
    void EndDemolitionMode();
    void RunDebugCommand(int key);
    // A left click in the demolition mode; the click ends with it.
    void DemolishHovered(Deku2D::Vector2 point);
    // A boat station is blown up only while its boat is moored and free.
    bool BoatStationReady(const Game::Building& building);
    // The refusals of an order on hovered_, in their order: true when one refused.
    bool RefuseClick(Deku2D::Vector2 point, const std::vector<std::string>& nameParts);
    // Clear, the title when given, the texts one per row, next to hovered_, the style.
    void WriteRefusal(const std::string& title, const std::vector<std::string>& keys, int style);
    // The bush pulses when the food is short of the cost, the tree when the wood is.
    void HintShortage(const Game::GameResources& cost);
    void ClickSlot();
    void ClickHouse(Game::Building& building);
    bool CanUpgrade(Game::Building& building);
    void CancelOrder(Game::GridObject* object, const std::vector<std::string>& nameParts);
    // The first unit still on its way to the object, not a worker going home to the camp.
    Game::Workman* FindWalkingUnit(Game::GridObject* object) const;
    // The slot the building was placed on takes its place again; null when it cannot.
    Game::GridObject* ReturnSlotOf(Game::Building& building);

public:
    // Life of the map (life/): ambient objects, birds, upgrade offer, weather, hints, tutorial.
    struct TimedRemoval {
        Engine::Actor* actor = nullptr;
        float secondsLeft = 0.0f;
    };
    struct TutorialTimer {
        TutorialRecord step;
        float timer = 0.0f;
    };
    struct AmbientEntry {
        float minimum = 0.0f;
        float maximum = 0.0f;
        Game::GridObject* object = nullptr;
    };
    struct DecorativeBird {
        bool flying = false;
        float wait = 0.0f;
        float waitClock = 0.0f;
        float flapPause = 0.0f;
        float flapClock = 0.0f;
        float speed = 80.0f;
        int route = 0;
        int flapCount = 0;
        Engine::SpriteActor* bird = nullptr;
        Engine::SpriteActor* shadow = nullptr;
    };
    void UpdateWeather(float dt);
    void UpdateAmbientAnimations(float dt);
    void UpdateTimedRemovals(float dt);
    void UpdateAmbientActivations(float dt);
    void UpdateDecorativeBirds(float dt);
    void UpdateHintBird(float dt);
    void UpdateTutorialTimers(float dt);
    void ShowBuildHints();
    void OnTutorialStep(const TutorialRecord& step);
    void OnTutorialUnitActingFinished(const TutorialRecord& step);
    void OnNpcTransformed();
    void OnBirdLanded();
    void OfferBirdUpgrade(Game::Building* building);
    void PickAmbientAnimation();
    void PickAmbientActivation();
    // Kind 0 the eagle, 1 the seagull; the record joins decorBirds_, whose entries keep their
    // place for the animation callbacks.
    DecorativeBird& CreateDecorativeBird(int kind);
    void ApplyBirdUpgrade(const std::string& kind);
    void ShowTutorialArrow(const TutorialRecord& step);
    void HideTutorialArrow(const std::string& uniqueName);
    void StartTutorial();
    std::vector<TimedRemoval> timedRemovals_;
    TutorialManager* tutorial_ = nullptr;
    std::vector<TutorialTimer> tutorialTimers_;
    Game::GridObject* mail_ = nullptr;
    Game::Tooltip* hintTooltip_ = nullptr;
    Game::Building* birdTarget_ = nullptr;
    std::map<std::string, AmbientEntry> ambientAnims_;
    std::vector<std::string> ambientAnimNames_;
    std::map<std::string, AmbientEntry> ambientActivations_;
    std::vector<std::string> ambientActivationNames_;
    Game::Bird* bird_ = nullptr;
    // The weather cycle as the level sets it.
    std::string weatherType_;
    float weatherNextMin_ = 0.0f;
    float weatherNextMax_ = 0.0f;
    float weatherDuration_ = 0.0f;
    float weatherDelay_ = 0.0f;
    Engine::SoundActor* weatherSound_ = nullptr;
    // The level's weather, stopped until the weather cycle starts it; null without weather.
    Game::CustomParticleSystem* weather_ = nullptr;
    bool weatherActive_ = false;
    std::set<std::pair<std::string, int>> birdOffers_;
    bool birdArmed_ = true;
    float birdPerchClock_ = 0.0f;
    float birdPerchTime_ = 5.0f;
    std::list<DecorativeBird> decorBirds_;
    std::string ambientAnimCurrent_;
    float ambientAnimClock_ = 0.0f;
    std::string ambientActivationCurrent_;
    float ambientActivationClock_ = 0.0f;
    float weatherClock_ = 0.0f;
    float weatherActiveClock_ = 0.0f;

public:
    // Bonuses (bonuses/): bonuses and their pick-ups, comets, tasks.
    // A bonus in effect: its object stays on the map, filling its bar, until the duration has run.
    struct BonusPickup {
        std::function<void(BonusPickup*)> callback;
        Game::GridObject* bonus = nullptr;
        float duration = 0.0f;
        float elapsed = 0.0f;
    };
    struct CometFlight {
        Game::GridObject* comet = nullptr;
        float distance = 0.0f;
        Deku2D::Vector2 start{0.0f, 0.0f};
        Deku2D::Vector2 direction{0.0f, 0.0f};
        std::function<void()> onArrival;
    };
    void UpdateBonusPickups(float dt);
    void UpdateTaskComets(float dt);
    void UpdateBriefingComets(float dt);
    void SetCometsPaused(bool paused);
    void StartBonus(Game::GridObject* bonus);
    void EndBonus(Game::GridObject* bonus);
    float GetBootsRatio() const;
    float GetBootsDuration() const;
    float GetBagAmount() const;
    void ShowBagAmount();
    // start in the coordinates of the HUD's top layer; taskLine a line of its task list.
    void LaunchTaskComet(Deku2D::Vector2 start, int taskLine, std::function<void()> onArrival);
    void LaunchBriefingComet(Deku2D::Vector2 start, int taskLine, std::function<void()> onArrival);
    // The object was reached: its tasks' targets are done, by comet unless its name is short.
    void CheckTasks(Game::GridObject* object);
    // Ends the record's bonus: it leaves bonusPickups_ (which frees it), the bonus ends and its
    // producer resumes. A record no longer listed changes nothing.
    void OnBonusPickupDone(BonusPickup* pickup);
    // The work-speed factors of the Boots, Axe and Hammer bonuses.
    static float bootsFactor_;
    static float axeFactor_;
    static float hammerFactor_;
    std::vector<std::unique_ptr<BonusPickup>> bonusPickups_;
    float bagAmount_ = 0.0f;
    std::vector<CometFlight> taskComets_;
    std::vector<CometFlight> briefingComets_;
    float cometSpeed_ = 500.0f;

private:
    // The Boots record of the first shoemaker's house's level; null for a level without one.
    const Game::BootsBonusSettings* BootsRecord() const;
    void SetWorkerFactors(float Game::Workman::*factor, float value);
    Deku2D::Vector2 TaskLineCentre(int taskLine, Deku2D::Vector2 otherwise) const;
    CometFlight LaunchComet(Deku2D::Vector2 start, int taskLine, std::function<void()> onArrival);
    void UpdateComets(std::vector<CometFlight>& flights, float dt);
    void CheckTasksFor(const std::string& name, Deku2D::Vector2 from);

public:
    // Object scripts (scripts/).
    // The level's events run the scripts that objects carry. A script that is no JSON object of
    // texts and objects, a condition on an object that is gone and a path through no value are
    // skipped with a log line; event passes nest (a "replace" answered by a replacement) at
    // most kMaxScriptEventDepth deep.
    static constexpr int kMaxScriptEventDepth = 8;
    void FireScriptEvent(const std::string& eventName);
    void RunScript(const std::string& scriptText);
    Game::GridObject* FindScriptObject(const std::string& uniqueName) const;
    // Null for a path that names no value with a text form.
    static std::optional<std::string> GetPropertyByPath(Game::GridObject* object,
                                                        std::span<const std::string> path);
    static bool SetPropertyByPath(Game::GridObject* object, std::span<const std::string> path,
                                  const std::string& text);
    bool EvaluateCondition(const std::string& term);
    // The "|" and "&" expression of a condition member.
    bool EvaluateConditionExpression(const std::string& expression);
    void ExecuteAction(const std::string& key, const std::string& value);
    static int SplitAtOperator(const std::vector<std::string>& operators, const std::string& text,
                               std::string& left, std::string& right);
    Game::EventObject* event_ = nullptr;
    int scriptEventDepth_ = 0;
};
