// The grid object core: the count-down, the pulse, hit boxes and hit tests, cells around the
// footprint, hover, selection and icons, resource records and placing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "src/engine/distortion_mesh.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object_highlight.h"
#include "src/grid/resources_actor.h"
#include "src/grid/workman.h"
#include "src/widgets/radial_bar.h"
#include "tests/grid/grid_folder.h"
#include "tests/support/reflection_documents.h"

namespace {

using Game::GridObject;

// Nominally 2.0 / 0.016 gives 125 steps, but 0.016 has no exact float form and the rounding error
// grows with each addition. The expected step is therefore found by summing the same float in the
// same order rather than written down as a constant.
TEST(GridObjectTimeout, TwoSecondsInStepsOf16MillisecondsFireOnceAndEndExactly) {
    GridObject object;
    object.InternalTimeout = 2.0f;
    int fired = 0, firedAtStep = -1;
    object.SetTimeoutCallback([&](GridObject* from) {
        EXPECT_EQ(from, &object);
        ++fired;
    });
    float sum = 0.0f;
    int firstReach = -1;
    // 200 steps come to about 3.2 seconds, so some 75 of them run after the end and would reveal a
    // second firing.
    for (int step = 0; step < 200; ++step) {
        object.UpdateTimeout(0.016f);
        if (fired == 1 && firedAtStep < 0) firedAtStep = step;
        sum += 0.016f;
        if (firstReach < 0 && sum >= 2.0f) firstReach = step;
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAtStep, firstReach);
    // Exact equality needs the elapsed time to be held at the timeout: neither the overshoot of
    // the last step nor the steps after it may show.
    EXPECT_EQ(object.timeoutElapsed_, 2.0f);
}

TEST(GridObjectTimeout, APausedOrSwitchedOffCountDownNeitherAdvancesNorFires) {
    struct Case {
        float timeout;
        bool paused;
    };
    // Each case has a single reason to stand still: the first has a length but is paused, the
    // second runs unpaused with the length 0, which means no count-down rather than one that ends
    // at once.
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        GridObject object;
        object.InternalTimeout = c.timeout;
        object.timeoutPaused_ = c.paused;
        int fired = 0;
        object.SetTimeoutCallback([&](GridObject*) { ++fired; });
        for (int step = 0; step < 100; ++step) object.UpdateTimeout(0.5f);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(object.timeoutElapsed_, 0.0f);
    }
}

// The phase starts at 1.0 and gains speed times seconds per update. Once it passes 1.0 a pulse is
// counted and the phase returns to -1.0. The excess is dropped: 1.5 becomes -1.0, not -0.5.
TEST(GridObjectPulse, StopsAfterItsLimitWithThePhaseAtOne) {
    GridObject object;
    object.pulseLimit_ = 2;
    object.pulseSpeed_ = 2.0f;
    object.StartPulse();
    object.Update(0.25f);  // 1.0 + 0.5: the first pulse ends
    EXPECT_EQ(object.pulseCount_, 1);
    EXPECT_EQ(object.GetPulsePhase(), -1.0f);
    object.Update(1.25f);  // -1.0 + 2.5: the second
    EXPECT_EQ(object.pulseCount_, 2);
    EXPECT_TRUE(object.IsPulsing());
    // Once more -1.0 + 2.5 = 1.5, but this would be pulse 3 with a limit of 2. Stopping also
    // resets the count, which is why it reads 0 below and not 3.
    object.Update(1.25f);  // the third passes the limit
    EXPECT_FALSE(object.IsPulsing());
    EXPECT_FALSE(object.IsHighlighted());
    EXPECT_EQ(object.GetPulsePhase(), 1.0f);
    EXPECT_EQ(object.pulseCount_, 0);
}

// Pulsing and being highlighted are separate states: StartPulse sets the first and leaves the
// second false. For an actor that is no GridObject the result is empty, so a caller has to check
// it before reading the fields.
TEST(GridObjectPulse, TheDrawingVisitorReadsTheHighlightOfGridObjectsOnly) {
    GridObject object;
    object.StartPulse();
    const auto highlight = Game::FindGridObjectHighlight(object);
    ASSERT_TRUE(highlight);
    EXPECT_FALSE(highlight->highlighted);
    EXPECT_TRUE(highlight->pulsing);
    EXPECT_EQ(highlight->pulsePhase, 1.0f);
    EXPECT_FALSE(Game::FindGridObjectHighlight(Engine::TransformActor()));
}

TEST(GridObjectHitBox, AxesAreOrderedUnlessABoundIsNaN) {
    GridObject object;
    test::Read(&object, "GridObject",
               R"({"HitBox": {"Min": {"X": "32", "Y": "32"}, "Max": {"X": "0", "Y": "0"}}})");
    EXPECT_EQ(object.GetHitBox().Min.x, 0.0f);
    EXPECT_EQ(object.GetHitBox().Min.y, 0.0f);
    EXPECT_EQ(object.GetHitBox().Max.x, 32.0f);
    EXPECT_EQ(object.GetHitBox().Max.y, 32.0f);
    // The axes are handled independently. On x the NaN bound stays where it was given and 4
    // remains the maximum; on y the pair 9 and 1 is still swapped.
    object.SetHitBox({{NAN, 9.0f}, {4.0f, 1.0f}});
    EXPECT_TRUE(std::isnan(object.GetHitBox().Min.x));
    EXPECT_EQ(object.GetHitBox().Max.x, 4.0f);
    EXPECT_EQ(object.GetHitBox().Min.y, 1.0f);
    EXPECT_EQ(object.GetHitBox().Max.y, 9.0f);
}

// Method 0 asks the box alone, 1 the box or the children, 2 the children alone. The edges do not
// count: with the box at 100..132, x = 100 and x = 132 both miss.
TEST(GridObjectHitTest, MethodsBoxStrictlyInsideChildrenOrBoxAndChildrenAlone) {
    struct Case {
        int method;
        Deku2D::Vector2 point;
        bool hit;
    };
    // The object at (100, 100) with the box (0, 0)-(32, 32); a child box covers (200..210, 100..110).
    const Case cases[] = {
        {0, {116, 116}, true},  {0, {100, 116}, false}, {0, {132, 116}, false},
        {0, {205, 105}, false}, {1, {116, 116}, true},  {1, {205, 105}, true},
        {1, {300, 300}, false}, {2, {116, 116}, false}, {2, {205, 105}, false},
    };
    for (const Case& c : cases) {
        GridObject object;
        auto* child = new Engine::TransformActor();
        child->Size = {10, 10};
        object.AddChild(child);
        object.SetHitTestMethod(c.method);
        // No traversal has run, so the positions are written straight into the render states that
        // the hit test reads. The child's is absolute, not relative to its parent: its box begins
        // at 200, not at 300.
        object.GetRenderState().Position = {100, 100};
        child->GetRenderState().Position = {200, 100};
        EXPECT_EQ(object.HitTest(c.point), c.hit) << c.method << " " << c.point.x;
        // Invisibility overrides the method, so even the points that hit above must now miss.
        object.SetVisible(false);
        EXPECT_FALSE(object.HitTest(c.point));
    }
}

// A footprint is a list of column, row, code triples; code 0 blocks a cell and code 1 leaves it
// free. The comparison with the list also fixes the order: from (1, 0) through (1, 1) and around
// to (1, -1).
TEST(GridObjectCells, SurroundingCellsOfBlockedFootprintCells) {
    GridObject object;
    object.SetGrid("0,0,0");
    const std::vector<Game::GridCell> eight = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                               {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    EXPECT_EQ(object.GetSurroundingCells(), eight);
    object.SetGrid("0,0,0,1,0,0");
    // Two blocked cells side by side sit in a block of 4 x 3 cells: 12 less the 2 of the footprint
    // leaves 10, with shared neighbours counted once.
    EXPECT_EQ(object.GetSurroundingCells().size(), 10u);
    object.SetGrid("0,0,0,1,0,1");  // a free neighbour is no surrounding cell, nor are its own neighbours
    EXPECT_EQ(object.GetSurroundingCells().size(), 7u);
}

TEST(GridObjectCells, AFootprintSpreadFarHasTheSameSurroundingCellsInTheSameOrder) {
    // Near cells are told apart on a map of the footprint's box; one far off leaves the box too
    // large for it, and the cells are told apart by the lists.
    GridObject near;
    // Blocked are (0, 0), (1, 0), (2, 1) and (1, 2), while (0, 1) is free. Cell (1, 1) touches all
    // four blocked cells, so a missed duplicate would show at once.
    near.SetGrid("0,0,0,1,0,0,0,1,1,2,1,0,1,2,0");
    std::vector<Game::GridCell> wanted = near.GetSurroundingCells();
    // In footprint order the blocked cells add 6, 2, 4 and 4 new neighbours, 16 in all.
    ASSERT_EQ(wanted.size(), 16u);
    // The neighbours of the distant cell (100000, 0), in the same turning order as for a near one.
    // Its triple comes last in the footprint, so they belong at the end of the list.
    for (const auto& [column, row] : std::vector<std::pair<int, int>>{{100001, 0},
                                                                      {100001, 1},
                                                                      {100000, 1},
                                                                      {99999, 1},
                                                                      {99999, 0},
                                                                      {99999, -1},
                                                                      {100000, -1},
                                                                      {100001, -1}})
        wanted.push_back({column, row});
    GridObject far;
    far.SetGrid("0,0,0,1,0,0,0,1,1,2,1,0,1,2,0,100000,0,0");
    EXPECT_EQ(far.GetSurroundingCells(), wanted);
}

TEST(GridObjectCells, AnchorAndBoundsOfTheFootprint) {
    GridObject object;
    object.SetPosition({40, 8});
    EXPECT_EQ(object.GetAnchorCell(), (Game::GridCell{2, 2}));  // (0, 0) for the missing cell
    EXPECT_EQ(object.GetFootprintBounds().Max.x, 0.0f);
    object.SetGrid("1,2,1,-1,0,1");
    // The first triple's offset (1, 2) is added to the (2, 2) found above; the second triple has
    // no part in the anchor.
    EXPECT_EQ(object.GetAnchorCell(), (Game::GridCell{3, 4}));
    // The bounds are relative to the object and reach to the far edge of the outermost cells.
    // Columns -1 to 1 give -16 to (1 + 1) * 16 = 32, rows 0 to 2 give 0 to (2 + 1) * 16 = 48.
    const Engine::Box bounds = object.GetFootprintBounds();
    EXPECT_EQ(bounds.Min.x, -16.0f);
    EXPECT_EQ(bounds.Min.y, 0.0f);
    EXPECT_EQ(bounds.Max.x, 32.0f);
    EXPECT_EQ(bounds.Max.y, 48.0f);
    // 3e9 exceeds the largest 32-bit int, and NaN and infinity have no integer value at all. The
    // anchor must still come out as a cell that IsOnGrid rejects.
    for (const Deku2D::Vector2 far : {Deku2D::Vector2{3e9f, 8}, Deku2D::Vector2{NAN, -INFINITY}}) {
        object.SetPosition(far);
        EXPECT_FALSE(Game::IsOnGrid(object.GetAnchorCell().Column, object.GetAnchorCell().Row)) << far.x;
    }
}

TEST(GridObjectParts, AMissingVisualOrResourcesIsLoggedAndItsUsesDoNothing) {
    GridObject object;
    object.SetName("Bare");
    testing::internal::CaptureStderr();
    object.OnLoaded();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("GridObject \"Bare\": no \"Visual\" part"), std::string::npos) << log;
    EXPECT_NE(log.find("GridObject \"Bare\": no \"Resources\" part"), std::string::npos) << log;
    // From here on the object has neither part. The calls have to return quietly, and the
    // resources written under "Requires" are lost, so reading them back gives the default record.
    object.SetState("NORMAL", nullptr);
    object.RestartVisuals();
    object.OnPlaced();
    object.SetResources("Requires", {1, 1, 1, 1, 1});
    EXPECT_EQ(object.GetResources("Requires"), Game::GameResources());
    EXPECT_EQ(object.GetBaseCenter().x, 0.0f);
}

TEST(GridObjectParts, ResourceRecordsByNameAnywhereUnderResources) {
    const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetResources("Requires"), Game::GameResources(1, 2, 3, 4, 5));
    EXPECT_EQ(store->GetResources("Produces"), Game::GameResources(7, 7, 7, 7, 7));
    EXPECT_EQ(store->GetResources("Limit"), Game::GameResources());
    store->SetResources("Produces", {0, 1, 0, 1, 0});
    EXPECT_EQ(store->GetResources("Produces"), Game::GameResources(0, 1, 0, 1, 0));
    // Setting a name that has no record does not create one, unlike "Produces" above, which exists
    // and is overwritten. The read that follows therefore gives the default.
    store->SetResources("WillGive", {9, 9, 9, 9, 9});
    EXPECT_EQ(store->GetResources("WillGive"), Game::GameResources());
    // The visual is hit through its children and the resources part not at all, so the latter
    // cannot catch the pointer.
    EXPECT_EQ(store->GetVisual()->GetHitTestMethod(), Engine::kHitChildren);
    EXPECT_EQ(store->FindChild("Resources", false)->GetHitTestMethod(), Engine::kHitNever);
    EXPECT_FALSE(store->GetSelection()->Visible);
    EXPECT_EQ(store->GetBaseCenter().x, 16.0f);
}

// Highlight and frame are decided separately: kind 3 highlights without a frame, and an object
// that is not selectable gets neither. The button changes to frame 1 in all three cases, so it
// does not depend on being selectable.
TEST(GridObjectHover, HighlightsOnlySelectableObjectsAndShowsTheFrameUnlessKindThree) {
    struct Case {
        bool selectable;
        int kind;
        bool highlighted, frameShown;
    };
    for (const Case c :
         {Case{true, 2, true, true}, Case{false, 2, false, false}, Case{true, 3, true, false}}) {
        const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
        store->OnPlaced();
        store->SetSelectable(c.selectable);
        store->SetSelectionFrame(c.kind);
        store->OnHoverEnter();
        EXPECT_EQ(store->IsHighlighted(), c.highlighted) << c.selectable << c.kind;
        EXPECT_EQ(store->GetSelection()->Visible, c.frameShown) << c.selectable << c.kind;
        EXPECT_EQ(store->GetButton()->GetSpriteFrame(), 1);
        // Leaving undoes all three effects, whichever of them the entering had caused.
        store->OnHoverLeave();
        EXPECT_FALSE(store->IsHighlighted());
        EXPECT_FALSE(store->GetSelection()->Visible);
        EXPECT_EQ(store->GetButton()->GetSpriteFrame(), 0);
    }
}

TEST(GridObjectHover, SelectionFramesFollowTheVerdict) {
    const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
    auto* frame = static_cast<Engine::SpriteActor*>(store->GetSelection());
    for (int kind : {0, 1, 2}) {
        store->SetSelectionFrame(kind);
        EXPECT_EQ(frame->GetSpriteFrame(), kind);
    }
    // Kind 3 has no frame of its own: the sprite keeps frame 2 from the last turn of the loop.
    store->SetSelectionFrame(3);
    EXPECT_EQ(frame->GetSpriteFrame(), 2);
}

TEST(GridObjectIcons, DisabledFramesLieEightFurtherAsFarAsFrame15) {
    struct Case {
        int iconFrame;
        bool enabled;
        int shownIcon, shownButton;
    };
    // Disabling adds 8 as long as the sum is at most 15: 3 becomes 11 and 7 becomes 15, but 8
    // would become 16 and stays 8. The button follows the icon, showing frame 2 just where the
    // icon was shifted.
    const Case cases[] = {{3, false, 11, 2}, {3, true, 3, 0}, {8, false, 8, 0}, {7, false, 15, 2}};
    for (const Case& c : cases) {
        const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
        store->OnPlaced();
        store->SetIconFrame(c.iconFrame);
        store->SetIconEnabled(c.enabled);
        EXPECT_EQ(store->GetIcon()->GetSpriteFrame(), c.shownIcon) << c.iconFrame << c.enabled;
        EXPECT_EQ(store->GetButton()->GetSpriteFrame(), c.shownButton) << c.iconFrame << c.enabled;
    }
}

TEST(GridObjectIcons, TheOverrideShowsFrameZeroAndGivesBackTheIconsOwn) {
    const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
    store->OnPlaced();
    // The icon is hidden first so that the override has to bring it back by itself.
    store->SetIconVisible(false);
    store->SetIconOverride(true);
    EXPECT_TRUE(store->GetIcon()->Visible);
    EXPECT_EQ(store->GetIcon()->GetSpriteFrame(), 0);
    EXPECT_TRUE(store->GetButton()->Visible);
    store->SetIconOverride(false);
    // Frame 3 is the icon's own from the template; the override must not have overwritten it with
    // its 0.
    EXPECT_EQ(store->GetIcon()->GetSpriteFrame(), 3);
    EXPECT_TRUE(store->GetIcon()->Visible);  // the visibility taken when placed
}

TEST(GridObjectLinks, TheLinkCallbackHearsOfEveryWorker) {
    GridObject object;
    Game::Workman worker;
    std::vector<Game::Workman*> heard;
    // The callback reads the unit back from the object, so the new link has to be stored before
    // the call. Unlinking is reported too, as a null unit.
    object.SetLinkCallback([&](GridObject* from) { heard.push_back(from->GetLinkedUnit()); });
    object.SetLinkedUnit(&worker);
    // The link ends as null before the worker goes out of scope; being declared after the object,
    // the worker is destroyed first.
    object.SetLinkedUnit(nullptr);
    EXPECT_EQ(heard, (std::vector<Game::Workman*>{&worker, nullptr}));
}

TEST(GridObjectPlacing, TheRadialBarIsBuiltFromTheFrontBarJustBeforeIt) {
    const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
    store->OnPlaced();
    Engine::Actor* visual = store->GetVisual();
    Game::RadialBar* bar = store->GetProgressBar();
    ASSERT_NE(bar, nullptr);
    auto* front = static_cast<Engine::SpriteActor*>(visual->FindChild("BarFront", false));
    EXPECT_EQ(visual->IndexOf(bar) + 1, visual->IndexOf(front));
    // A radial bar is positioned by its centre, the front sprite by its corner. The front lies at
    // (4, 6), and half of its 32 x 32 size moves the bar to (20, 22).
    EXPECT_EQ(bar->Position.x, 4.0f + 16.0f);  // centred on the 32 x 32 front
    EXPECT_EQ(bar->Position.y, 6.0f + 16.0f);
    EXPECT_FALSE(bar->Visible);
    EXPECT_FALSE(front->Visible);
    EXPECT_EQ(bar->GetProgress(), 0.0f);
    store->SetProgressVisible(true);
    EXPECT_TRUE(bar->Visible);
    EXPECT_TRUE(store->GetBarBack()->Visible);
    // The radial bar replaces the front sprite for good, so showing the progress brings up the bar
    // and the back but leaves the front hidden.
    EXPECT_FALSE(front->Visible);
    store->SetProgressVisible(false);
    EXPECT_FALSE(bar->Visible);
}

TEST(GridObjectPlacing, RestartVisualsSkipsTheRadialBarAndRestartsThePartsAfterIt) {
    const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
    store->OnPlaced();
    auto* icon = static_cast<Engine::SpriteActor*>(store->GetVisual()->FindChild("Icon", false));
    // The check below proves something only if the icon comes after the bar: a loop that ended at
    // the bar would then leave the icon stopped.
    ASSERT_GT(store->GetVisual()->IndexOf(icon), store->GetVisual()->IndexOf(store->GetProgressBar()));
    icon->Animate = true;
    store->RestartVisuals();
    EXPECT_FALSE(icon->GetSprite().Stopped);
    EXPECT_FALSE(store->GetProgressBar()->Visible);
}

TEST(GridObjectPlacing, BindsTheBackBarAndTheWindSwaysTheBase) {
    const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
    // The flag is set before OnPlaced because placing is what puts the mesh in the base's stead.
    store->AnimateWind = true;
    store->OnPlaced();
    ASSERT_NE(store->GetBarBack(), nullptr);
    EXPECT_FALSE(store->GetBarBack()->Visible);
    store->SetProgressVisible(true);
    EXPECT_TRUE(store->GetBarBack()->Visible);
    // The mesh is expected as the last child of the visual. The checked cast gives null for
    // another type, which the assertion catches before the pointer is used.
    auto* mesh = static_cast<Engine::DistortionMesh*>(
        mflect::object_cast(store->GetVisual()->GetChild(store->GetVisual()->GetChildCount() - 1),
                            &test::Record("DistortionMesh")));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), "Base");
    const float before = mesh->GetVertex(0, 0).position->x;
    for (int i = 0; i < 20; ++i) store->Update(0.016f);
    EXPECT_NE(mesh->GetVertex(0, 0).position->x, before);
}

}  // namespace

namespace {

// The tree is loaded as part of a whole scene, not as a template, so this also covers finding it
// by name and updating it through its parents.
TEST(GridObjectPlacing, ThePreviewTreeIsAGridObjectThatSwaysOncePlaced) {
    std::unique_ptr<Engine::Actor> preview(
        Engine::Utils::LoadActor(WAYFORGE_SOURCE_DIR "/tests/fixtures/prefabs/preview.json", false));
    preview->NotifyLoaded();  // its references name files of the game folder, not of this one
    // The cast checks the loaded actor's real type, so a "Tree" built as some other class ends
    // here as null.
    auto* tree = static_cast<GridObject*>(
        mflect::object_cast(preview->FindChild("Tree", false), GridObject::StaticTypeInfo()));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->AnimateWind);
    EXPECT_EQ(tree->GetResources("Produces"), Game::GameResources(0, 3, 0, 0, 0));
    tree->OnPlaced();
    Engine::Actor* visual = tree->GetVisual();
    auto* mesh = static_cast<Engine::DistortionMesh*>(
        mflect::object_cast(visual->GetChild(visual->GetChildCount() - 1), &test::Record("DistortionMesh")));
    ASSERT_NE(mesh, nullptr);
    // The sway swings back and forth, so a single later sample could fall on the starting value by
    // chance. Comparing the least and the greatest of 30 samples avoids that.
    std::vector<float> tops;
    for (int i = 0; i < 30; ++i) {
        preview->Update(0.016f);
        tops.push_back(mesh->GetVertex(0, 0).position->x);
    }
    EXPECT_EQ(visual->GetChildCount(), 1);  // the sprite it replaced is gone
    EXPECT_NE(*std::min_element(tops.begin(), tops.end()), *std::max_element(tops.begin(), tops.end()));
}

}  // namespace
