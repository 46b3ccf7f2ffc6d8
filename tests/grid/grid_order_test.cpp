// The grid's depth order of its children, with the renderer on a recording device, and the
// state of its animated layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/game_context.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/renderer_state.h"
#include "src/engine/texture_handle.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/workman.h"
#include "tests/render/recording_device.h"

namespace {

using Game::Grid;
using Game::GridObject;

// Names the actors in the order the drawing pass visits them.
class RecordingVisitor final : public Engine::ActorVisitor {
public:
    // The root is left out by its name. SetUp must therefore call the grid "Grid", and an object
    // placed under that name would be missing from the list.
    bool Visit(Engine::Actor* actor) override {
        if (actor->GetName() != "Grid") visited.push_back(actor->GetName());
        return true;
    }
    void Leave(Engine::Actor*) override {}

    std::vector<std::string> visited;
};

// An object of the given kind on world cell (column, row) with the footprint given.
template <class Object = GridObject>
Object* Place(Grid& grid, const std::string& name, int column, int row,
              const std::string& footprint = "0,0,1", int renderOrder = 0) {
    auto* object = new Object();
    object->SetName(name);
    // Column and row count cells of 16 units from the world's origin, so (2, 3) lies at (32, 48).
    object->SetPosition({column * 16.0f, row * 16.0f});
    object->SetGrid(footprint);
    object->RenderOrder = renderOrder;
    grid.AddChild(object);
    return object;
}

class GridOrder : public testing::Test {
protected:
    // The device is attached before the calls that work on the renderer, and a frame is opened
    // because the tests draw straight away. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        grAttachDevice(std::make_unique<test::RecordingDevice>(), {nullptr, 1024, 768, true});
        grState().batcher = std::make_unique<QZEngine::Graph::sVBO>();
        grSetWindowSize(1024, 768, 1.0f);
        ApplyViewportMapping(1024, 768);
        grRestoreDeviceObjects(false);
        ASSERT_TRUE(grBeginFrame());
        grid_.SetName("Grid");
    }
    // The grid is a member of the fixture, so it is destroyed after this call; its destructor runs
    // once grDone has finished.
    void TearDown() override { grDone(false); }

    // One drawing pass of the grid; the names in drawing order.
    std::vector<std::string> Draw() {
        RecordingVisitor visitor;
        Engine::RenderState base;
        // The visitor travels in the base render state, which is how the pass reaches it. It is
        // new for each call, so names of an earlier pass cannot mix in.
        base.Visitor = &visitor;
        grid_.TraverseAsRoot(base);
        return visitor.visited;
    }
    // Two passes draw alike: the marks of the first leave every object due in the second.
    std::vector<std::string> DrawTwice() {
        const std::vector<std::string> first = Draw();
        EXPECT_EQ(Draw(), first);
        return first;
    }

    Grid grid_;
};

using Names = std::vector<std::string>;

// The objects are added out of order to show that rows decide. The footprint of twoRows covers
// rows 2 and 3; it is drawn at row 2, before "high" on row 3, and is not repeated there. An object
// wholly off the field is neither drawn nor given an index.
TEST_F(GridOrder, RowsTopToBottomEachObjectOnceAtItsFirstCell) {
    GridObject* low = Place(grid_, "low", 5, 10);
    GridObject* twoRows = Place(grid_, "twoRows", 20, 2, "0,0,1,0,1,1,1,1,1");
    Place(grid_, "offField", -10, -10);
    GridObject* high = Place(grid_, "high", 30, 3);
    EXPECT_EQ(DrawTwice(), (Names{"twoRows", "high", "low"}));
    EXPECT_EQ(twoRows->drawIndex_, 0);
    EXPECT_EQ(high->drawIndex_, 1);
    EXPECT_EQ(low->drawIndex_, 2);
}

TEST_F(GridOrder, AnObjectNewOrBackOnTheMapIsDrawnInItsFirstPassWhateverItsMark) {
    Place(grid_, "Old", 2, 2);
    // Each turn draws three more times below. The new object thus arrives after 1 pass in the
    // first turn and after 4 + 2 = 6 in the second, once odd and once even.
    for (const int passes : {1, 2}) {  // the new objects meet either parity
        SCOPED_TRACE(passes);
        for (int i = 0; i < passes; ++i) Draw();
        GridObject* fresh = Place(grid_, "New", 4, 4);
        EXPECT_EQ(Draw(), (Names{"Old", "New"}));
        // Away from the map for a pass, it comes back with a stale mark.
        fresh->RemoveFromParent();
        EXPECT_EQ(Draw(), Names{"Old"});
        grid_.AddChild(fresh);
        EXPECT_EQ(Draw(), (Names{"Old", "New"}));
        // Taken out of the grid first, so that the grid keeps no pointer to the deleted object.
        fresh->RemoveFromParent();
        delete fresh;
    }
}

TEST_F(GridOrder, RenderOrderGroupsComeBeforeAndAfterTheCellWalkAroundTheOtherChildren) {
    GridObject* late2 = Place(grid_, "late2", 1, 1, "0,0,1", 2);
    GridObject* early = Place(grid_, "early", 2, 2, "0,0,1", -1);
    // A value that no pass here would assign: finding it unchanged shows that the group with
    // negative order gets no draw index.
    early->drawIndex_ = 7;
    auto* plain = new Engine::Actor();
    plain->SetName("plain");
    grid_.AddChild(plain);
    Place(grid_, "cell", 3, 3);
    GridObject* late1 = Place(grid_, "late1", 4, 4, "0,0,1", 1);
    auto* lastPlain = new Engine::Actor();
    lastPlain->SetName("lastPlain");
    grid_.AddChild(lastPlain);
    // Negative orders come first, then the cell walk, then the children that are no grid objects,
    // last one first, and finally the positive orders ascending.
    EXPECT_EQ(DrawTwice(), (Names{"early", "cell", "lastPlain", "plain", "late1", "late2"}));
    EXPECT_EQ(early->drawIndex_, 7);
    // The count goes on from "cell", which took 0; the two plain actors between them use up no
    // index.
    EXPECT_EQ(late1->drawIndex_, 1);
    EXPECT_EQ(late2->drawIndex_, 2);
}

// All objects share one cell, so neither row nor column can decide. Within an equal order the
// child added last is drawn first, in the negative and the positive group alike.
TEST_F(GridOrder, TiesOfRenderOrderKeepTheTreeOrderLastChildFirst) {
    for (const char* name : {"a", "b", "c"}) Place(grid_, name, 3, 3, "0,0,1", 1);
    Place(grid_, "d", 3, 3, "0,0,1", -1);
    Place(grid_, "e", 3, 3, "0,0,1", -1);
    EXPECT_EQ(DrawTwice(), (Names{"e", "d", "c", "b", "a"}));
}

TEST_F(GridOrder, AWorkerBesideAnotherObjectWaitsForTheEndOfItsRow) {
    struct Case {
        const char* what;
        int workerColumn;
        std::string workerFootprint;
        const char* nextFootprint;  // of an object east of the worker's cells; null for none
        Names order;
    };
    // A worker with an eastern neighbour is held back to the end of the row, after "far" and not
    // merely after "next". It keeps its place if the neighbour also covers the cell below it, here
    // (10, 6), or if it stands on column 0.
    const Case cases[] = {
        {"no neighbours", 10, "0,0,1", nullptr, {"worker", "far"}},
        {"a neighbour", 10, "0,0,1", "0,0,1", {"next", "far", "worker"}},
        {"the neighbour begins the cell below", 10, "0,0,1", "0,0,1,-1,1,1", {"worker", "next", "far"}},
        {"on two cells of the row", 10, "0,0,1,1,0,1", "0,0,1", {"next", "far", "worker"}},
        {"on the first column", 0, "0,0,1", "0,0,1", {"worker", "next", "far"}},
    };
    for (const Case& c : cases) {
        grid_.DeleteChildren();
        auto* worker = Place<Game::Workman>(grid_, "worker", c.workerColumn, 5, c.workerFootprint);
        // The footprints here lie in one row, so their cell count is their width: two cells from
        // column 10 put the neighbour on column 12, directly beside the worker.
        const int next = c.workerColumn + static_cast<int>(worker->GetFootprint().size());
        if (c.nextFootprint != nullptr) Place(grid_, "next", next, 5, c.nextFootprint);
        Place(grid_, "far", 40, 5);
        EXPECT_EQ(DrawTwice(), c.order) << c.what;
    }
}

TEST_F(GridOrder, TheLayersMoveWithTheirSpeedsAndTheCausticsWrapToZero) {
    grid_.SetSpriteId("T_LEVEL");
    grid_.NotifyLoaded();
    Game::TerrainLayers& layers = grid_.GetTerrainLayers();
    ASSERT_TRUE(layers.CloudsShown() && layers.LavaShown() && layers.WaterShown());
    // Set after NotifyLoaded, because loading makes the layers anew.
    layers.lavaSpeed_ = 10.0f;
    layers.cloudSpeed_ = 5.0f;
    layers.causticTime_ = 31.9f;
    grid_.Update(0.016f);
    // Both layers move towards negative x: lava by 10 * 0.016 = 0.16, the clouds with a further
    // factor of 1.6, so 5 * 0.016 * 1.6 = 0.128.
    EXPECT_FLOAT_EQ(layers.lavaOrigin_.x, -0.16f);
    EXPECT_FLOAT_EQ(layers.cloudOrigin_.x, -5.0f * 0.016f * 1.6f);
    EXPECT_EQ(layers.lavaOrigin_.y, 0.0f);
    // A step of 0.016 seconds adds 0.24, and 31.9 + 0.24 = 32.14 runs past the end. The time
    // restarts at exactly 0 with the excess dropped, so the next step gives 0.24.
    EXPECT_EQ(layers.causticTime_, 0.0f);
    grid_.Update(0.016f);
    EXPECT_FLOAT_EQ(layers.causticTime_, 0.24f);
}

TEST_F(GridOrder, LayersAreMadeOnceForEveryLoadAndOnlyWhereTheManifestHasTheirMasks) {
    struct Case {
        const char* picture;
        bool shown;
    };
    for (const Case c : {Case{"T_LEVEL", true}, Case{"T_BAR", false}, Case{"T_HOLLOW", false}}) {
        Grid grid;
        grid.SetSpriteId(c.picture);
        grid.NotifyLoaded();
        // Counted after the first load, so textures of replaced layers that stayed in the cache
        // would raise the number.
        const int textures = Engine::GetTextureCacheSize();
        grid.NotifyLoaded();  // a second load takes the place of the first
        EXPECT_EQ(Engine::GetTextureCacheSize(), textures) << c.picture;
        const Game::TerrainLayers& layers = grid.GetTerrainLayers();
        EXPECT_EQ(layers.WaterShown(), c.shown) << c.picture;
        // For the pictures without layers this demands that both be absent; for T_LEVEL one of the
        // two is enough.
        EXPECT_EQ(layers.CloudsShown() || layers.LavaShown(), c.shown) << c.picture;
    }
}

}  // namespace
