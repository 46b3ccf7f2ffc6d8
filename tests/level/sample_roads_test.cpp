// The roads of the sample levels as the player reads them off the level's picture, and the
// crossings they take: what stands on the easy level's painted road is what its task names, a
// boat floats on the picture's water, a river is crossed only in its boat, and a chasm only over
// its rope once it is thrown.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/media/image/file_image.h"
#include "src/grid/grid.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/shell/profile.h"
#include "tests/level/sample_levels.h"
#include "tests/support/level_harness.h"

namespace {

// The picture's field is the middle 1024 pixels; the level's cells are 16 pixels.
constexpr int kFieldWidth = 1024;
constexpr int kCell = 16;
constexpr int kFieldRows = 48;

// The kinds that block a road until a worker clears them away.
const std::set<std::string> kRoadBlockers = {"Tree", "Stone", "Rock", "Bush", "Rope", "StoneDoor"};

// The level's picture decoded, read at the middle of a field cell.
class Picture {
public:
    explicit Picture(const std::string& path) : image_(cFileImage::CreateByExtension(path.c_str())) {
        if (image_ != nullptr && image_->LoadFile(path.c_str()) != 0) image_.reset();
    }
    bool Loaded() const { return image_ != nullptr && image_->GetBitsPerPixel() == 24; }
    // The road's dirt: far redder than the grass, and warmer than the cliffs and the water.
    bool ShowsRoadAt(int column, int row) const {
        const uint8_t* rgb = At(column, row);
        return rgb != nullptr && rgb[0] >= rgb[1] + 12 && rgb[0] >= rgb[2] + 50;
    }
    // Water: far bluer than the grass, the road and the cliffs.
    bool ShowsWaterAt(int column, int row) const {
        const uint8_t* rgb = At(column, row);
        return rgb != nullptr && rgb[2] >= rgb[0] + 60 && rgb[2] >= rgb[1] + 30;
    }

private:
    const uint8_t* At(int column, int row) const {
        const int x = (image_->GetWidth() - kFieldWidth) / 2 + column * kCell + kCell / 2;
        const int y = row * kCell + kCell / 2;
        if (x < 0 || y < 0 || x >= image_->GetWidth() || y >= image_->GetHeight()) return nullptr;
        return image_->GetPixels() + y * image_->GetPitch() + x * 3;
    }
    std::unique_ptr<cFileImage> image_;
};

// The object's footprint cells in field cells (sample objects stand on whole cells).
std::vector<Game::GridCell> CellsOf(Game::GridObject& object) {
    std::vector<Game::GridCell> cells;
    const int column = static_cast<int>(object.GetPosition().x) / kCell;
    const int row = static_cast<int>(object.GetPosition().y) / kCell;
    for (const Game::CellTuple& cell : object.GetFootprint())
        cells.push_back({column + cell.Column, row + cell.Row});
    return cells;
}

Game::GridCell CellOf(Game::GridObject& object) {
    return CellsOf(object).front();
}

// The ground code of a field cell.
int Ground(test::LevelHarness& level, int column, int row) {
    return level.Grid().GetCells().At(column + 1, row + 1);
}

// The field rows, border to border, where the column's ground is not of that code.
std::vector<int> RowsOtherThan(test::LevelHarness& level, int column, int code) {
    std::vector<int> rows;
    for (int row = 1; row < kFieldRows - 1; ++row)
        if (Ground(level, column, row) != code) rows.push_back(row);
    return rows;
}

bool Reaches(test::LevelHarness& level, Game::GridCell from, Game::GridCell to) {
    std::vector<Game::GridCell> path;
    return level.Grid().FindPathTo(path, from.Column, from.Row, to.Column, to.Row);
}

// The easy level's one task is to open its road: the player tells what it asks for by what
// stands on the road the picture shows.
TEST(EasyLevelRoad, WhatStandsOnThePaintedRoadIsWhatTheTaskNames) {
    *GetCurrentProfile() = Profile{};
    GetCurrentProfile()->mode = Game::EGameMode::EASY;
    test::LevelHarness level("res/json/levels_easy/level1_01.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    std::set<std::string> targets;
    for (const Game::LevelTask& task : screen->grid_->LevelSettings.Tasks)
        for (int i = 0; i < task.GetTargetCount(); ++i) targets.insert(task.GetTarget(i));
    ASSERT_FALSE(targets.empty());
    const std::string path = screen->grid_->GetSprite().GetFrame(0).GetFilename();
    const Picture picture(path);
    ASSERT_TRUE(picture.Loaded()) << path;

    for (int i = 0; i < screen->grid_->GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(screen->grid_->GetChild(i));
        if (object == nullptr || !object->IsVisible() || !kRoadBlockers.contains(object->TemplateName))
            continue;
        bool onRoad = false;
        for (const Game::GridCell& cell : CellsOf(*object))
            onRoad = onRoad || picture.ShowsRoadAt(cell.Column, cell.Row);
        if (targets.contains(object->UniqueName)) {
            EXPECT_TRUE(onRoad) << object->UniqueName << ", a task's target, stands off the road in " << path;
        } else {
            EXPECT_FALSE(onRoad) << object->UniqueName << " blocks the road in " << path
                                 << ", yet no task names it";
        }
    }
    *GetCurrentProfile() = Profile{};
}

// The levels whose road crosses a river by a boat ("boat_1": its ends "boat_10" and "boat_11"),
// and those of them whose road crosses a chasm by the rope "Rope_1" too.
struct Crossings {
    const char* level;
    Game::EGameMode mode;
    const char* boat;
};
void PrintTo(const Crossings& crossings, std::ostream* out) {
    *out << crossings.level;
}
const Crossings kRivers[] = {{"res/json/levels_easy/level1_01.json", Game::EGameMode::EASY, "boat_1"},
                             {"res/json/levels/level1_03.json", Game::EGameMode::NORMAL, "boat_1"},
                             {"res/json/levels_hard/level1_04.json", Game::EGameMode::HARD, "boat_2"}};
const Crossings kChasms[] = {kRivers[0], kRivers[1]};

class SampleCrossings : public testing::TestWithParam<Crossings> {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->mode = GetParam().mode;
    }
    void TearDown() override { *GetCurrentProfile() = Profile{}; }
    std::string End(const char* end) const { return std::string(GetParam().boat) + end; }
};
class SampleChasms : public SampleCrossings {};

TEST_P(SampleCrossings, TheRiverRunsFromTopToBottomAndOnlyTheFreeBoatCarriesWorkersOver) {
    test::LevelHarness level(GetParam().level);
    ASSERT_NE(level.Screen(), nullptr);
    Game::GridObject* near = level.Find(End("0"));
    Game::GridObject* far = level.Find(End("1"));
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    const Game::GridCell in = CellOf(*near), out = CellOf(*far);
    ASSERT_EQ(out.Column, in.Column + 1) << "the boat's ends lie side by side across the river";
    ASSERT_EQ(out.Row, in.Row);
    // One boat, moored at the end it is entered from until a worker rows it over.
    EXPECT_TRUE(near->IsVisible());
    EXPECT_FALSE(far->IsVisible());
    // Water everywhere but under the boat, whose ends are ground for the walkers.
    EXPECT_EQ(RowsOtherThan(level, in.Column, 2), std::vector<int>{in.Row});
    EXPECT_EQ(RowsOtherThan(level, out.Column, 2), std::vector<int>{out.Row});
    const Game::GridCell westBank{in.Column - 1, in.Row}, eastBank{out.Column + 1, out.Row};
    EXPECT_EQ(Ground(level, westBank.Column, westBank.Row), 1);
    EXPECT_EQ(Ground(level, eastBank.Column, eastBank.Row), 1);

    std::vector<Game::GridCell> path;
    ASSERT_TRUE(level.Grid().FindPathTo(path, westBank.Column, westBank.Row, eastBank.Column, eastBank.Row));
    std::vector<Game::GridCell> crossing;
    for (const Game::GridCell& cell : path)
        if (cell.Column == in.Column || cell.Column == out.Column) crossing.push_back(cell);
    EXPECT_EQ(crossing, (std::vector<Game::GridCell>{in, out})) << "the way over is the boat's";

    // Rowed by another worker, the boat leaves no way over.
    Game::Workman rower;
    near->SetLinkedUnit(&rower);
    far->SetLinkedUnit(&rower);
    EXPECT_FALSE(Reaches(level, westBank, eastBank));
    EXPECT_FALSE(Reaches(level, level.Screen()->camp_->GetEntranceCell(), eastBank));
    near->SetLinkedUnit(nullptr);
    far->SetLinkedUnit(nullptr);
}

// A boat moored on the level floats on the water its picture shows, though its cell is ground
// for the walkers.
TEST_P(SampleCrossings, EveryMooredBoatFloatsOnThePicturesWater) {
    test::LevelHarness level(GetParam().level);
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    const std::string path = screen->grid_->GetSprite().GetFrame(0).GetFilename();
    const Picture picture(path);
    ASSERT_TRUE(picture.Loaded()) << path;
    int moored = 0;
    for (int i = 0; i < screen->grid_->GetChildCount(); ++i) {
        auto* boat = mflect::object_as<Game::GridObject>(screen->grid_->GetChild(i));
        if (boat == nullptr || !boat->IsVisible() || boat->TemplateName != "Boat") continue;
        ++moored;
        const Game::GridCell cell = CellOf(*boat);
        EXPECT_TRUE(picture.ShowsWaterAt(cell.Column, cell.Row))
            << boat->UniqueName << " stands on dry ground at (" << cell.Column << ", " << cell.Row << ") of "
            << path;
    }
    EXPECT_GE(moored, 1);
}

TEST_P(SampleChasms, TheRopeSpansAChasmFromTopToBottomThatOnlyTheThrownRopeCrosses) {
    test::LevelHarness level(GetParam().level);
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    Game::GridObject* rope = level.Find("Rope_1");
    ASSERT_NE(rope, nullptr);
    const std::vector<Game::GridCell> cells = CellsOf(*rope);
    ASSERT_EQ(cells.size(), 4u);
    // Thrown from either bank over the two cells of the chasm between.
    EXPECT_EQ(Ground(level, cells[0].Column, cells[0].Row), 1);
    EXPECT_EQ(Ground(level, cells[3].Column, cells[3].Row), 1);
    EXPECT_EQ(RowsOtherThan(level, cells[1].Column, 0), std::vector<int>{});
    EXPECT_EQ(RowsOtherThan(level, cells[2].Column, 0), std::vector<int>{});
    const Game::GridCell nearBank{cells[0].Column - 1, cells[0].Row},
        farBank{cells[3].Column + 1, cells[3].Row};
    EXPECT_FALSE(Reaches(level, nearBank, farBank));

    level.CloseBriefing();
    screen->grid_->LevelSettings.Resources.Wood = 5;
    level.Click(test::LevelHarness::HitPoint(*rope));
    ASSERT_TRUE(level.StepUntil(
        [&] {
            const Game::GridObject* now = level.Find("Rope_1");
            return now != nullptr && now->GetName() == "RopeThrown";
        },
        60 * 90, "the rope's throw"));
    EXPECT_TRUE(Reaches(level, nearBank, farBank));
}

std::string CrossingsTestName(const testing::TestParamInfo<Crossings>& info) {
    return test::SampleLevelTestName({info.param.level, info.index});
}
INSTANTIATE_TEST_SUITE_P(RoadsOverWater, SampleCrossings, testing::ValuesIn(kRivers), CrossingsTestName);
INSTANTIATE_TEST_SUITE_P(RoadsOverChasms, SampleChasms, testing::ValuesIn(kChasms), CrossingsTestName);

}  // namespace
