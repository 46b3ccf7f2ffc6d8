// Producers on a level of free ground: products by their variant on the producer's spot, the
// bonus events, the bush that grows back, the production round and a product made inside the
// walk over the grid's count-downs.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/bush.h"
#include "tests/level/level_screen.h"
#include "tests/level/script_event_recorder.h"
#include "tests/support/tutorial_events.h"

namespace {

using test::LevelScreenTest;

// Fixture that places producers from the templates on free ground and finds what they made. A test
// either calls ProduceAtBuilding itself or lets a count-down run out, which leads to the same
// method through the callback that Place binds. The screen notes each product with its producer in
// productions_, and ProductOf reads that list.
class Production : public LevelScreenTest {
protected:
    // A template variant placed at the position, its count-down bound to the level screen.
    template <class T = Game::Building>
    T* Place(const std::string& reference, Deku2D::Vector2 position) {
        // The reference names a template file and, after the >, the variant in it, as in
        // Farm.json>Built.
        Engine::Actor* actor = Engine::Utils::LoadActor("res/json/Levels/templates/" + reference, true);
        auto* object = mflect::object_as<T>(actor);
        // gtest's ASSERT macros return without a value, so a function that returns a pointer has
        // to use EXPECT.
        EXPECT_NE(object, nullptr) << reference;
        object->Position = position;
        object->SetTimeoutCallback(
            [this](Game::GridObject* timedOut) { screen->ProduceAtBuilding(timedOut); });
        grid->AddChild(object);
        // Only plain buildings are listed here, where the production round finds them. A test that
        // places a bush has to enter it in bushes_ itself.
        if constexpr (std::is_same_v<T, Game::Building>) screen->buildings_.push_back(object);
        return object;
    }
    Game::GridObject* ProductOf(const Game::Building* building) const {
        // Producers are told apart by address, so farms of the same name at the same spot do not
        // mix. The first entry wins, and null means that the house has made nothing.
        for (const auto& [producer, product] : screen->productions_)
            if (producer == building) return product;
        return nullptr;
    }
};

TEST_F(Production, AVariantOfNothingNeitherProducesNorRestartsAndOnlyBuiltHousesProduce) {
    struct Case {
        std::string variant;
        std::string name;
        float elapsedAfter;
    };
    // A house that is not built skips to the common end, which restarts its count-down.
    const Case cases[] = {{"nothing", "Built", 5.0f}, {"", "Built", 5.0f}, {"FarmProduct", "Farm1", 0.0f}};
    for (const Case& c : cases) {
        Game::Building* farm = Place("Farm.json>Built", {160, 160});
        farm->ProductionTemplateVariant = c.variant;
        // The name is what tells a built house from another. All three farms load the Built
        // variant, and the one renamed to Farm1 counts as not built.
        farm->SetName(c.name);
        // Starting at 5 makes a restart visible: it falls to 0 if the count-down begins again and
        // stays at 5 if it is left alone.
        farm->timeoutElapsed_ = 5.0f;
        screen->ProduceAtBuilding(farm);
        EXPECT_EQ(ProductOf(farm), nullptr) << c.variant;
        EXPECT_EQ(farm->timeoutElapsed_, c.elapsedAfter) << c.variant;
        EXPECT_FALSE(farm->timeoutPaused_);
    }
}

TEST_F(Production, AOnePartVariantIsAChildOfTheOwnTemplateAndATwoPartOneOfTheNamedTemplate) {
    struct Case {
        std::string variant;
        std::string name;
        std::string templateName;
        Game::GameResources produces;  // the product has no record of its own to copy into
    };
    // A variant without a slash is looked up in the producer's own template, here Farm. With a
    // slash the first part names the template and the second the variant, so Bonus/Boots is Boots
    // from Bonus.
    const Case cases[] = {{"FarmProduct", "FarmProduct", "Farm", {3, 1, 0, 0, 0}},
                          {"Bonus/Boots", "Boots", "Bonus", {}}};
    for (const Case& c : cases) {
        Game::Building* farm = Place("Farm.json>Built", {160, 160});
        farm->ProductionTemplateVariant = c.variant;
        farm->ProductionPoint = {40, 44};
        // The product is drawn one step above its producer, so 7 here must become 8 on the
        // product.
        farm->drawIndex_ = 7;
        farm->SetResources("Produces", {3, 1, 0, 0, 0});
        screen->ProduceAtBuilding(farm);
        Game::GridObject* product = ProductOf(farm);
        ASSERT_NE(product, nullptr) << c.variant;
        EXPECT_EQ(product->Name, c.name);
        EXPECT_EQ(product->TemplateName, c.templateName);
        // Products go in as the grid's first child, which moves the children already there up by
        // one place.
        EXPECT_EQ(grid->GetChild(0), product);
        EXPECT_EQ(product->drawIndex_, 8);
        // The spot is centred on the production point; the product's corner is 8 pixels off it.
        auto* spot = static_cast<Engine::SpriteActor*>(farm->FindChild("Spot", true));
        EXPECT_FLOAT_EQ(spot->Position.x, 40 - spot->Size.x / 2);
        EXPECT_FLOAT_EQ(spot->Position.y, 44 - spot->Size.y / 2);
        // The production point is relative to the farm, so the corner lies at 160 + 40 - 8 = 192
        // across and 160 + 44 - 8 = 196 down.
        EXPECT_FLOAT_EQ(product->Position.x, 160 + 40 - 8);
        EXPECT_FLOAT_EQ(product->Position.y, 160 + 44 - 8);
        // The farm's amounts are copied into a record the product already has. Boots brings none,
        // so its result stays empty.
        EXPECT_EQ(product->GetResources("Produces"), c.produces);
        // The count-down is set to 0 and held there, so the farm does not start on another product
        // while this one lies waiting.
        EXPECT_TRUE(farm->timeoutPaused_);
        EXPECT_TRUE(farm->HasState("MADE"));
        EXPECT_EQ(farm->timeoutElapsed_, 0.0f);
    }
}

TEST_F(Production, ABonusProductTellsTheTutorialThatABonusAndWhichOneWasMade) {
    test::TutorialEventLog tutorial;
    std::vector<TutorialEvent>& events = tutorial.events;
    Game::Building* farm = Place("Farm.json>Built", {160, 160});
    // Whatever was logged while the farm was loaded and placed is dropped, so the counts below
    // cover production alone.
    events.clear();
    screen->ProduceAtBuilding(farm);
    EXPECT_TRUE(events.empty()) << "a farm product is no bonus";
    farm->ProductionTemplateVariant = "Bonus/Boots";
    // The farm product is still waiting, but a direct call does not look at that; only the
    // production round does.
    screen->ProduceAtBuilding(farm);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "BonusGenerated");
    EXPECT_EQ(events[0].value, "");
    EXPECT_EQ(events[1].name, "ConcreteBonusGenerated");
    EXPECT_EQ(events[1].value, "Boots");
}

TEST_F(Production, AVariantOfThreePartsIsFatal) {
    Game::Building* farm = Place("Farm.json>Built", {160, 160});
    farm->ProductionTemplateVariant = "Bonus/Boots/Extra";
    // The assertion ends the process, so the call runs in a child process and the pattern is
    // matched against its error output.
    EXPECT_DEATH(screen->ProduceAtBuilding(farm), "Assertion failed. Expression: \"false\"");
}

TEST_F(Production, AnEmptyBushGrowsBackInItsPlaceAndPulses) {
    auto* bush = Place<Game::Bush>("Bush.json>BushEmpty", {200, 200});
    bush->SetUniqueName("Bush_1");
    // The entry pairs the bush with its distance of 4. When the bush is replaced the entry has to
    // point to the new object and keep the distance, or the list would hold a dead pointer.
    screen->bushes_.push_back({4, bush});
    // The recorder starts after the bush is placed, so the one replace event belongs to the
    // growth.
    test::ScriptEventRecorder events(*screen->grid_);
    screen->ProduceAtBuilding(bush);
    EXPECT_EQ(events.Events(), std::vector<std::string>{"replace"});
    Step();  // the old bush goes at the end of the grid's update
    // The grown bush takes over the unique name, so once the old one is gone the same search finds
    // the new object.
    Game::GridObject* grown = harness->Find("Bush_1");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Name, "BushFull");
    ASSERT_EQ(screen->bushes_.size(), 1u);
    EXPECT_EQ(screen->bushes_[0].object, grown);
    EXPECT_EQ(screen->bushes_[0].distance, 4);
    EXPECT_TRUE(grown->IsPulsing());
    EXPECT_FALSE(grown->IsHighlighted());
    EXPECT_EQ(grown->pulseSpeed_, 3.0f);
    EXPECT_EQ(grown->pulseLimit_, 3);
    EXPECT_TRUE(grown->HasState("CHANGE"));
}

TEST_F(Production, TheRoundSkipsTheTavernTheBonusHousesAndProducersWithAProduct) {
    Game::Building* farm = Place("Farm.json>Built", {100, 100});
    Game::Building* waiting = Place("Farm.json>Built", {200, 100});
    // This farm gets its product ahead of the round; the same pointer afterwards shows that it was
    // neither replaced nor doubled.
    screen->ProduceAtBuilding(waiting);
    Game::GridObject* waitingProduct = ProductOf(waiting);
    std::vector<Game::Building*> skipped;
    for (const char* house : {"ShoemakerHouse.json>Built", "Workshop.json>Built", "Blacksmith.json>Built",
                              "BagHouse.json>Built", "Tavern.json>0"})
        skipped.push_back(Place(house, {300, 300}));
    Game::Building* unbound = Place("Farm.json>Built", {100, 300});
    // Without a callback the round leaves a producer out, even a built farm that has no product
    // yet.
    unbound->SetTimeoutCallback(nullptr);

    screen->ProduceEverywhere();
    EXPECT_NE(ProductOf(farm), nullptr);
    EXPECT_EQ(farm->GetState(), "MADE|BonusProduction");
    EXPECT_EQ(ProductOf(waiting), waitingProduct);
    EXPECT_EQ(ProductOf(unbound), nullptr);
    for (Game::Building* house : skipped) EXPECT_EQ(ProductOf(house), nullptr) << house->TemplateName;
    // One product is the one made beforehand and the other is the free farm's, so the round itself
    // added exactly one.
    EXPECT_EQ(screen->productions_.size(), 2u);
}

TEST_F(Production, AProductMadeDuringTheCountDownsIsNotCountedAndNoSiblingIsSkippedOrCountedTwice) {
    Play(100.0f, 10.0f);
    Game::Building* farm = Place("Farm.json>Built", {160, 160});
    farm->ProductionTemplateVariant = "Bonus/Boots";
    // The farm's time is as long as one step, so it runs out inside the first walk. The product
    // then enters as first child and shifts the others while the grid is still going through them.
    farm->InternalTimeout = 0.016f;
    std::vector<Game::GridObject*> siblings;
    for (int i = 0; i < 3; ++i) {
        siblings.push_back(AddObject("Sibling" + std::to_string(i)));
        // 100 seconds keep the siblings from running out, so their elapsed time simply counts how
        // often they were visited.
        siblings.back()->InternalTimeout = 100.0f;
    }
    Step();
    Game::GridObject* product = ProductOf(farm);
    ASSERT_NE(product, nullptr);
    EXPECT_GT(product->InternalTimeout, 0.0f);
    EXPECT_EQ(product->timeoutElapsed_, 0.0f) << "the new product waits for the next step";
    // A sibling skipped by the shift would still be at 0, and one visited twice would be at 0.032.
    for (Game::GridObject* sibling : siblings) EXPECT_FLOAT_EQ(sibling->timeoutElapsed_, 0.016f);
    Step();
    EXPECT_FLOAT_EQ(product->timeoutElapsed_, 0.016f);
    for (Game::GridObject* sibling : siblings) EXPECT_FLOAT_EQ(sibling->timeoutElapsed_, 0.032f);
    EXPECT_EQ(screen->productions_.size(), 1u) << "the paused producer makes no second product";
}

}  // namespace
