// A worker sent out of the easy mode's first camp or storehouse steps out of its door, at both
// logical widths: where the worker is first drawn, the house's picture lies under it, it stands
// at the foot of the picture's front, and what it covers there is the dark doorway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "tests/level_pixels/level_pixels.h"
#include "tests/support/kept_shot.h"

namespace {

// The pixels where two frames differ, and the box around them.
struct Mask {
    std::vector<bool> set;
    test::ChangedBox box{0, 0, -1, -1};
    int count = 0;
};

// A pixel's brightness, 0 to 255.
int Brightness(uint32_t rgb) {
    return static_cast<int>((((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF)) / 10);
}

class HouseDoor : public test::LevelPixels {
protected:
    // Orders the tree "Tree_1" felled with one worker resting, in the house (the camp or the
    // storehouse), and looks at the first frame the worker sent out is drawn in.
    void ExpectTheWorkerSentOutAtTheDoorOf(Game::Camp& house, const char* shot) {
        ASSERT_NE(screen->camp_, nullptr);
        ASSERT_NE(screen->storehouse_, nullptr);
        const bool camp = &house == screen->camp_;
        screen->campFreeWorkers_ = camp ? 1 : 0;
        screen->storehouseFreeWorkers_ = camp ? 0 : 1;
        screen->camp_->ShowFaces(screen->campFreeWorkers_);
        screen->storehouse_->ShowFaces(screen->storehouseFreeWorkers_);
        Game::GridObject* tree = level->Find("Tree_1");
        ASSERT_NE(tree, nullptr);
        Hover(*tree);
        Click();
        ASSERT_EQ(screen->campFreeWorkers_ + screen->storehouseFreeWorkers_, 0)
            << "the order sent no worker out of the house";
        ASSERT_EQ(screen->units_.size(), 1u);
        Game::Workman* worker = screen->units_.front();
        level->MoveTo(kGround);

        test::BackBufferPixels all, noWorker, neither;
        Draw(all);
        worker->SetVisible(false);
        Draw(noWorker);
        house.SetVisible(false);
        Draw(neither);
        house.SetVisible(true);
        worker->SetVisible(true);
        if (GetParam() == 1366) test::KeepShot(all, VirtualScreenWidth, kHeight, shot);

        const Mask drawnWorker = Differences(all, noWorker);
        const Mask drawnHouse = Differences(noWorker, neither);
        ASSERT_GT(drawnWorker.count, 30) << "the worker is not drawn";
        ASSERT_GT(drawnHouse.count, 1000) << "the house is not drawn";
        int overHouse = 0;
        for (int y = drawnWorker.box.top; y <= drawnWorker.box.bottom; ++y)
            for (int x = drawnWorker.box.left; x <= drawnWorker.box.right; ++x)
                if (drawnWorker.set[Index(x, y)] && drawnHouse.set[Index(x, y)]) ++overHouse;
        const std::string where =
            "the worker drawn at x " + std::to_string(drawnWorker.box.left) + "-" +
            std::to_string(drawnWorker.box.right) + ", y " + std::to_string(drawnWorker.box.top) + "-" +
            std::to_string(drawnWorker.box.bottom) + ", the house at x " +
            std::to_string(drawnHouse.box.left) + "-" + std::to_string(drawnHouse.box.right) + ", y " +
            std::to_string(drawnHouse.box.top) + "-" + std::to_string(drawnHouse.box.bottom);
        EXPECT_GT(overHouse * 10, drawnWorker.count * 8) << where << ": it stands beside the house";
        EXPECT_LE(std::abs(drawnWorker.box.bottom - drawnHouse.box.bottom), 6)
            << where << ": it does not stand on the ground at the house's front";
        // Under the worker the house shows its doorway, darker than the house as a whole.
        const int doorway = MeanBrightness(noWorker, drawnHouse, drawnWorker.box);
        const int whole = MeanBrightness(noWorker, drawnHouse, drawnHouse.box);
        EXPECT_LT(doorway * 4, whole * 3)
            << where << ": it covers no doorway (brightness " << doorway << " against " << whole << ")";
    }
    Mask Differences(const test::BackBufferPixels& with, const test::BackBufferPixels& without) const {
        Mask mask;
        mask.set.assign(static_cast<size_t>(VirtualScreenWidth) * kHeight, false);
        mask.box = {VirtualScreenWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < VirtualScreenWidth; ++x) {
                if (!Differ(with.Rgb(x, y), without.Rgb(x, y))) continue;
                mask.set[Index(x, y)] = true;
                ++mask.count;
                mask.box = {std::min(mask.box.left, x), std::min(mask.box.top, y),
                            std::max(mask.box.right, x), std::max(mask.box.bottom, y)};
            }
        return mask;
    }
    static size_t Index(int x, int y) { return static_cast<size_t>(y) * VirtualScreenWidth + x; }
    // The mean brightness of the frame over the pixels of the mask, within the box.
    static int MeanBrightness(const test::BackBufferPixels& frame, const Mask& mask,
                              const test::ChangedBox& box) {
        long sum = 0, count = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                if (mask.set[Index(x, y)]) {
                    sum += Brightness(frame.Rgb(x, y));
                    ++count;
                }
        return count > 0 ? static_cast<int>(sum / count) : -1;
    }
};

TEST_P(HouseDoor, AWorkerLeavingTheStorehouseAppearsAtItsDrawnDoor) {
    ExpectTheWorkerSentOutAtTheDoorOf(*screen->storehouse_, "easy_level1_01_storehouse_door");
}

TEST_P(HouseDoor, AWorkerLeavingTheCampAppearsAtItsDrawnGate) {
    ExpectTheWorkerSentOutAtTheDoorOf(*screen->camp_, "easy_level1_01_camp_gate");
}

INSTANTIATE_TEST_SUITE_P(Widths, HouseDoor, testing::Values(1366, 1024));

}  // namespace
