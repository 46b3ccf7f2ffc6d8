// The map object kinds: their records created by name with their first values, the keys each
// accepts, the entrance cells, the camp's faces and the obstacle's road mark.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "src/grid/objects/boat_station_baloon.h"
#include "src/grid/objects/building_slot.h"
#include "src/grid/objects/bypass_road.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/editor_template_group.h"
#include "src/grid/objects/event_object.h"
#include "src/grid/objects/obstacle.h"
#include "src/grid/objects/rope.h"
#include "src/grid/objects/tree.h"
#include "src/grid/workman.h"
#include "tests/objects/objects_folder.h"
#include "tests/support/reflection_documents.h"

namespace {

using test::Read;
using test::ReadError;
using test::Record;

bool IsZero(const Engine::Box& box) {
    return box.Min.x == 0 && box.Min.y == 0 && box.Max.x == 0 && box.Max.y == 0;
}

bool IsZero(const Deku2D::Vector2& point) {
    return point.x == 0 && point.y == 0;
}

// Wraps the check for one kind so that a single table can hold the checks for all of them. The
// pointer is read as an Engine::Actor first and only then cast down to T; going straight from void
// to T would give a wrong address where the Actor part is not at the start of T.
template <class T>
std::function<bool(void*)> As(std::function<bool(const T&)> check) {
    return [check](void* object) { return check(*static_cast<T*>(static_cast<Engine::Actor*>(object))); };
}

// Takes the base class, so it also serves Camp, Storehouse and BoatStationBaloon, whose inherited
// fields must start alike. The production variant starts as the word "nothing", not as an empty
// string.
bool IsPlainBuilding(const Game::Building& b) {
    return b.Level == 1 && b.GetProductionTemplateVariant() == "nothing" && b.JoyCells.empty() &&
           IsZero(b.ProductionPoint) && IsZero(b.LimitBox) && !b.IsAHouseKind &&
           b.RefundResources == Game::GameResources() && IsZero(b.StartOffset) && IsZero(b.BagOffset) &&
           IsZero(b.CraterOffset) && !b.IsSettlementPart;
}

TEST(MapObjectKinds, EachIsCreatedByNameWithItsBaseAndFirstValues) {
    struct Case {
        const char* name;
        const char* base;
        std::function<bool(void*)> firstValues;
    };
    const Case cases[] = {
        {"Workman", "GridObject", As<Game::Workman>([](auto& w) { return w.GetAction() == 27; })},
        {"Building", "GridObject", As<Game::Building>(IsPlainBuilding)},
        {"BuildingSlot", "GridObject", As<Game::BuildingSlot>([](auto& s) {
             return s.GetVariantsOfBuilding().empty() && IsZero(s.BagOffset);
         })},
        {"BoatStationBaloon", "Building",
         As<Game::BoatStationBaloon>([](auto& b) { return IsPlainBuilding(b) && b.secondLevel_ == 1; })},
        {"Camp", "Building", As<Game::Camp>(IsPlainBuilding)},
        {"Storehouse", "Camp",
         As<Game::Storehouse>([](auto& s) { return IsPlainBuilding(s) && s.secondLevel_ == 1; })},
        {"Tree", "GridObject",
         As<Game::Tree>([](auto& t) { return t.GetLastPartIndex() == -1 && !t.GetMesh(); })},
        {"Bush", "GridObject", As<Game::GridObject>([](auto& b) { return b.UnitAction == "Build"; })},
        {"EventObject", "GridObject",
         As<Game::EventObject>([](auto& e) { return e.GetUniqueName() == "_event"; })},
        {"Rope", "GridObject",
         As<Game::Rope>([](auto& r) { return IsZero(r.GetHitBox2()) && r.GetSelection2() == nullptr; })},
        {"Obstacle", "GridObject", As<Game::Obstacle>([](auto& o) {
             return !o.IsRoadElement && IsZero(o.CraterOffset) && !o.markers_[0] && !o.markers_[1];
         })},
        {"BypassRoad", "GridObject",
         As<Game::BypassRoad>([](auto& b) { return b.GetNextBypassName().empty() && b.shown_; })},
        {"EditorTemplateGroup", "Actor", As<Game::EditorTemplateGroup>([](auto& g) {
             return g.TemplateType.empty() && g.BaseImage.empty() && g.PreviewFrame == 0;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const mflect::type_info& record = Record(c.name);
        EXPECT_STREQ(record.base()->name(), c.base);
        // The record both creates and destroys the object, so the loop needs no concrete type and
        // handles each kind as an actor.
        void* object = record.create_instance();
        auto* actor = static_cast<Engine::Actor*>(object);
        // Compares addresses: the object must report the very record it was created from, not that
        // of its base.
        EXPECT_EQ(actor->GetTypeInfo(), &record);
        EXPECT_TRUE(c.firstValues(object));
        record.destroy_instance(object);
    }
}

TEST(MapObjectKinds, TheirRecordsFollowTheGridObjectsAsTheLastOfTheSystem) {
    const char* order[] = {"GridObject",
                           "Workman",
                           "Building",
                           "BuildingSlot",
                           "BoatStationBaloon",
                           "Camp",
                           "Storehouse",
                           "Tree",
                           "Bush",
                           "EventObject",
                           "Rope",
                           "Obstacle",
                           "BypassRoad",
                           "EditorTemplateGroup"};
    // The type numbers run on without a gap: Workman has the number of GridObject + 1,
    // EditorTemplateGroup + 13. A kind registered in between shifts those after it, so it has to
    // be added to the array at the same place.
    for (int i = 1; i < static_cast<int>(std::size(order)); ++i)
        EXPECT_EQ(Record(order[i]).type_number(), Record(order[0]).type_number() + i) << order[i];
    // The relation goes up the chain only: a Storehouse is a Camp and a Building, but a Camp is no
    // Storehouse.
    EXPECT_TRUE(Record("Storehouse").is_kind_of(&Record("Camp")));
    EXPECT_TRUE(Record("Storehouse").is_kind_of(&Record("Building")));
    EXPECT_FALSE(Record("Camp").is_kind_of(&Record("Storehouse")));
}

TEST(MapObjectKinds, BuildingKeysBelongToBuildingsAndHitBox2ToRopesOnly) {
    // A key the type does not know is not skipped; the error names both the key and the type.
    Game::Building building;
    EXPECT_EQ(ReadError(&building, "Building", R"({"HitBox2": {"Min": {"X": "0", "Y": "0"}}})"),
              "property: HitBox2 not found for type: Building");
    // Numbers and flags are written as strings. RefundResources names only Wood, so the other
    // amounts stay 0, which gives (0, 3, 0, 0, 0).
    const char* document = R"({"Level": "2", "IsAHouseKind": "true", "JoyCells": "1,2,0",
                               "ProductionTemplateVariant": "Bag", "RefundResources": {"Wood": "3"},
                               "StartOffset": {"X": "4", "Y": "5"}, "IsSettlementPart": "true"})";
    Game::Camp camp;
    Game::Storehouse storehouse;
    Game::BoatStationBaloon station;
    // Each kind is read under its own type name but checked through a Building pointer, which
    // shows that the inherited keys end up in the inherited fields.
    for (auto [object, type] : {std::pair<Game::Building*, const char*>{&camp, "Camp"},
                                {&storehouse, "Storehouse"},
                                {&station, "BoatStationBaloon"}}) {
        SCOPED_TRACE(type);
        Read(object, type, document);
        EXPECT_EQ(object->Level, 2u);
        EXPECT_TRUE(object->IsAHouseKind);
        EXPECT_EQ(object->GetJoyCells(), "1,2,0");
        EXPECT_EQ(object->GetProductionTemplateVariant(), "Bag");
        EXPECT_EQ(object->RefundResources, Game::GameResources(0, 3, 0, 0, 0));
        EXPECT_EQ(object->StartOffset.y, 5.0f);
        EXPECT_TRUE(object->IsSettlementPart);
        // CraterOffset is not in the document, so it still counts as default, while
        // IsSettlementPart, read as true, no longer does. Both are looked up under Building, not
        // under the derived type.
        EXPECT_FALSE(test::IsDefault("Building", "IsSettlementPart", object));
        EXPECT_TRUE(test::IsDefault("Building", "CraterOffset", object));
    }
}

TEST(MapObjectKinds, HitBox2IsReorderedAndLimitBoxStoredAsGiven) {
    const char* box = R"({"Min": {"X": "40", "Y": "30"}, "Max": {"X": "10", "Y": "20"}})";
    Game::Rope rope;
    // Each axis is put in order on its own: Min (40, 30) and Max (10, 20) become Min (10, 20) and
    // Max (40, 30).
    Read(&rope, "Rope", std::string(R"({"HitBox2": )") + box + "}");
    EXPECT_EQ(rope.GetHitBox2().Min.x, 10.0f);
    EXPECT_EQ(rope.GetHitBox2().Max.x, 40.0f);
    EXPECT_EQ(rope.GetHitBox2().Min.y, 20.0f);
    EXPECT_EQ(rope.GetHitBox2().Max.y, 30.0f);
    // Comparisons with NaN are false, so the x pair stays as given, with NaN in Min, while 9 and 1
    // on the y axis are still swapped.
    rope.SetHitBox2({{NAN, 9.0f}, {4.0f, 1.0f}});
    EXPECT_TRUE(std::isnan(rope.GetHitBox2().Min.x));
    EXPECT_EQ(rope.GetHitBox2().Min.y, 1.0f);
    Game::Building building;
    // The building keeps the same box unordered, so code that uses LimitBox cannot count on Min
    // lying below Max.
    Read(&building, "Building", std::string(R"({"LimitBox": )") + box + "}");
    EXPECT_EQ(building.LimitBox.Min.x, 40.0f);
    EXPECT_EQ(building.LimitBox.Max.x, 10.0f);
}

TEST(MapObjectKinds, TheOtherKindsReadTheirOwnKeys) {
    Game::BuildingSlot slot;
    Read(&slot, "BuildingSlot", R"({"VariantsOfBuilding": "Camp:Camp", "BagOffset": {"X": "8", "Y": "9"}})");
    EXPECT_EQ(slot.GetVariantsOfBuilding(), "Camp:Camp");
    EXPECT_EQ(slot.BagOffset.y, 9.0f);
    Game::BypassRoad road;
    Read(&road, "BypassRoad", R"({"NextBypassName": "Road_2"})");
    EXPECT_EQ(road.GetNextBypassName(), "Road_2");
    Game::EditorTemplateGroup group;
    // The group is an Actor, so it accepts the inherited Children key beside its own, and the one
    // entry becomes its child.
    Read(
        &group, "EditorTemplateGroup",
        R"({"TemplateType": "Trees", "BaseImage": "IMG_TREE", "PreviewFrame": "3", "Children": [{"@type": "Actor"}]})");
    EXPECT_EQ(group.TemplateType, "Trees");
    EXPECT_EQ(group.BaseImage, "IMG_TREE");
    EXPECT_EQ(group.PreviewFrame, 3);
    EXPECT_EQ(group.GetChildCount(), 1);
}

TEST(MapObjectKinds, ClearingTheRoadMarkHidesTheLinkedMarkers) {
    Game::Obstacle obstacle;
    Engine::Actor first, second;
    obstacle.markers_[1] = &second;
    Read(&obstacle, "Obstacle", R"({"IsRoadElement": "true", "CraterOffset": {"X": "8", "Y": "8"}})");
    EXPECT_TRUE(second.Visible);
    EXPECT_EQ(obstacle.CraterOffset.x, 8.0f);
    obstacle.markers_[0] = &first;
    // The earlier read of true left the linked marker visible; only false hides, and by now both
    // links are set.
    Read(&obstacle, "Obstacle", R"({"IsRoadElement": "false"})");
    EXPECT_FALSE(first.Visible);
    EXPECT_FALSE(second.Visible);
}

TEST(Camps, TheEntranceCellLiesInFrontOfTheDoor) {
    struct Case {
        Deku2D::Vector2 position;
        Game::GridCell camp, storehouse;
    };
    // The storehouse's cell lies 6 columns further and 1 row less than the camp's at the first two
    // positions, but only 5 columns further at (-50, -100). One cell therefore cannot be had from
    // the other by adding a fixed offset.
    const Case cases[] = {
        {{100, 200}, {8, 18}, {14, 17}}, {{0, 0}, {2, 5}, {8, 4}}, {{-50, -100}, {0, 0}, {5, -1}}};
    for (const Case& c : cases) {
        Game::Camp camp;
        Game::Storehouse storehouse;
        camp.SetPosition(c.position);
        storehouse.SetPosition(c.position);
        EXPECT_EQ(camp.GetEntranceCell(), c.camp) << c.position.x;
        // The call goes through Camp& to show that the storehouse still answers with its own cell
        // and not with the camp's.
        EXPECT_EQ(static_cast<Game::Camp&>(storehouse).GetEntranceCell(), c.storehouse) << c.position.x;
    }
}

TEST(Camps, FacesShowUpToTheCount) {
    const auto camp = test::LoadKind<Game::Camp>("Camp.json>Camp");
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->TemplateName, "Camp");
    // A count of 3 shows Face_01 to Face_03 and hides the other two; 7 exceeds the five faces and
    // shows them all.
    for (int count : {0, 3, 7}) {
        camp->ShowFaces(count);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(camp->FindChild("Visual/Face_0" + std::to_string(n), false)->Visible, n <= count)
                << count << " " << n;
    }
}

}  // namespace
