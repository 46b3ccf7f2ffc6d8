#pragma once
// The easy mode's first level, opened through the harness with a fresh profile: a camp, a
// storehouse and a storehouse slot, a tavern, a market, a farm, a sawmill, a bypass chain, the
// balloon line "north", and the road east past the tree "Tree_1" and the stone "Stone_1", over
// the river in the boat "boat_1" of the damaged station "Boat1" and over a chasm on the rope
// "Rope_1". Its stock starts at 8 food, 6 wood, 2 stones and 1 money; the camp and the
// storehouse together store 15 of food, wood and stones and 5 money.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/engine/utils/find_named.h"
#include "src/grid/grid.h"
#include "src/grid/objects/building.h"
#include "src/grid/resources_actor.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "tests/support/level_harness.h"

namespace test {

class EasyLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        GetCurrentProfile()->mode = mode;
        harness = std::make_unique<LevelHarness>(levelPath);
        screen = harness->Screen();
        ASSERT_NE(screen, nullptr) << levelPath << " was refused";
    }
    void TearDown() override {
        harness.reset();
        CheatsEnabled = false;
        MapAllLevelsOpen = false;
        for (auto& table : LevelRestrictionsCache) table.clear();
    }

    Game::GameResources& Stock() const { return screen->grid_->LevelSettings.Resources; }
    template <class T = Game::GridObject>
    T* Find(const std::string& uniqueName) const {
        return static_cast<T*>(mflect::object_cast(harness->Find(uniqueName), T::StaticTypeInfo()));
    }
    // The object's resource record of that name, which tests may rename or fill.
    static Game::ResourcesActor* Record(Game::GridObject& object, const std::string& name) {
        return Engine::Utils::FindNamed<Game::ResourcesActor>(object, name);
    }
    // The profile's unlocked level of the kind (its index) at the level.
    static int& Unlocked(int level, int kind) { return GetCurrentProfile()->GetLevelRecord(level)->u[kind]; }

    std::unique_ptr<LevelHarness> harness;
    GameScreen* screen = nullptr;
    // Another level of the sample data may take the easy one's place.
    std::string levelPath = "res/json/levels_easy/level1_01.json";
    Game::EGameMode mode = Game::EGameMode::EASY;
};

}  // namespace test
