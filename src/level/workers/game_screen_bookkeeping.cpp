// The level screen's count of resting workers, the order queue, the availability the hover
// and the clicks read, the list operations on paths and the label of a stock change.
#include <algorithm>
#include <string>
#include <utility>

#include "src/engine/animation/animate.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"
#include "src/grid/grid.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/level/game_screen.h"

// Keeps the records that orders and trips share. Coming home raises a free worker count, which
// lifts the halt on automatic pick-ups and refreshes the faces and the hover. An order lives under
// one number in both orderQueue_ and queuedOrders_, and the two must change together. The path
// helpers turn a balloon route's indices into cells and cut them at the worker's position. Order
// numbers and the chosen variant are static, so every level screen shares them.
int GameScreen::nextOrderNumber_ = 0;
std::string GameScreen::chosenVariant_;

const std::string& GameScreen::ClearSlotChoice() {
    // The byte 255 alone: no variant is under the pointer.
    chosenVariant_ = std::string(1, static_cast<char>(0xFF));
    return chosenVariant_;
}

void GameScreen::OnWorkerCameHome() {
    workerCameHome_ = true;
    autoPickupsHalted_ = false;
}

// A negative delta sends workers out and leaves the pick-ups halted if they were. The camp must
// exist here, whereas the storehouse may be missing.
void GameScreen::AddCampFreeWorkers(int delta) {
    campFreeWorkers_ += delta;
    if (delta > 0) OnWorkerCameHome();
    camp_->ShowFaces(campFreeWorkers_);
    RefreshHover();
}

void GameScreen::AddStorehouseFreeWorkers(int delta) {
    storehouseFreeWorkers_ += delta;
    if (delta > 0) OnWorkerCameHome();
    if (storehouse_ != nullptr) storehouse_->ShowFaces(storehouseFreeWorkers_);
    RefreshHover();
}

void GameScreen::OnStorehouseDestroyed() {
    if (storehouse_ == nullptr) return;
    // The entrance is read before the pointer is cleared. An entrance at 10, 7 gives the release
    // cell 11, 9, which is the pixel position 176, 144.
    const Game::GridCell entrance = storehouse_->GetEntranceCell();
    storehouseReleaseCell_ = {entrance.Column + 1, entrance.Row + 2};
    // Cleared before the workers are dispatched, so that DispatchUnit no longer considers the
    // storehouse as a home.
    storehouse_ = nullptr;
    const int resting = storehouseFreeWorkers_;
    storehouseFreeWorkers_ = 0;
    // Stays set while the workers are released, because ProcessAutoPickups takes it as a sign that
    // a worker is available.
    storehouseReleasePending_ = resting != 0;
    // They walk home from the release cell, free units on the way, and rest in the camp.
    for (int i = 0; i < resting; ++i) {
        Game::Workman* worker = SpawnWorker();
        worker->SetPositionAndCell({static_cast<float>(storehouseReleaseCell_.Column * 16),
                                    static_cast<float>(storehouseReleaseCell_.Row * 16)});
        DispatchUnit(worker);
    }
    storehouseReleasePending_ = false;
}

// A unit of kind 1 to 4 settles the value at 2 at once. Otherwise a visible first balloon gives 0,
// else a visible second one gives 1, and with neither the old value stands. The path searches
// overwrite path_, so a caller must not rely on it afterwards.
void GameScreen::UpdateWorkerAvailability() {
    for (Game::Workman* unit : units_) {
        const int kind = unit->GetTaskKind();
        if (kind >= 1 && kind <= 4) {
            workerAvailability_ = 2;
            return;
        }
        // A worker heading for the camp with no storehouse standing needs no search. For the rest
        // the value becomes 2 when neither home can be reached on foot.
        if (kind == 6 && !(unit->GetTarget() == camp_ && storehouse_ == nullptr)) {
            const Game::GridCell cell = unit->GetCell();
            if (!FindPathToObject(cell, camp_) && storehouse_ != nullptr &&
                !FindPathToObject(cell, storehouse_)) {
                workerAvailability_ = 2;
                return;
            }
        }
        if (balloonRoute_ == nullptr) continue;
        if (balloonRoute_->firstBalloon != nullptr && balloonRoute_->firstBalloon->IsVisible())
            workerAvailability_ = 0;
        else if (balloonRoute_->secondBalloon != nullptr && balloonRoute_->secondBalloon->IsVisible())
            workerAvailability_ = 1;
    }
}

void GameScreen::DispatchWorkerOf(Game::GridObject* object) {
    for (Game::Workman* unit : units_) {
        if (unit->GetTarget() == object) {
            DispatchUnit(unit);
            // One worker is sent, the first in the list with this target.
            return;
        }
    }
}

int GameScreen::QueueOrder(Game::GridObject* target) {
    for (const auto& [number, order] : queuedOrders_) {
        if (order.target == target) return nextOrderNumber_;
    }
    const int number = nextOrderNumber_++;
    orderQueue_.push_back(number);
    queuedOrders_[number] = {1, target};
    return number;
}

// A number that is not queued changes nothing.
void GameScreen::RemoveQueuedOrder(int number) {
    queuedOrders_.erase(number);
    const auto queued = std::find(orderQueue_.begin(), orderQueue_.end(), number);
    if (queued != orderQueue_.end()) orderQueue_.erase(queued);
}

// Returns -1 for no target or no order. Numbers start at 0, so a result of 0 is a real order.
int GameScreen::FindQueuedOrder(Game::GridObject* target) const {
    if (target == nullptr) return -1;
    for (const auto& [number, order] : queuedOrders_) {
        if (order.target == target) return number;
    }
    return -1;
}

std::vector<Game::GridCell> GameScreen::CellsFromIndexList(std::vector<int>& indices) {
    std::vector<Game::GridCell> cells;
    cells.reserve(indices.size());
    // The grid is 66 columns wide: index 135 is column 3 of row 2, as 2 * 66 + 3 = 135. The
    // caller's list is emptied afterwards.
    for (const int index : indices) cells.push_back({index % 66, index / 66});
    indices.clear();
    return cells;
}

std::vector<Game::GridCell> GameScreen::ReversePath(std::vector<Game::GridCell> cells) {
    std::reverse(cells.begin(), cells.end());
    return cells;
}

std::vector<Game::GridCell> GameScreen::PathBefore(const std::vector<Game::GridCell>& cells, int column,
                                                   int row) {
    const Game::GridCell wanted{column, row};
    const auto last = std::find(cells.rbegin(), cells.rend(), wanted);
    // A cell that is not on the path leaves the path whole.
    if (last == cells.rend()) return cells;
    // The search runs from the back, so the last occurrence counts: A B C B cut at B gives A B C.
    // base() points one past the match, hence the step back.
    return {cells.begin(), last.base() - 1};
}

void GameScreen::ShowResourceLabel(const Game::GameResources& delta, Game::GridObject* source) {
    auto* label = new Engine::TransformActor;
    label->SetPosition({0.0f, 0.0f});
    label->SetScale({1.0f, 1.0f});
    label->SetPivot({0.5f, 0.5f});
    // Each pair is an icon frame and the amount shown beside it, in display order.
    const std::pair<int, int> counts[] = {
        {9, delta.Food}, {4, delta.Wood}, {5, delta.Stones}, {7, delta.Money}, {0, delta.Bombs}};
    float x = 0.0f;
    std::string separator;
    for (const auto& [frame, count] : counts) {
        if (count == 0) continue;
        auto* text = new Engine::TextActor;
        text->SetFont("res/fonts/10_white.fxml");
        text->SetPosition({x, 0.0f});
        // Negative numbers bring their own sign: 2 food and -3 wood read "+2" and ", -3", each
        // followed by its icon.
        text->SetText(separator + (count >= 1 ? "+" : "") + std::to_string(count));
        text->OnLoaded();
        label->AddChild(text);
        x += static_cast<float>(static_cast<int>(text->GetSize().x));
        auto* icon = new Engine::SpriteActor;
        icon->SetSpriteId("IMG_II_TIPS_ICONS");
        icon->SetFrame(frame);
        icon->SetPosition({x, -5.0f});
        icon->OnLoaded();
        label->AddChild(icon);
        x += icon->GetSize().x;
        separator = ", ";
    }
    label->GetSize() = {x, 20.0f};
    GetTop()->InsertChild(label, 0);
    // The null test keeps a missing source from matching a missing storehouse; in both cases the
    // label rises from the camp.
    Game::GridObject* from = source != nullptr && source == storehouse_ ? source : camp_;
    const Deku2D::Vector2 base = from->GetBaseCenter();
    const Deku2D::Vector2 start{from->GetPosition().x + base.x, from->GetPosition().y + base.y};
    constexpr float kSeconds = 1.2f;
    // The label is deleted when this movement ends. Colour and scale run for the same 1.2 seconds,
    // so they finish along with it.
    Engine::Utils::AnimatePosition(label, {start, {start.x, start.y - 50.0f}}, kSeconds, 0,
                                   [label](Engine::Animator*) { label->ScheduleDelete(); });
    const Engine::Color clear = Engine::Color::FromArgb(0x00FFFFFF),
                        white = Engine::Color::FromArgb(0xFFFFFFFF);
    Engine::Utils::AnimateColorPath(label, {clear, white, white, white, clear}, kSeconds, 0, nullptr);
    // Sixteen steps in all: four to grow past full width, eight at rest and the first four
    // mirrored to shrink away.
    std::vector<Deku2D::Vector2> scales = {{0.0f, 0.0f}, {0.8f, 1.0f}, {1.2f, 1.0f}, {0.9f, 1.0f}};
    scales.insert(scales.end(), 8, {1.0f, 1.0f});
    scales.insert(scales.end(), {{0.9f, 1.0f}, {1.2f, 1.0f}, {0.8f, 1.0f}, {0.0f, 0.0f}});
    Engine::Utils::AnimateScale(label, scales, kSeconds, 0, nullptr);
}
