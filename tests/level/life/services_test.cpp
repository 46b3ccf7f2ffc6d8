// The level screen's small services: timed removals, automatic pick-ups, build hints and the
// weather cycle with its rain sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/media/sound/music.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/audio/audio_device.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sound_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid.h"
#include "src/grid/grid_layer.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "src/level/weather/custom_particle_system.h"
#include "tests/level/life/services_level.h"
#include "tests/support/object_price.h"

namespace {

using Services = test::ServicesLevelTest;

// Builds an object without a template and hands it to the grid. The pointer returned is for
// looking only: once the object is taken off the grid, it lives no longer than the next frame.
Game::GridObject* AddPlainObject(Game::Grid& grid, const std::string& name) {
    auto* object = new Game::GridObject;
    object->SetUniqueName(name);
    object->SetGrid("0,0,1");
    grid.AddChild(object);
    return object;
}

TEST_F(Services, ATimedRemovalCountsDownAndGoesOnTheFrameAfterItsTimeWentBelowZero) {
    Open("", {});
    Game::GridObject* object = AddPlainObject(*screen->grid_, "Old");
    // Made the hovered object, so that the test can see the removal drop this pointer too.
    screen->hovered_ = object;
    screen->timedRemovals_.push_back({object, 0.1f});
    // The time goes 0.1, 0.0, -0.1 over two calls. Zero is not yet below zero, and the call that
    // brings it below still leaves the object on the grid.
    for (const float left : {0.0f, -0.1f}) {
        screen->UpdateTimedRemovals(0.1f);
        ASSERT_EQ(screen->timedRemovals_.size(), 1u);
        EXPECT_FLOAT_EQ(screen->timedRemovals_[0].secondsLeft, left);
        EXPECT_EQ(object->GetParent(), screen->grid_);
    }
    // This call finds -0.1 and removes. The entry, the parent, the hover and the screen's lists
    // must all let go within the same call, because the object is deleted on the next frame and
    // any pointer left would dangle.
    screen->UpdateTimedRemovals(0.1f);
    EXPECT_TRUE(screen->timedRemovals_.empty());
    EXPECT_EQ(object->GetParent(), nullptr);
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_EQ(screen->FindListHolding(object), nullptr);
    harness->Step();  // the grid deletes it; the destructor check stays quiet
}

// A wall of blocked cells down field column 40 cuts the east off from the camp.
std::string WalledCells() {
    std::string cells(Game::GridLayer::kCells, '1');
    // The cells lie row after row, so the row times kColumns is where a row begins. Field column
    // 40 is index 41 within it. Every row is blocked, as a single gap would let a worker through.
    for (int row = 0; row < Game::GridLayer::kRows; ++row) cells[row * Game::GridLayer::kColumns + 41] = '0';
    return cells;
}

// Two kit bags near the camp and one beyond the wall.
class AutoPickups : public Services {
protected:
    void SetUp() override {
        // The profile must be fresh before the level opens, and the template written before Open
        // loads the level that names it.
        Services::SetUp();
        // A bag on a walkable cell, which the camp's workers reach.
        test::WriteTemplate("walkbag.json", R"({"@type": "Actor", "Name": "T", "Children": [
            {"@type": "GridObject", "Name": "KitBag", "Caption": "KITBAG", "Grid": "0,0,0", "UnitAction": "Action",
             "TransformTo": "", "Children": [{"@type": "TransformActor", "Name": "Visual"},
                {"@type": "Actor", "Name": "Resources"}]}]})");
        Open("",
             {{"Bag_1", "walkbag.json>0", 320, 320},
              {"Bag_2", "walkbag.json>0", 352, 352},
              {"Bag_far", "walkbag.json>0", 800, 320}},
             WalledCells());
        // Looked up only after Open, which replaces the level and with it all its objects. At 16
        // units a cell, the bags at 320 and 352 stand in columns 20 and 22, the one at 800 in
        // column 50, behind the wall.
        near = Find("Bag_1");
        second = Find("Bag_2");
        far = Find("Bag_far");
    }
    Game::GridObject* near = nullptr;
    Game::GridObject* second = nullptr;
    Game::GridObject* far = nullptr;
};

TEST_F(AutoPickups, AreSkippedWhileNoWorkerIsFree) {
    // With nobody free the call gives up before any click: nothing is hovered, no one is sent, and
    // both bags stay listed for a later frame.
    screen->campFreeWorkers_ = 0;
    screen->autoPickups_ = {near, second};
    screen->ProcessAutoPickups();
    EXPECT_EQ(screen->autoPickups_.size(), 2u);
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_TRUE(screen->units_.empty());
}

TEST_F(AutoPickups, AnAcceptedOrderLeavesTheListAndTheWalkStartsAgain) {
    CloseBriefing();
    // Two orders are to go out in one call, so one free worker would not do.
    ASSERT_GE(screen->campFreeWorkers_, 2);
    screen->autoPickups_ = {near, second};
    // The pick-ups click through the screen as the player does, so the object under the pointer is
    // kept here to see that it is put back.
    Game::GridObject* const pointed = screen->hovered_;
    // An accepted order takes its bag off the list while the list is being walked. The walk
    // therefore begins again from the front, which is how this one call serves the second bag too.
    screen->ProcessAutoPickups();
    EXPECT_FALSE(screen->clickRefused_);
    EXPECT_TRUE(screen->autoPickups_.empty());
    // The pointer's object is the player's still.
    EXPECT_EQ(screen->hovered_, pointed);
    EXPECT_FALSE(screen->autoPickupsHalted_);
    ASSERT_EQ(screen->units_.size(), 2u);
    EXPECT_EQ(screen->units_[0]->GetTargetName(), "Bag_1");
    EXPECT_EQ(screen->units_[1]->GetTargetName(), "Bag_2");
}

TEST_F(AutoPickups, ARefusalHaltsThemAll) {
    CloseBriefing();
    // The wall leaves no way to this bag, so its order is refused. It keeps its place in the list,
    // and the halt stops further tries.
    screen->autoPickups_ = {far};
    screen->ProcessAutoPickups();
    EXPECT_TRUE(screen->clickRefused_);
    EXPECT_EQ(screen->autoPickups_, std::vector<Game::GridObject*>{far});
    EXPECT_TRUE(screen->autoPickupsHalted_);
    // Halted, not even a reachable bag is clicked.
    screen->autoPickups_.push_back(near);
    screen->hovered_ = nullptr;
    screen->ProcessAutoPickups();
    EXPECT_EQ(screen->hovered_, nullptr);
    // A click on the near bag would have been accepted and would have shortened the list to one.
    EXPECT_EQ(screen->autoPickups_.size(), 2u);
}

// A bag that asks for a bomb while the only free worker walks home: the click queues the
// order for a resting worker, so it is neither refused nor served. It is not clicked again on
// every frame, and the worker's homecoming takes it up.
TEST_F(AutoPickups, AClickThatSendsNoOneWaitsForTheNextWorkerHome) {
    CloseBriefing();
    // The fifth figure is the bombs: the bag costs one.
    test::SetPrice(*near, {0, 0, 0, 0, 1});
    auto* limit = Engine::Utils::FindNamed<Game::ResourcesActor>(*screen->camp_, "Limit");
    ASSERT_NE(limit, nullptr);
    limit->Resources.Bombs = 5;
    // Exactly the price, so the 0 at the end shows that the bomb was paid.
    screen->grid_->LevelSettings.Resources.Bombs = 1;
    // Nobody rests in the camp. The walker set out below is the only one who can count as free.
    screen->campFreeWorkers_ = 0;
    const Game::GridCell door = screen->camp_->GetEntranceCell();
    Game::Workman* walker = screen->SpawnWorker();
    // Eight cells of 16 units from the door, so that he is still on his way when the bag is
    // clicked.
    walker->SetPositionAndCell({(door.Column + 8) * 16.0f, door.Row * 16.0f});
    screen->DispatchUnit(walker);
    // A worker walking home counts as free although campFreeWorkers_ is 0. This is the case under
    // test: the count lets the pick-up be clicked, yet no one is there to be sent.
    ASSERT_EQ(screen->GetFreeWorkerCount(), 1);
    int clicks = 0;
    // Clicks are counted by the sound they play. The hook holds a reference to the local counter,
    // so it has to be taken out before the test ends.
    Engine::Utils::SetSoundEffectHook(
        [&](const std::string& name) { clicks += name == "res/sounds/m_check.ogg"; });
    screen->autoPickups_ = {near};

    harness->Step();
    EXPECT_FALSE(screen->clickRefused_);
    EXPECT_FALSE(screen->clickServed_);
    // Halted without a refusal: the click was only queued, and without the halt it would be
    // repeated on the following frames.
    EXPECT_TRUE(screen->autoPickupsHalted_);
    EXPECT_EQ(clicks, 1);
    const auto headingForBag = [&] {
        return std::count_if(screen->units_.begin(), screen->units_.end(),
                             [&](Game::Workman* unit) { return unit->GetTarget() == near; });
    };
    // His homecoming lifts the halt. The bag is then clicked a second time, and this order takes
    // it off the list.
    EXPECT_TRUE(harness->StepUntil([&] { return screen->autoPickups_.empty(); }, 60 * 10, "the pick-up"));
    Engine::Utils::SetSoundEffectHook({});
    EXPECT_EQ(clicks, 2);
    // One worker and an empty queue show that the order queued by the first click is not served
    // beside that of the second.
    EXPECT_EQ(headingForBag(), 1);
    EXPECT_TRUE(screen->orderQueue_.empty());
    EXPECT_EQ(screen->grid_->LevelSettings.Resources.Bombs, 0);
}

TEST_F(Services, BuildHintsBlinkOnReachableUntargetedAffordablePlotsOnly) {
    // The number after the > picks the child of the template: 0 is the plot for 5 wood, 1 the plot
    // for 6.
    test::WriteTemplate("plot.json",
                        R"({"@type": "Actor", "Name": "Plot", "Children": [
            {"@type": "Obstacle", "Name": "NotBuilt_cheap", "Grid": "0,0,0", "Children": [
                {"@type": "TransformActor", "Name": "Visual"},
                {"@type": "Actor", "Name": "Resources", "Children": [
                    {"@type": "ResourcesActor", "Name": "Requires", "Resources": {"Wood": "5"}}]}]},
            {"@type": "Obstacle", "Name": "NotBuilt_dear", "Grid": "0,0,0", "Children": [
                {"@type": "TransformActor", "Name": "Visual"},
                {"@type": "Actor", "Name": "Resources", "Children": [
                    {"@type": "ResourcesActor", "Name": "Requires", "Resources": {"Wood": "6"}}]}]}]})");
    // The stock of 5 wood just pays for the cheap plot and is one short for the dear one. Each
    // other object fails for one reason of its own: the wall, a worker already sent, the price, or
    // not being a plot at all.
    Open(R"("Resources": {"Wood": "5"})",
         {{"NotBuilt_open", "plot.json>0", 320, 320},
          {"NotBuilt_walled", "plot.json>0", 800, 320},
          {"NotBuilt_targeted", "plot.json>0", 320, 480},
          {"NotBuilt_dear", "plot.json>1", 480, 320},
          {"Stone", "Stone.json>0", 480, 480}},
         WalledCells());
    screen->SpawnWorker()->SetTarget(Find("NotBuilt_targeted"));
    const std::vector<Game::GridCell> kept = {{3, 4}, {3, 5}};
    // Looking for a way to each plot must not disturb the path the screen already holds, so a
    // made-up one is set and compared afterwards.
    screen->path_ = kept;
    screen->hintTimer_ = 20.0f;
    screen->ShowBuildHints();
    EXPECT_EQ(screen->hintTimer_, 0.0f);
    EXPECT_EQ(screen->path_, kept);
    for (const char* name : {"NotBuilt_walled", "NotBuilt_targeted", "NotBuilt_dear", "Stone"}) {
        Game::GridObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_FALSE(object->IsPulsing()) << name;
        EXPECT_NE(object->GetState(), "Blink") << name;
    }
    Game::GridObject* open = Find("NotBuilt_open");
    EXPECT_TRUE(open->IsPulsing());
    // The hint pulses the plot without the highlight, so the two must stay apart.
    EXPECT_FALSE(open->IsHighlighted());
    EXPECT_EQ(open->GetState(), "Blink");
    EXPECT_EQ(open->pulseSpeed_, 3.0f);
    EXPECT_EQ(open->pulseLimit_, 3);
    EXPECT_EQ(open->GetPulsePhase(), 1.0f);
}

TEST_F(Services, TheSamplePlotShowsItsBlinkForAMomentAtTheBuildHint) {
    // Loaded outside any level, so the test owns the plot and has to update it itself.
    std::unique_ptr<Game::GridObject> plot(mflect::object_as<Game::GridObject>(
        Engine::Utils::LoadActor("res/json/Levels/templates/HousePlot.json>0", true)));
    ASSERT_NE(plot, nullptr);
    Engine::Actor* blink = plot->FindChild("Visual/Blink", false);
    ASSERT_NE(blink, nullptr);
    EXPECT_FALSE(blink->IsVisible());
    plot->SetState("Blink", nullptr);
    EXPECT_TRUE(blink->IsVisible());
    // 60 steps of 0.016 s are 0.96 s, within the blink. The loop after it allows 1.92 s more, so
    // the blink must be over 2.88 s after it began.
    for (int step = 0; step < 60; ++step) plot->Update(0.016f);
    EXPECT_TRUE(blink->IsVisible()) << "still within its flashes";
    for (int step = 0; step < 120 && blink->IsVisible(); ++step) plot->Update(0.016f);
    EXPECT_FALSE(blink->IsVisible());
}

TEST_F(Services, AltarsRechargeInTheirOwnTime) {
    Open("", {{"Altar_1", "Mana_altar.json>0", 320, 320}, {"Altar_2", "Bonus_altar.json>0", 480, 320}});
    ASSERT_EQ(screen->altars_.size(), 2u);
    // Both altars are put to rest by hand and made unhoverable, so that recharging has both to
    // undo.
    for (Game::AltarRecharge& altar : screen->altars_) {
        altar.object->SetState("INACTIVE", nullptr);
        altar.object->Hoverable = false;
    }
    // Only the second altar gets a shorter delay; the first keeps its 30 s. The updates add up to
    // 9, 10.5 and 30.5 s, so the second returns on the second call and the first on the third.
    screen->altars_[1].delay = 10.0f;
    screen->UpdateAltars(9.0f);
    EXPECT_TRUE(screen->altars_[0].object->HasState("INACTIVE"));
    EXPECT_TRUE(screen->altars_[1].object->HasState("INACTIVE"));
    screen->UpdateAltars(1.5f);
    EXPECT_TRUE(screen->altars_[0].object->HasState("INACTIVE"));  // 30 s
    EXPECT_TRUE(screen->altars_[1].object->HasState("ACTIVE"));
    EXPECT_TRUE(screen->altars_[1].object->Hoverable);
    screen->UpdateAltars(20.0f);
    EXPECT_TRUE(screen->altars_[0].object->HasState("ACTIVE"));
}

class Weather : public Services {
protected:
    // Snow after 1 s for 2 s, then every 3 s.
    void OpenSnow(const std::string& type = "Snow") {
        // Both ends of the range for the next appearance are 3, so the delay drawn is 3 whatever
        // the random function answers.
        Open(R"("WeatherType": ")" + type +
                 R"(", "WeatherFirstAppearance": "1", "WeatherDuration": "2",
                 "WeatherNextAppearance": {"X": "3", "Y": "3"})",
             {});
        ASSERT_NE(screen->weather_, nullptr);
    }
    bool Emitting() const { return screen->weather_->GetState() == Game::CustomParticleSystem::Emitting; }
};

TEST_F(Weather, StartsAfterItsDelayAndStopsItsDurationLaterOnALaterFrame) {
    OpenSnow();
    EXPECT_FALSE(Emitting());
    struct Frame {
        bool active;
        float activeClock;
    };
    // Half-second frames: the clock passes 1 s on the third, the active clock 2 s five later.
    const Frame frames[] = {{false, 0.0f}, {false, 0.0f}, {true, 0.0f}, {true, 0.5f},
                            {true, 1.0f},  {true, 1.5f},  {true, 2.0f}, {false, 0.0f}};
    // Time is added first and then compared, and a clock that only equals its limit has not passed
    // it: 1.0 does not start the snow and 1.5 does, 2.0 keeps it going and 2.5 stops it. The frame
    // that starts it leaves the active clock at 0. Half seconds are exact in floating point, so
    // these edges are reliable.
    for (size_t i = 0; i < std::size(frames); ++i) {
        screen->UpdateWeather(0.5f);
        EXPECT_EQ(screen->weatherActive_, frames[i].active) << "frame " << i;
        EXPECT_EQ(Emitting(), frames[i].active) << "frame " << i;
        EXPECT_FLOAT_EQ(screen->weatherActiveClock_, frames[i].activeClock) << "frame " << i;
    }
    // The stop also sets the waiting clock back, so the new delay counts from the end of the snow.
    EXPECT_EQ(screen->weatherClock_, 0.0f);
    EXPECT_EQ(screen->weatherDelay_, 3.0f);
    // A weather of no duration still lasts into the next frame.
    screen->weatherDuration_ = 0.0f;
    // 3.5 s passes the delay of 3 and starts the snow. The duration is not looked at on that
    // frame, so even 0 leaves it visible until the next update.
    screen->UpdateWeather(3.5f);
    EXPECT_TRUE(Emitting());
    screen->UpdateWeather(0.5f);
    EXPECT_FALSE(Emitting());
}

TEST_F(Weather, TheNextDelayIsDrawnInHundredthsFromTheRange) {
    OpenSnow();
    screen->weatherNextMin_ = 3.0f;
    screen->weatherNextMax_ = 5.0f;
    // Scripted after the level is open, so that loading cannot use up the value. 150 hundredths on
    // top of the minimum of 3 give 4.5.
    test::ScriptRandom({150});
    screen->UpdateWeather(1.5f);  // starts
    // The next delay is drawn when the weather ends, not when it starts.
    screen->UpdateWeather(2.5f);  // ends
    EXPECT_FALSE(screen->weatherActive_);
    EXPECT_FLOAT_EQ(screen->weatherDelay_, 4.5f);
}

// Silence is measured: earlier tests of the process must leave no sound due (the harness
// stops the sound effects they played).
TEST_F(Weather, TheRainSoundPlaysWhileItRains) {
    // The sink takes the sound instead of a device and keeps the samples for measuring. It and the
    // sound system must be there before the level opens, since the level brings its rain sound
    // with it.
    platform::audio::CaptureSink sink;
    sndInit();
    ASSERT_TRUE(sndIsInited());
    OpenSnow("Rain");
    ASSERT_NE(screen->weatherSound_, nullptr);
    appStopAllMusic();  // the level's music; only the rain is to be heard
    // Measures the next 200 ms, in four steps of 50 so that sndUpdate runs in between. The result
    // is the root of the mean square: samples of 3 and -3 give 3, where a plain mean would give 0.
    // No samples at all count as silence, which avoids dividing by zero.
    const auto loudness = [&sink] {
        sink.Clear();
        for (int i = 0; i < 4; ++i) {
            sink.AdvanceMilliseconds(50);
            sndUpdate(0);
        }
        double sum = 0;
        for (int16_t sample : sink.Samples()) sum += static_cast<double>(sample) * sample;
        return sink.Samples().empty() ? 0.0 : std::sqrt(sum / static_cast<double>(sink.Samples().size()));
    };
    // Exact silence before the rain shows that what is measured next is the rain alone.
    EXPECT_EQ(loudness(), 0.0);
    screen->UpdateWeather(1.5f);
    EXPECT_TRUE(screen->weatherSound_->IsPlaying());
    loudness();  // past the hiss's fade-in
    EXPECT_GT(loudness(), 100.0);
    // Past the duration of 2 s, so the rain stops and its sound must end with it, leaving no tail.
    screen->UpdateWeather(2.5f);
    EXPECT_FALSE(screen->weatherSound_->IsPlaying());
    EXPECT_EQ(loudness(), 0.0);
    // The level goes first, because its sounds must be released while the sound system still runs.
    harness.reset();
    sndDone();
}

}  // namespace
