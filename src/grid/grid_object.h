#pragma once
// The base of every object on a level's grid (buildings, camps, trees, obstacles, ropes,
// workers) and, through the button, of every button: a transform actor with a footprint of
// cells, links to the named parts of its visual subtree, hover and selection display, an
// internal count-down, a pulsing highlight, a hit box and a debug overlay. Its visual states
// and its transformation into another variant of its template are in grid_object_states.cpp
// and grid_object_transform.cpp.
#include <functional>
#include <string>
#include <vector>

#include "src/engine/box.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/cell_tuple.h"
#include "src/grid/game_resources.h"
#include "src/grid/grid_cell.h"

namespace Game {

class GridObject;
class GridObjectHolder;
class RadialBar;
class ResourcesActor;
class Workman;

// Asked by a grid object's destructor in checked builds: the name of a list of the live level
// screen that still holds the object, or null.
using HeldInListHook = const char* (*)(const GridObject*);
void SetHeldInListHook(HeldInListHook hook);

class GridObject : public Engine::TransformActor {
public:
    // Called with the object; the level screen binds itself in.
    using ObjectCallback = std::function<void(GridObject*)>;

    GridObject() = default;
    // In checked builds fatal, naming the list, while the hook finds the object still listed.
    ~GridObject() override;

    // The record registered as "GridObject", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The footprint and the hit box, outlined in world coordinates when asked for.
    void PostDraw() override;
    // The children, then the pulse.
    void Update(float dt) override;
    // False unless visible. Method 0: strictly inside HitBox; 1: the children, else the box;
    // any other: the actor's test alone.
    bool HitTest(const Deku2D::Vector2& point) override;
    // Binds "Visual" (hit through its children), "Resources" (never hit) and "Selection"
    // (hidden), and keeps the own alpha. A missing "Visual" or "Resources" is logged with the
    // object's name; what needs the part then does nothing.
    void OnLoaded() override;

    // The cells around the footprint cells of value 0 (offsets from the object's cell) that
    // are no footprint cells themselves, each once, in footprint order and for each in the
    // order east, south-east, south, south-west, west, north-west, north, north-east.
    virtual std::vector<GridCell> GetSurroundingCells();
    virtual void OnHoverEnter();
    virtual void OnHoverLeave();
    // Once the object stands in the level: binds the back bar, builds the radial bar from the
    // "BarFront" sprite (which it hides), binds the button and the icon, and starts the wind
    // sway when AnimateWind is set.
    virtual void OnPlaced();
    // Counts dt while running; the step that reaches InternalTimeout ends exactly on it and
    // calls the time-out callback once.
    virtual void UpdateTimeout(float dt);
    // Frames 0 to 2 of the "Selection" sprite by the verdict on the pointed order; 3 no frame.
    virtual void SetSelectionFrame(int kind);
    int GetSelectionFrame() const { return selectionKind_; }

    // States of the "Visual" parts (grid_object_states.cpp).
    //
    // Shows and restarts every part whose AnimGroupId shares a name with the '|'-separated
    // states and hides and stops the other named parts. soundTimeScale, when given, scales the
    // time of the sounds started. Nothing without "Visual".
    void SetState(const std::string& states, const float* soundTimeScale);
    // The last state text holds exactly that name.
    bool HasState(const std::string& name) const;
    // Restarts the parts that belong to no state; a kind of part it does not know is fatal.
    void RestartVisuals();

    // Transformation and placeholders (grid_object_transform.cpp).
    //
    // Replaces this object in its parent by the TransformTo variant of its template, which
    // takes over name, position, script and time-out callback and is placed; with
    // InterpolateTransform its named parts glide and fade from the old ones, the fades calling
    // onFinished. This object is deleted at the end of its parent's update.
    GridObject* TransformTo(const std::function<void()>& onFinished);
    // Applies every plain property of the holder's type and its bases that differs from the
    // holder's default.
    void CopyPropertiesFrom(Engine::TransformActor* holder);
    void CopyProperty(const mflect::property_info& propertyFrom, Engine::TransformActor* holder, void* value);

    // The record named so under "Resources"; all counts 0 when there is none.
    GameResources GetResources(const std::string& name) const;
    // Nothing when the record is missing.
    void SetResources(const std::string& name, const GameResources& resources);

    // The first footprint cell's cell under the object; (0, 0) stands in for the first cell
    // of an empty footprint. A coordinate that is not finite or lies far off the grid gives -1.
    GridCell GetAnchorCell() const;
    // The union of the footprint's 16 x 16 squares relative to the object; (0, 0, 0, 0) for
    // none.
    Engine::Box GetFootprintBounds() const;
    // The centre of "Visual/Base", else half the object's size.
    Deku2D::Vector2 GetBaseCenter() const;

    void HideSelection();
    void SetProgressVisible(bool visible);
    // Hides the sprite actors directly under "Visual", with their children.
    void HideVisualSprites();
    void SetIconVisible(bool visible);
    void SetIconFrame(int frame);
    // Frames 8 further on while disabled, as far as frame 15 reaches.
    void SetIconEnabled(bool enabled);
    // Forces the icon on at frame 0, or gives back its own visibility and frame.
    void SetIconOverride(bool on);
    void SetDebugDraw(bool on);

    // The box ordered on each axis (an axis with a NaN bound stays as it is).
    void SetHitBox(const Engine::Box& box);
    Engine::Box GetHitBox() const { return HitBox; }
    void SetSelectable(const bool& selectable);
    void SetGrid(const std::string& text) { SetCellTuplesFromText(Grid, text, "Grid"); }
    std::string GetGrid() const { return CellTuplesToText(Grid); }
    void SetApproachCells(const std::string& text) {
        SetCellTuplesFromText(ApproachCells, text, "ApproachCells");
    }
    std::string GetApproachCells() const { return CellTuplesToText(ApproachCells); }
    const CellTuples& GetFootprint() const { return Grid; }

    std::string GetCaption() const { return Caption; }
    std::string GetUniqueName() const { return UniqueName; }
    void SetUniqueName(const std::string& name) { UniqueName = name; }
    std::string GetTemplateName() const { return TemplateName; }
    std::string GetTransformTo() const { return transformTo_; }
    void SetTransformTo(const std::string& variant) { transformTo_ = variant; }
    std::string GetScript() const { return Script; }
    std::string GetUnitAction() const { return UnitAction; }
    std::string GetState() const { return state_; }

    Workman* GetLinkedUnit() const { return linkedUnit_; }
    // Stores the worker, then tells the link callback.
    void SetLinkedUnit(Workman* worker);
    void SetLinkCallback(ObjectCallback callback) { linkCallback_ = std::move(callback); }
    void SetTimeoutCallback(ObjectCallback callback) { timeoutCallback_ = std::move(callback); }
    const ObjectCallback& GetTimeoutCallback() const { return timeoutCallback_; }
    const ObjectCallback& GetLinkCallback() const { return linkCallback_; }
    bool HasIconOverride() const { return iconOverride_; }

    // Read by the drawing visitor's glow.
    bool IsHighlighted() const { return highlighted_; }
    bool IsPulsing() const { return pulsing_; }
    float GetPulsePhase() const { return pulsePhase_; }
    // The level screen starts a pulse.
    void StartPulse();
    // Highlight and pulse off, the phase at rest (1).
    void StopPulse();

    Engine::Actor* GetVisual() const { return visual_; }
    Engine::Actor* GetSelection() const { return selection_; }
    Engine::SpriteActor* GetBarBack() const { return barBack_; }
    RadialBar* GetProgressBar() const { return progressBar_; }
    Engine::SpriteActor* GetButton() const { return button_; }
    Engine::SpriteActor* GetIcon() const { return icon_; }

    float pulseSpeed_ = 1.0f;
    int pulseCount_ = 0;
    int pulseLimit_ = 10000;
    // Frame parity at which the grid's drawing next draws the object, and its place in the
    // last drawing order.
    int drawnMark_ = 0;
    int drawIndex_ = 0;
    float timeoutElapsed_ = 0.0f;
    bool timeoutPaused_ = false;

    // Reflected properties, named as their keys.
    int Score = 0;
    CellTuples Grid;
    CellTuples ApproachCells;
    bool DrawGrid = false;
    bool DrawHitBoxes = false;
    bool PropertyException = false;
    Engine::Box HitBox{{0.0f, 0.0f}, {32.0f, 32.0f}};
    bool Hoverable = true;
    bool Selectable = true;
    float ActionTimeout = 2.0f;
    float InternalTimeout = 0.0f;
    std::string Caption;
    std::string UnitAction = "Build";
    bool AnimateWind = false;
    std::string TemplateName;
    std::string UniqueName;
    std::string Script;
    int RenderOrder = 0;
    bool InterpolateTransform = false;
    float InterpolateDuration = 0.2f;

protected:
    // Outlines the box moved by the world position; nothing where a corner is no pixel.
    void OutlineBox(const Engine::Box& box, uint32_t colour) const;
    // A resource record under "Resources" (searched through its whole subtree); null without.
    ResourcesActor* FindResources(const std::string& name) const;

    // The reflected "TransformTo": "" removes the object after a worker's action, "nothing"
    // keeps it, any other text names the variant that replaces it.
    std::string transformTo_ = "nothing";
    uint8_t baseAlpha_ = 255;
    ObjectCallback timeoutCallback_;
    ObjectCallback linkCallback_;
    Workman* linkedUnit_ = nullptr;
    Engine::Actor* selection_ = nullptr;
    Engine::Actor* visual_ = nullptr;
    Engine::Actor* resources_ = nullptr;
    int selectionKind_ = 2;
    std::string state_;
    bool highlighted_ = false;
    bool pulsing_ = false;
    float pulsePhase_ = 0.0f;
    Engine::SpriteActor* barBack_ = nullptr;
    // Built from the "BarFront" part when placed.
    RadialBar* progressBar_ = nullptr;
    Engine::SpriteActor* button_ = nullptr;
    Engine::SpriteActor* icon_ = nullptr;
    int iconFrame_ = -1;
    bool iconVisible_ = false;
    bool iconOverride_ = false;
};

}  // namespace Game
