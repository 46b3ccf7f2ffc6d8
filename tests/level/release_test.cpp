// The object-removal hub: every list that files an object or refers to one lets it go, and a
// list it missed stops the program when the object is deleted.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "src/grid/bird.h"
#include "src/grid/bomb.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/workman.h"
#include "tests/level/level_screen.h"

namespace {

using test::LevelScreenTest;

using Release = LevelScreenTest;

// One object of each kind the lists hold, on the grid.
struct Objects {
    // A storehouse serves for every field that wants a building, be it the camp, the tavern or the
    // bird's target, so a single object covers those rows.
    Game::Storehouse* building;
    Game::Obstacle* obstacle;
    Game::BypassRoad* road;
    Game::Workman* worker;
    // Used by the lists and references that accept any grid object.
    Game::GridObject* plain;
};

// One row for each place that can hold an object. The test files an object there, releases it, and
// then looks at what the place holds.
struct Listing {
    // Has to match the text that FindListHolding returns for this place letter for letter; it also
    // forms the test's name.
    const char* list;
    // Files one of the objects and returns it.
    std::function<Game::GridObject*(GameScreen&, const Objects&)> file;
    // Where the replacement should now stand, or null where the entry is dropped.
    std::function<Game::GridObject*(GameScreen&)> after = nullptr;
};

// Most lambdas file the object and return it in one comma expression. A row with an "after"
// expects the replacement there, or null when there is none, so it has to cope with a list that
// has become empty. The table must outlive the tests, since their parameters point into it.
const Listing kListings[] = {
    {"buildings_",
     [](GameScreen& s, const Objects& o) { return s.buildings_.push_back(o.building), o.building; }},
    {"obstacles_",
     [](GameScreen& s, const Objects& o) { return s.obstacles_.push_back(o.obstacle), o.obstacle; }},
    {"trees_",
     [](GameScreen& s, const Objects& o) {
         // Trees have no "after": the entry goes even when a replacement is given, whereas a
         // bush's entry below passes to the replacement.
         return s.trees_.push_back({1000, o.plain}), o.plain;
     }},
    {"bushes_",
     [](GameScreen& s, const Objects& o) {
         return s.bushes_.push_back({1000, o.plain}), o.plain;
     },
     [](GameScreen& s) { return s.bushes_.empty() ? nullptr : s.bushes_[0].object; }},
    {"autoPickups_",
     [](GameScreen& s, const Objects& o) { return s.autoPickups_.push_back(o.plain), o.plain; }},
    {"hovered_", [](GameScreen& s, const Objects& o) { return s.hovered_ = o.plain; }},
    {"objectsUnderPointer_",
     [](GameScreen& s, const Objects& o) { return s.objectsUnderPointer_.push_back(o.plain), o.plain; }},
    {"bypassRoadList_",
     [](GameScreen&, const Objects& o) { return GameScreen::bypassRoadList_.push_back(o.road), o.road; }},
    {"ambientAnims_",
     [](GameScreen& s, const Objects& o) {
         // An ambient animation is filed twice, by name in one list and by object in a map, so
         // both get the same key here.
         s.ambientAnimNames_.push_back("fishes");
         return s.ambientAnims_["fishes"] = {1.0f, 2.0f, o.plain}, o.plain;
     }},
    {"ambientActivations_",
     [](GameScreen& s, const Objects& o) {
         return s.ambientActivations_["geyser"] = {1.0f, 2.0f, o.plain}, o.plain;
     }},
    {"altars_",
     [](GameScreen& s, const Objects& o) {
         return s.altars_.push_back({0.0f, 1.0f, o.plain}), o.plain;
     }},
    {"units_", [](GameScreen& s, const Objects& o) { return s.units_.push_back(o.worker), o.worker; }},
    {"winWaitUnits_",
     [](GameScreen& s, const Objects& o) { return s.winWaitUnits_.push_back(o.worker), o.worker; }},
    {"deferredUnits_",
     [](GameScreen& s, const Objects& o) { return s.deferredUnits_.push_back(o.worker), o.worker; }},
    {"units_ targets",
     [](GameScreen& s, const Objects& o) {
         // The object released is the worker's target, not the worker. The worker stays in units_,
         // so the look afterwards can read the first unit without checking for an empty list.
         s.units_.push_back(o.worker);
         o.worker->SetTarget(o.plain);
         return o.plain;
     },
     [](GameScreen& s) { return s.units_[0]->GetTarget(); }},
    {"productions_",
     [](GameScreen& s, const Objects& o) {
         // The product is released and its producer stays, so what is checked is the second half
         // of the pair.
         return s.productions_.push_back({o.building, o.plain}), o.plain;
     },
     [](GameScreen& s) { return s.productions_.empty() ? nullptr : s.productions_[0].second; }},
    {"camp_", [](GameScreen& s, const Objects& o) { return s.camp_ = o.building; },
     [](GameScreen& s) -> Game::GridObject* { return s.camp_; }},
    {"storehouse_", [](GameScreen& s, const Objects& o) { return s.storehouse_ = o.building; },
     [](GameScreen& s) -> Game::GridObject* { return s.storehouse_; }},
    {"tavern_", [](GameScreen& s, const Objects& o) { return s.tavern_ = o.building; },
     [](GameScreen& s) -> Game::GridObject* { return s.tavern_; }},
    {"mail_", [](GameScreen& s, const Objects& o) { return s.mail_ = o.plain; },
     [](GameScreen& s) { return s.mail_; }},
    {"npc_", [](GameScreen& s, const Objects& o) { return s.npc_ = o.plain; },
     [](GameScreen& s) { return s.npc_; }},
    {"lastClicked_", [](GameScreen&, const Objects& o) { return GameScreen::lastClicked_ = o.plain; },
     [](GameScreen&) { return GameScreen::lastClicked_; }},
    {"birdTarget_", [](GameScreen& s, const Objects& o) { return s.birdTarget_ = o.building; },
     [](GameScreen& s) -> Game::GridObject* { return s.birdTarget_; }},
    {"the hint bird's perch",
     [](GameScreen& s, const Objects& o) {
         // The bird gives its target back as a more general type; the cast is valid because a grid
         // object was set here.
         s.bird_->SetTarget(o.plain);
         return o.plain;
     },
     [](GameScreen& s) -> Game::GridObject* { return static_cast<Game::GridObject*>(s.bird_->GetTarget()); }},
    {"balloonRoutes_",
     [](GameScreen& s, const Objects& o) { return s.balloonRoutes_["line"].secondBalloon = o.plain; },
     [](GameScreen& s) { return s.balloonRoutes_["line"].secondBalloon; }},
    {"boats_", [](GameScreen& s, const Objects& o) { return s.boats_.push_back(o.plain), o.plain; },
     [](GameScreen& s) { return s.boats_.empty() ? nullptr : s.boats_[0]; }},
    {"slotRestoreTargets_",
     [](GameScreen& s, const Objects& o) { return s.slotRestoreTargets_["Slot_1"] = o.plain; },
     [](GameScreen& s) { return s.slotRestoreTargets_.empty() ? nullptr : s.slotRestoreTargets_["Slot_1"]; }},
    {"bonusPickups_",
     [](GameScreen& s, const Objects& o) {
         // The list owns its pickups through unique_ptr, while the pickup only points to the bonus
         // object, which belongs to the grid.
         s.bonusPickups_.push_back(std::make_unique<GameScreen::BonusPickup>());
         s.bonusPickups_.back()->bonus = o.plain;
         s.bonusPickups_.back()->duration = 1.0f;
         return o.plain;
     },
     [](GameScreen& s) { return s.bonusPickups_.empty() ? nullptr : s.bonusPickups_[0]->bonus; }},
    {"bombs_",
     [](GameScreen& s, const Objects& o) {
         // The fuse sits on the building but shows the plain object. Releasing the shown object
         // changes only that pointer and the fuse stays, so bombs_[0] still exists afterwards.
         auto* fuse = new Game::Bomb(o.building);
         fuse->displayObject_ = o.plain;
         s.bombs_.push_back(fuse);
         return o.plain;
     },
     [](GameScreen& s) { return s.bombs_[0]->displayObject_; }},
};

// Makes an object and hangs it under the grid. Each one gets the same grid setting, so the objects
// of a test share their place.
template <class T>
T* Place(Game::Grid& grid) {
    auto* object = new T;
    object->SetGrid("0,0,1");
    grid.AddChild(object);
    return object;
}

// The braces fill the struct by position, so this order has to follow the order of its fields.
Objects PlaceObjects(Game::Grid& grid) {
    return {Place<Game::Storehouse>(grid), Place<Game::Obstacle>(grid), Place<Game::BypassRoad>(grid),
            Place<Game::Workman>(grid), Place<Game::GridObject>(grid)};
}

// Each list, its object let go with no replacement and with one.
class ReleaseFromList : public LevelScreenTest,
                        public testing::WithParamInterface<std::tuple<const Listing*, bool>> {};

// Runs once for each row and each choice of replacement. The object is filed in one place only, so
// the name found first has to be the row's own, and after the release no name may be found.
TEST_P(ReleaseFromList, LetsTheObjectGoAndReferencesFollowItsReplacement) {
    const auto [listing, replaced] = GetParam();
    const Objects objects = PlaceObjects(*grid);
    Game::GridObject* object = listing->file(*screen, objects);
    ASSERT_NE(screen->FindListHolding(object), nullptr);
    EXPECT_STREQ(screen->FindListHolding(object), listing->list);
    // A replacement of the same kind, so every typed reference may follow it.
    Game::GridObject* replacement = replaced ? Place<Game::Storehouse>(*grid) : nullptr;
    // Only rows that file the building need a storehouse in return. The other rows with an "after"
    // refer to plain grid objects, so a plain one will do; the storehouse made above then just
    // stays on the grid.
    if (replaced && object != objects.building) replacement = Place<Game::GridObject>(*grid);
    screen->ReleaseObject(object, replacement);
    EXPECT_EQ(screen->FindListHolding(object), nullptr);
    if (listing->after) {
        // Without a replacement this compares with null: the reference must be cleared or its
        // entry gone.
        EXPECT_EQ(listing->after(*screen), replacement);
    }
    // These two are static and outlive the screen; an object left in them would be a dangling
    // pointer for the next test.
    GameScreen::bypassRoadList_.clear();
    GameScreen::lastClicked_ = nullptr;
}

// Hands out pointers into the table, not copies, so that a parameter is small and its row can be
// read for the test's name.
std::vector<const Listing*> Listings() {
    std::vector<const Listing*> listings;
    for (const Listing& listing : kListings) listings.push_back(&listing);
    return listings;
}

// "units_ targets" with a replacement: units__targets_Replaced.
std::string ListingTestName(const testing::TestParamInfo<std::tuple<const Listing*, bool>>& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in a test's name, and each name
    // once. "the hint bird's perch" becomes the_hint_bird_s_perch, while "units_" ends as units
    // and stays apart from units__targets.
    for (const char c : std::string(std::get<0>(info.param)->list))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    while (name.ends_with('_')) name.pop_back();
    return name + (std::get<1>(info.param) ? "_Replaced" : "_Dropped");
}

INSTANTIATE_TEST_SUITE_P(EveryList, ReleaseFromList,
                         testing::Combine(testing::ValuesIn(Listings()), testing::Bool()), ListingTestName);

// Here the released object is the one the bomb was made on, so the fuse itself must leave the
// list, unlike the bombs_ row, where only the shown object goes.
TEST_F(Release, AFuseWhoseBombGoesAnotherWayGoesWithIt) {
    const Objects objects = PlaceObjects(*grid);
    screen->bombs_.push_back(new Game::Bomb(objects.plain));
    screen->ReleaseObject(objects.plain, nullptr);
    EXPECT_TRUE(screen->bombs_.empty());
}

using ReleaseDeathTest = Release;

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST_F(ReleaseDeathTest, DeletingAnObjectThatAListStillHoldsIsFatalAndNamesTheList) {
    const Objects objects = PlaceObjects(*grid);
    screen->obstacles_.push_back(objects.obstacle);
    objects.obstacle->SetUniqueName("Rock_3");
    // Taken off the grid first, so that the screen's list is the one thing still holding the
    // object when it is deleted.
    objects.obstacle->RemoveFromParent();
    // The deletion happens in a child process, which dies with the message. In this process the
    // object is still alive and listed.
    EXPECT_DEATH(delete objects.obstacle,
                 "Grid object \"Rock_3\" deleted while the level screen's obstacles_ holds it");
    // The right order, release and then delete, must pass without stopping the program, and it
    // also frees the object the child process left untouched here.
    screen->ReleaseObject(objects.obstacle, nullptr);
    delete objects.obstacle;
}

}  // namespace
