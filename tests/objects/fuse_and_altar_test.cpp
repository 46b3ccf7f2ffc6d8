// The bomb's fuse on its object's progress bar, and the altars' recharge.
#include <gtest/gtest.h>

#include <memory>

#include "src/grid/altar_recharge.h"
#include "src/grid/bomb.h"
#include "src/widgets/radial_bar.h"
#include "tests/objects/objects_folder.h"

namespace {

// A placed bomb from the sample template on a stand-in grid.
struct PlacedBomb {
    PlacedBomb() {
        object = test::LoadKind<Game::GridObject>("Bomb.json>Bomb").release();
        grid.AddChild(object);
        object->OnPlaced();
        fuse = new Game::Bomb(object);
        fuse->displayObject_ = object;
    }
    Engine::Actor grid;
    Game::GridObject* object;
    // The struct has no destructor, so a test whose fuse does not run out deletes it itself.
    Game::Bomb* fuse;
};

TEST(BombFuse, RunsOutOnTheFirstStepPastItsTimeAndCleansUp) {
    PlacedBomb bomb;
    bomb.fuse->fuseTime_ = 3.0f;
    bomb.object->DrawGrid = true;
    int calls = 0, step = 0, lastStep = -1;
    float sum = 0.0f;
    bomb.fuse->SetCallback([&](Game::Bomb* fuse) {
        EXPECT_EQ(fuse, bomb.fuse);
        EXPECT_EQ(bomb.grid.GetChildCount(), 0);  // off the grid before the owner hears of it
        ++calls;
        lastStep = step;
    });
    Game::RadialBar* bar = bomb.object->GetProgressBar();
    ASSERT_NE(bar, nullptr);
    int firstPast = -1;
    // The local sum adds the same floats as the fuse, so both round alike. 3.0 / 0.016 is 187.5,
    // so the 188th step, index 187, is the first one past the time.
    for (step = 0; calls == 0 && step < 1000; ++step) {
        sum += 0.016f;
        if (firstPast < 0 && sum > 3.0f) firstPast = step;
        bomb.fuse->Update(0.016f);
        // Once the callback has run, the object is off the grid, so its bar is not read again.
        if (calls == 0) {
            EXPECT_FLOAT_EQ(bar->GetProgress(), sum / 3.0f);
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastStep, firstPast);
    EXPECT_EQ(bomb.grid.GetChildCount(), 0);
}

TEST(BombFuse, PausedItStandsStillAndWithoutCallbackItCountsOn) {
    PlacedBomb bomb;
    bomb.fuse->fuseTime_ = 1.0f;
    bomb.fuse->paused_ = true;
    bomb.fuse->Update(5.0f);
    EXPECT_EQ(bomb.fuse->GetElapsed(), 0.0f);
    bomb.fuse->paused_ = false;
    // The steps add up to 2.0, twice the fuse time. With no callback set the bomb must stay on the
    // grid.
    for (int i = 0; i < 4; ++i) bomb.fuse->Update(0.5f);
    EXPECT_EQ(bomb.fuse->GetElapsed(), 2.0f);
    EXPECT_EQ(bomb.grid.GetChildCount(), 1);
    EXPECT_FALSE(bomb.object->DrawGrid);
    delete bomb.fuse;
}

TEST(BombFuse, AFuseOfZeroShowsAFullBar) {
    PlacedBomb bomb;
    // fuseTime_ keeps its first value here, so elapsed time over fuse time would divide by zero;
    // the bar has to show 1.0 all the same.
    bomb.fuse->Update(0.016f);
    EXPECT_EQ(bomb.object->GetProgressBar()->GetProgress(), 1.0f);
    delete bomb.fuse;
}

// The DeathTest ending makes GoogleTest run this suite before the others.
TEST(BombFuseDeathTest, ANullObjectIsFatal) {
    EXPECT_DEATH(Game::Bomb(nullptr), "incorrect pBombGridObject value");
}

// Puts the altar in the opposite of what a finished recharge leaves, so that each change made by
// the recharge shows.
std::unique_ptr<Game::GridObject> UsedAltar() {
    auto altar = test::LoadKind<Game::GridObject>("Mana_altar.json>Mana_altar");
    altar->SetState("INACTIVE", nullptr);
    altar->Hoverable = false;
    altar->SetSelectable(false);
    return altar;
}

TEST(AltarRecharge, AfterItsDelayTheAltarIsActiveHoverableAndSelectable) {
    const auto altar = UsedAltar();
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(altar->TemplateName, "Mana_altar");
    Game::AltarRecharge record{0.0f, 1.0f, altar.get()};
    // Three steps reach 0.9 of the delay of 1.0. The fourth gets to 1.2, which switches the altar
    // on and sets the elapsed time back to 0.
    for (int i = 0; i < 3; ++i) Game::UpdateAltarRecharge(record, 0.3f);
    EXPECT_FALSE(altar->HasState("ACTIVE"));
    EXPECT_FLOAT_EQ(record.elapsed, 0.9f);
    Game::UpdateAltarRecharge(record, 0.3f);
    EXPECT_TRUE(altar->HasState("ACTIVE"));
    EXPECT_TRUE(altar->FindChild("Visual/Active", false)->Visible);
    EXPECT_FALSE(altar->FindChild("Visual/Inactive", false)->Visible);
    EXPECT_TRUE(altar->Hoverable);
    EXPECT_TRUE(altar->Selectable);
    EXPECT_EQ(record.elapsed, 0.0f);
}

TEST(AltarRecharge, NoDelayOrAnActiveAltarIsLeftAlone) {
    struct Case {
        float delay;
        const char* state;
    };
    // A delay of 0.00005 counts as none, just like 0: after 50 s of updates the elapsed time is
    // still 0. An altar that is already ACTIVE keeps its flags too, so Hoverable stays as
    // UsedAltar set it.
    for (const Case c : {Case{0.0f, "INACTIVE"}, Case{0.00005f, "INACTIVE"}, Case{1.0f, "ACTIVE"}}) {
        const auto altar = UsedAltar();
        altar->SetState(c.state, nullptr);
        Game::AltarRecharge record{0.0f, c.delay, altar.get()};
        for (int i = 0; i < 100; ++i) Game::UpdateAltarRecharge(record, 0.5f);
        EXPECT_EQ(record.elapsed, 0.0f) << c.delay << c.state;
        EXPECT_FALSE(altar->Hoverable) << c.delay << c.state;
        EXPECT_EQ(altar->HasState("ACTIVE"), std::string(c.state) == "ACTIVE");
    }
}

}  // namespace
