/*
 * Runs an object of the level: its named child parts, hover and selection look, pulse, timeout,
 * hit test and footprint. OnLoaded looks up the main parts and OnPlaced builds on them, so it has
 * to come second. A part that is absent stays null, and the methods using it skip it or fall back
 * to a default. The icon's frame and visibility are remembered apart from what is on screen, so
 * that temporary looks can be undone. The footprint's cell tuples feed the neighbour search, the
 * anchor cell, the bounds and the debug drawing.
 */
#include "src/grid/grid_object.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "engine/media/render/renderer.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/sprite_actors.h"
#include "src/grid/resources_actor.h"
#include "src/widgets/radial_bar.h"

namespace Game {

namespace {

HeldInListHook gHeldInListHook = nullptr;

}  // namespace

// One hook serves all objects: a new one replaces the last, and null turns the destructor's check
// off.
void SetHeldInListHook(HeldInListHook hook) {
    gHeldInListHook = hook;
}

// With WAYFORGE_OBJECT_CHECKS defined, the hook names a list that still holds this object, or
// returns null. A name is fatal here, where the object is still known, rather than later when the
// list follows a dangling pointer.
GridObject::~GridObject() {
#ifdef WAYFORGE_OBJECT_CHECKS
    if (gHeldInListHook == nullptr) return;
    if (const char* list = gHeldInListHook(this)) {
        appFatalErrorAt(
            "Grid object \"" + UniqueName + "\" deleted while the level screen's " + list + " holds it",
            __FILE__, __LINE__);
    }
#endif
}

namespace {

constexpr int kCellPixels = 16;

Engine::SpriteActor* AsSpriteActor(Engine::Actor* actor) {
    return static_cast<Engine::SpriteActor*>(
        mflect::object_cast(actor, Engine::SpriteActor::StaticTypeInfo()));
}

Engine::Actor* BindPart(Engine::Actor& object, const char* name) {
    Engine::Actor* part = object.FindChild(name, true);
    if (part == nullptr)
        logPrintf("GridObject \"%s\": no \"%s\" part; what needs it does nothing", object.GetName().c_str(),
                  name);
    return part;
}

void SetVisibleIfAny(Engine::Actor* actor, bool visible) {
    if (actor != nullptr) actor->SetVisible(visible);
}

// Both ends are excluded, so a box of zero width or height contains no point.
bool Strictly(float low, float value, float high) {
    return low < value && value < high;
}

// The overlay colour of a footprint value; none outside 0..5.
const uint32_t* FootprintColor(int value) {
    static constexpr uint32_t kColors[] = {0x80FF0000, 0x8080FF00, 0x800080FF,
                                           0x800080FF, 0x80FF00FF, 0x8022B14C};
    return value >= 0 && value < static_cast<int>(std::size(kColors)) ? &kColors[value] : nullptr;
}

// A pixel position for the debug drawing; none for what no int holds.
bool ToPixel(float value, int& pixel) {
    // Written as a negated comparison so that NaN is refused too; it would pass a plain test for
    // values that are too large.
    if (!(std::fabs(value) < 1.0e9f)) return false;
    pixel = static_cast<int>(value);
    return true;
}

}  // namespace

const mflect::type_info* GridObject::StaticTypeInfo() {
    // The lookup by name runs on the first call and its result is kept for the rest of the run.
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("GridObject");
    return typeInfo;
}

const mflect::type_info* GridObject::GetTypeInfo() const {
    return StaticTypeInfo();
}

void GridObject::OnLoaded() {
    TransformActor::OnLoaded();
    visual_ = BindPart(*this, "Visual");
    if (visual_ != nullptr) visual_->SetHitTestMethod(Engine::kHitChildren);
    resources_ = BindPart(*this, "Resources");
    if (resources_ != nullptr) resources_->SetHitTestMethod(Engine::kHitNever);
    // Looked up without BindPart, so an object with no selection frame logs nothing.
    selection_ = FindChild("Selection", true);
    SetVisibleIfAny(selection_, false);
    baseAlpha_ = Color.a;
}

// Swaps the "BarFront" sprite for a radial bar that shows the same sprite, then hides the bar
// parts until SetProgressVisible asks for them. Needs visual_ from OnLoaded.
void GridObject::OnPlaced() {
    if (visual_ != nullptr) {
        for (int i = 0; i < visual_->GetChildCount(); ++i) {
            Engine::SpriteActor* part = AsSpriteActor(visual_->GetChild(i));
            if (part == nullptr) continue;
            if (part->GetName() == "BarBack") barBack_ = part;
            if (part->GetName() != "BarFront") continue;
            auto* bar = new RadialBar();
            bar->SetSprite(part->GetSprite());
            // The bar is positioned by the front's centre: a front at x 10 and 40 wide puts it at
            // x 30.
            bar->SetPosition({part->Position.x + part->Size.x / 2, part->Position.y + part->Size.y / 2});
            // With the front at index 3, the bar takes 3, the front moves to 4 and the loop goes
            // on at 5. Without the extra increment the front would be handled again and gain
            // another bar on each pass.
            visual_->InsertChild(bar, i++);  // just before the front, which the walk meets again
            progressBar_ = bar;
            part->SetVisible(false);
        }
    }
    SetVisibleIfAny(barBack_, false);
    SetVisibleIfAny(progressBar_, false);
    button_ = Engine::Utils::FindNamed<Engine::SpriteActor>(*this, "Button");
    icon_ = Engine::Utils::FindNamed<Engine::SpriteActor>(*this, "Icon");
    if (icon_ != nullptr) {
        // The placed look, to which SetIconEnabled and SetIconOverride return.
        iconVisible_ = icon_->Visible;
        iconFrame_ = icon_->GetSpriteFrame();
    }
    if (AnimateWind) Engine::Utils::MorphBaseIntoDistMeshAndAnimate_(this);
}

void GridObject::OnHoverEnter() {
    if (Selectable) highlighted_ = true;
    // Kind 3 leaves the selection frame's visibility alone on entering, though OnHoverLeave hides
    // it for any kind.
    if (selectionKind_ != 3) SetVisibleIfAny(selection_, Selectable);
    // Frame 2 is the disabled button set by SetIconEnabled, which hovering must not replace; 0 and
    // 1 are the plain and hovered frames.
    if (button_ != nullptr && button_->GetSpriteFrame() != 2) button_->SetFrame(1);
    if (icon_ != nullptr && icon_->GetSpriteFrame() == 0) icon_->SetFrame(1);
}

void GridObject::OnHoverLeave() {
    highlighted_ = false;
    HideSelection();
    if (button_ != nullptr && button_->GetSpriteFrame() != 2) button_->SetFrame(0);
    if (icon_ != nullptr && icon_->GetSpriteFrame() == 1) icon_->SetFrame(0);
}

void GridObject::SetSelectionFrame(int kind) {
    selectionKind_ = kind;
    // Kind 3 has no frame of its own, so the last one stays; other kinds serve directly as the
    // frame number.
    if (kind == 3) return;
    if (Engine::SpriteActor* frame = AsSpriteActor(selection_)) frame->SetFrame(kind);
}

void GridObject::HideSelection() {
    SetVisibleIfAny(selection_, false);
}

// Counts up to InternalTimeout and calls back once; a timeout of 0 means none. Update does not
// call this, so it has to be driven separately.
void GridObject::UpdateTimeout(float dt) {
    if (InternalTimeout == 0.0f || timeoutPaused_ || !(timeoutElapsed_ < InternalTimeout)) return;
    timeoutElapsed_ += dt;
    if (timeoutElapsed_ < InternalTimeout) return;
    // Clamping makes the first test return on later calls. With a timeout of 2, elapsed 1.9 and a
    // step of 0.2, the sum 2.1 becomes 2 and the callback runs. It comes last, so nothing here
    // overwrites what it changes.
    timeoutElapsed_ = InternalTimeout;
    if (timeoutCallback_) timeoutCallback_(this);
}

// A pulse sweeps the phase from -1 to 1, and passing 1 starts the next sweep. StartPulse sets the
// phase to 1, so the first positive step wraps at once and is already counted. Starting from a
// count of 0 with a limit of 2, the wraps count 1, 2 and 3, and the third ends the pulsing after
// two full sweeps.
void GridObject::Update(float dt) {
    TransformActor::Update(dt);
    if (!pulsing_) return;
    pulsePhase_ += pulseSpeed_ * dt;
    if (pulsePhase_ <= 1.0f) return;
    ++pulseCount_;
    pulsePhase_ = -1.0f;
    if (pulseCount_ <= pulseLimit_) return;
    highlighted_ = false;
    pulsing_ = false;
    pulsePhase_ = 1.0f;
    pulseCount_ = 0;
}

void GridObject::StopPulse() {
    pulsing_ = false;
    highlighted_ = false;
    pulsePhase_ = 1.0f;
}

void GridObject::StartPulse() {
    pulsing_ = true;
    highlighted_ = false;
    pulsePhase_ = 1.0f;
}

// The box is relative to the drawn position. In kHitChildren mode it adds to the children's area,
// so a point between the sprites still hits; modes other than the two named here ignore the box.
bool GridObject::HitTest(const Deku2D::Vector2& point) {
    if (!IsVisible()) return false;
    const float x = point.x - renderState_.Position.x, y = point.y - renderState_.Position.y;
    const bool inBox = Strictly(HitBox.Min.x, x, HitBox.Max.x) && Strictly(HitBox.Min.y, y, HitBox.Max.y);
    switch (HitTestMethod) {
        case Engine::kHitBox:
            return inBox;
        case Engine::kHitChildren:
            return Actor::HitTest(point) || inBox;
        default:
            return Actor::HitTest(point);
    }
}

void GridObject::PostDraw() {
    int x = 0, y = 0;
    if (!ToPixel(renderState_.Position.x, x) || !ToPixel(renderState_.Position.y, y)) return;
    if (DrawGrid) {
        for (const CellTuple& cell : Grid) {
            const uint32_t* color = FootprintColor(cell.Value);
            const long left = x + static_cast<long>(cell.Column) * kCellPixels;
            const long top = y + static_cast<long>(cell.Row) * kCellPixels;
            // Far cells are skipped so that the casts to int and the added cell size stay in
            // range.
            if (color == nullptr || std::labs(left) > 1000000 || std::labs(top) > 1000000) continue;
            grFillRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left) + kCellPixels,
                       static_cast<int>(top) + kCellPixels, *color);
        }
    }
    if (DrawHitBoxes) OutlineBox(HitBox, 0xFFFFFF00);
}

void GridObject::OutlineBox(const Engine::Box& box, uint32_t colour) const {
    int x = 0, y = 0, minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Nothing is drawn unless the position and all four edges fit, since one bad edge would spoil
    // the rectangle.
    if (ToPixel(renderState_.Position.x, x) && ToPixel(renderState_.Position.y, y) &&
        ToPixel(box.Min.x + x, minX) && ToPixel(box.Min.y + y, minY) && ToPixel(box.Max.x + x, maxX) &&
        ToPixel(box.Max.y + y, maxY))
        grDrawRect(minX, minY, maxX, maxY, colour);
}

// Cells with value 0 are the blocked ones whose neighbours are wanted; cells with other values are
// not expanded but are still kept out of the result. A single blocked cell gives its eight
// neighbours, two side by side give ten. Both branches below return the same cells in the same
// order.
std::vector<GridCell> GridObject::GetSurroundingCells() {
    static constexpr int kSteps[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                         {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    std::vector<GridCell> cells;
    // The neighbours of the blocked cells, each once, in the order first met; none of the
    // footprint.
    const auto collect = [&](const auto& isNew) {
        for (const CellTuple& tuple : Grid) {
            if (tuple.Value != 0) continue;
            for (const auto& step : kSteps) {
                const GridCell cell{tuple.Column + step[0], tuple.Row + step[1]};
                // The test may also record the cell as met, so it must run exactly once for each
                // candidate.
                if (isNew(cell)) cells.push_back(cell);
            }
        }
    };
    // Every search to the object asks for these: the cells met are marked on a map of the
    // footprint's box and its border rather than looked for in the lists, unless a footprint
    // spreads far (a level may hold any numbers).
    if (Grid.empty()) return cells;
    constexpr int64_t kMarkedBoxCells = 4096;
    const auto byColumn = [](const CellTuple& a, const CellTuple& b) { return a.Column < b.Column; };
    const auto byRow = [](const CellTuple& a, const CellTuple& b) { return a.Row < b.Row; };
    const auto [leftmost, rightmost] = std::minmax_element(Grid.begin(), Grid.end(), byColumn);
    const auto [topmost, bottommost] = std::minmax_element(Grid.begin(), Grid.end(), byRow);
    // The box grows by one cell on each side: columns 0 to 2 give left -1 and width 5. The 64-bit
    // sums keep extreme level numbers from overflowing.
    const int64_t left = int64_t{leftmost->Column} - 1, top = int64_t{topmost->Row} - 1;
    const int64_t width = int64_t{rightmost->Column} + 2 - left, height = int64_t{bottommost->Row} + 2 - top;
    // Each side is checked before the product, which could itself overflow for a widely spread
    // footprint.
    if (width <= kMarkedBoxCells && height <= kMarkedBoxCells && width * height <= kMarkedBoxCells) {
        enum : uint8_t { kUnmet, kFootprint, kMet };
        std::array<uint8_t, kMarkedBoxCells> marks;
        // The array starts uninitialised; clearing just the part in use keeps small footprints
        // cheap.
        std::fill_n(marks.begin(), width * height, kUnmet);
        const auto mark = [&](int column, int row) -> uint8_t& {
            // Neighbours lie at most one cell outside the footprint's box, so the index stays
            // inside the cleared part. With left and top -1 and width 5, cell (1, 0) has index 2 +
            // 5 = 7.
            return marks[static_cast<size_t>((column - left) + (row - top) * width)];
        };
        // Must precede the collecting, or footprint cells would pass as unmet neighbours.
        for (const CellTuple& tuple : Grid) mark(tuple.Column, tuple.Row) = kFootprint;
        collect([&](const GridCell& cell) {
            uint8_t& met = mark(cell.Column, cell.Row);
            if (met != kUnmet) return false;
            met = kMet;
            return true;
        });
        return cells;
    }
    collect([&](const GridCell& cell) {
        return std::none_of(
                   Grid.begin(), Grid.end(),
                   [&](const CellTuple& t) { return t.Column == cell.Column && t.Row == cell.Row; }) &&
               std::find(cells.begin(), cells.end(), cell) == cells.end();
    });
    return cells;
}

// Derives a grid cell from the position and the footprint's first tuple, so the tuples' order
// matters. Position (100, 200) with first cell (1, 0) gives 108 / 16 = 6.75 and 224 / 16 = 14,
// hence cell (6, 14).
GridCell GridObject::GetAnchorCell() const {
    const CellTuple first = Grid.empty() ? CellTuple{} : Grid.front();
    const float column = (static_cast<float>(first.Column) * 16.0f - 8.0f + Position.x) / 16.0f;
    const float row = (Position.y + static_cast<float>(first.Row) * 16.0f + 24.0f) / 16.0f;
    // Far beyond the grid, yet a cell index that no sum of a row and a column overflows.
    constexpr float kFarCells = 1.0e6f;
    const auto cellOf = [](float cells) {
        // Checked before the cast, which is undefined for NaN and for values no int holds. The
        // cast cuts toward zero, so -0.5 gives 0.
        return std::isfinite(cells) && std::fabs(cells) < kFarCells ? static_cast<int>(cells) : -1;
    };
    return {cellOf(column), cellOf(row)};
}

Engine::Box GridObject::GetFootprintBounds() const {
    // Returned early because the infinite start values below would otherwise remain as the bounds.
    if (Grid.empty()) return {};
    Engine::Box bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const CellTuple& cell : Grid) {
        const float left = static_cast<float>(cell.Column) * kCellPixels;
        const float top = static_cast<float>(cell.Row) * kCellPixels;
        bounds.Min = {std::min(bounds.Min.x, left), std::min(bounds.Min.y, top)};
        // Cells (0, 0) and (1, 0) give a box from (0, 0) to (32, 16), whatever their values.
        bounds.Max = {std::max(bounds.Max.x, left + kCellPixels), std::max(bounds.Max.y, top + kCellPixels)};
    }
    return bounds;
}

// The centre is in the coordinates of the base's own Position, without Visual's offset; with no
// base it is the middle of the object's size.
Deku2D::Vector2 GridObject::GetBaseCenter() const {
    auto* base = static_cast<Engine::TransformActor*>(
        mflect::object_cast(FindChild("Visual/Base", false), Engine::TransformActor::StaticTypeInfo()));
    if (base == nullptr) return {Size.x / 2, Size.y / 2};
    return {base->Position.x + base->Size.x / 2, base->Position.y + base->Size.y / 2};
}

ResourcesActor* GridObject::FindResources(const std::string& name) const {
    if (resources_ == nullptr) return nullptr;
    return Engine::Utils::FindNamed<ResourcesActor>(*resources_, name);
}

// An unknown name reads as default resources, and SetResources drops a write to one silently, so
// callers that must know should use FindResources.
GameResources GridObject::GetResources(const std::string& name) const {
    const ResourcesActor* record = FindResources(name);
    return record != nullptr ? record->Resources : GameResources();
}

void GridObject::SetResources(const std::string& name, const GameResources& resources) {
    if (ResourcesActor* record = FindResources(name)) record->Resources = resources;
}

void GridObject::SetProgressVisible(bool visible) {
    SetVisibleIfAny(barBack_, visible);
    SetVisibleIfAny(progressBar_, visible);
}

void GridObject::HideVisualSprites() {
    if (visual_ == nullptr) return;
    visual_->ForEachChild(
        [](Engine::Actor* child) {
            // Children of other types keep their visibility.
            if (mflect::object_cast(child, Engine::SpriteActor::StaticTypeInfo()) != nullptr)
                child->SetVisible(false);
            return true;
        },
        false);
}

// Leaves iconVisible_ as it was, so a later SetIconEnabled or SetIconOverride(false) can bring the
// placed visibility back.
void GridObject::SetIconVisible(bool visible) {
    SetVisibleIfAny(icon_, visible);
    SetVisibleIfAny(button_, visible);
}

void GridObject::SetIconFrame(int frame) {
    if (icon_ != nullptr) icon_->SetFrame(frame);
    // Kept even without an icon, since SetIconEnabled calculates from it.
    iconFrame_ = frame;
}

void GridObject::SetIconEnabled(bool enabled) {
    // A disabled picture sits eight frames after its enabled one: 3 becomes 11. A remembered frame
    // of 8 would need 16, past the last one allowed, and the call then changes nothing.
    const int frame = iconFrame_ + (enabled ? 0 : 8);
    if (frame > 15) return;
    const auto showsHover = [&] {
        return icon_ != nullptr && (icon_->GetSpriteFrame() == 0 || icon_->GetSpriteFrame() == 1);
    };
    // An icon showing frame 0 or 1 is in its hover pair, or overridden, and is left alone.
    if (icon_ != nullptr && !showsHover()) {
        icon_->SetFrame(frame);
        icon_->SetVisible(iconVisible_);
    }
    if (button_ != nullptr) {
        // Evaluated again after the icon may have changed: an icon now at 11 gives the disabled
        // button frame 2, one still at 0 or 1 gives 0.
        button_->SetFrame(!enabled && !showsHover() ? 2 : 0);
        button_->SetVisible(iconVisible_);
    }
}

// Forces the icon visible at frame 0 without touching the remembered look, which switching off
// restores. Without an icon the button is not changed either.
void GridObject::SetIconOverride(bool on) {
    if (icon_ == nullptr) return;
    iconOverride_ = on;
    icon_->SetVisible(on || iconVisible_);
    icon_->SetFrame(on ? 0 : iconFrame_);
    SetVisibleIfAny(button_, on || iconVisible_);
}

void GridObject::SetDebugDraw(bool on) {
    DrawGrid = on;
    DrawHitBoxes = on;
}

void GridObject::SetHitBox(const Engine::Box& box) {
    HitBox.Max = box.Max;
    HitBox.SetMin(box.Min);
}

void GridObject::SetSelectable(const bool& selectable) {
    Selectable = selectable;
    // Turning selection on shows nothing yet; the frame waits for the next OnHoverEnter.
    if (!selectable) HideSelection();
}

void GridObject::SetLinkedUnit(Workman* worker) {
    // Stored before the callback so that it sees the new worker; it runs on every call, also when
    // the worker is null or unchanged.
    linkedUnit_ = worker;
    if (linkCallback_) linkCallback_(this);
}

}  // namespace Game
