// Placeholders and transformations on the fixture templates: what a placeholder's values
// change on the object made from its template, a whole level document, and a tree turning
// into a stump.
#include <gtest/gtest.h>

#include <memory>

#include "src/grid/grid.h"
#include "src/grid/grid_object_holder.h"
#include "tests/grid/grid_folder.h"
#include "tests/support/reflection_crash_report.h"
#include "tests/support/reflection_documents.h"

namespace {

using Game::GameResources;
using Game::GridObject;

// Checks what objects made from templates take over from a placeholder, and how a transformation
// swaps one object for another. FromPlaceholder reads JSON into a GridObjectHolder and resolves
// its reference, which gives the holder the template's object as a child; Apply detaches that
// child and copies the holder's values onto it. The level test runs Apply on a holder read from a
// whole document. The transformation tests build a Transformed, call TransformTo on its tree and
// then drive the change with Update on the grid.
GridObject* AsGridObject(Engine::Actor* actor) {
    return static_cast<GridObject*>(mflect::object_cast(actor, GridObject::StaticTypeInfo()));
}

// The object made from the placeholder's template with the placeholder's values, as the
// level builds it.
std::unique_ptr<GridObject> Apply(Engine::TransformActor& holder) {
    // The child is detached first, so it outlives the holder, which FromPlaceholder destroys on
    // return. The holder must have a child at index 0 and no longer has it afterwards.
    std::unique_ptr<GridObject> object(AsGridObject(holder.RemoveChildAt(0)));
    object->CopyPropertiesFrom(&holder);
    return object;
}

std::unique_ptr<GridObject> FromPlaceholder(const std::string& reference, const std::string& values) {
    Game::GridObjectHolder holder;
    // The values are raw JSON members joined after the reference. With none, the comma is left out
    // too, so the document stays valid.
    test::Read(&holder, "GridObjectHolder",
               R"({"ExternalReference": "res/json/Levels/templates/)" + reference + "\"" +
                   (values.empty() ? "" : ", " + values) + "}");
    // The document names the template only by reference, so without this step there would be no
    // child for Apply to take.
    holder.ResolveExternalReferences();
    return Apply(holder);
}

TEST(Placeholders, ResourceOverridesKeepTheCountsOfMinusOneOnly) {
    struct Case {
        const char* values;
        GameResources required;
    };
    // Counts run Food, Wood, Stones, Money, Bombs, and the template requires 1 to 5. In the first
    // case only Wood changes, as -1 keeps the template's count. A count left out is read as 0, not
    // -1, so naming Food alone wipes the other four.
    const Case cases[] = {
        {R"("Requires": {"Food": "-1", "Wood": "5", "Stones": "-1", "Money": "-1", "Bombs": "-1"})",
         {1, 5, 3, 4, 5}},
        {R"("Requires": {"Food": "2"})", {2, 0, 0, 0, 0}},
        {"", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        const auto store = FromPlaceholder("Storehouse.json>Storehouse", c.values);
        EXPECT_EQ(store->GetResources("Requires"), c.required) << c.values;
        EXPECT_EQ(store->GetResources("Produces"), GameResources(7, 7, 7, 7, 7)) << c.values;
    }
    // An override of Produces on the Sapling leaves it with default resources; the 4 Wood is not
    // applied.
    const auto sapling = FromPlaceholder("Tree.json>Sapling", R"("Produces": {"Wood": "4"})");
    EXPECT_EQ(sapling->GetResources("Produces"), GameResources());
}

TEST(Placeholders, OnlyValuesThatDifferFromTheHoldersDefaultsApply) {
    struct Case {
        const char* values;
        bool selectable;
        float timeout;
        int renderOrder;
        const char* caption;
    };
    // The first case spells out the holder's own defaults, which count as not given, so the
    // template's false, 5, 2 and STOREHOUSE remain. A placeholder therefore cannot set Selectable
    // to true or RenderOrder to 0 over a template that says otherwise. A timeout of 0 differs from
    // the default -1 and does apply.
    const Case cases[] = {
        {R"("Selectable": "true", "InternalTimeout": "-1", "RenderOrder": "0", "Caption": "")", false, 5.0f,
         2, "STOREHOUSE"},
        {R"("InternalTimeout": "0", "RenderOrder": "7", "Caption": "BARN")", false, 0.0f, 7, "BARN"},
    };
    for (const Case& c : cases) {
        const auto store = FromPlaceholder("Storehouse.json>Storehouse", c.values);
        EXPECT_EQ(store->Selectable, c.selectable) << c.values;
        EXPECT_EQ(store->InternalTimeout, c.timeout) << c.values;
        EXPECT_EQ(store->RenderOrder, c.renderOrder) << c.values;
        EXPECT_EQ(store->Caption, c.caption) << c.values;
    }
    // The other direction works: false differs from the default true.
    const auto tree = FromPlaceholder("Tree.json>Tree", R"("Selectable": "false")");
    EXPECT_FALSE(tree->Selectable);
}

TEST(Placeholders, TheNameBecomesTheUniqueNameAndKeysTheObjectLacksAreIgnored) {
    const auto tree = FromPlaceholder(
        "Tree.json>Tree", R"("Name": "Tree_7", "Text": "HELLO", "NextBypassName": "B", )"
                          R"("Position": {"X": "5", "Y": "5"}, "Color": {"R": "1"}, "Script": "{\"a\": 1}")");
    EXPECT_EQ(tree->GetUniqueName(), "Tree_7");
    EXPECT_EQ(tree->GetName(), "Tree");
    EXPECT_EQ(tree->GetScript(), "{\"a\": 1}");
    // Position is not carried over, though the object has one: 5 was given and 0 remains.
    EXPECT_EQ(tree->Position.x, 0.0f);
    EXPECT_EQ(tree->Color.r, 1);
    // Only R was given; G, left out, is 255 and not 0.
    EXPECT_EQ(tree->Color.g, 255);
}

// GoogleTest runs suites whose names end in DeathTest before the others.
class PlaceholdersDeathTest : public test::ReflectionCrashReportTest<> {};

TEST_F(PlaceholdersDeathTest, AResourceOverrideOfAnotherTypeIsFatal) {
    // Pairs the name of a resource property with another type, so CopyProperty has to stop before
    // it treats the int behind the pointer as GameResources.
    struct WrongType : mflect::property_info {
        const char* name() const override { return "Requires"; }
        const char* type_name() const override { return "int"; }
        const char* owner_type_name() const override { return "GridObjectHolder"; }
    } wrong;
    const auto tree = test::LoadTemplate("Tree.json>Tree");
    Game::GridObjectHolder holder;
    int value = 3;
    // The statement dies in a child process, so the test itself goes on. The pattern is a regular
    // expression, hence the escaped parentheses.
    EXPECT_DEATH(tree->CopyProperty(wrong, &holder, &value),
                 "propertyInfoFrom->type_name\\(\\) == std::string\\(\"GameResources\"\\)");
}

TEST(LevelDocuments, AGridReadsWithItsLayersSettingsAndPlaceholders) {
    // root owns the whole document; grid, holder and tree only point into it.
    std::unique_ptr<Engine::Actor> root(Engine::Utils::LoadActor("res/json/levels/level1_11.json", true));
    auto* grid = static_cast<Game::Grid*>(mflect::object_cast(root.get(), Game::Grid::StaticTypeInfo()));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCells().At(0, 0), 0);
    EXPECT_EQ(grid->GetCells().At(1, 0), 1);
    EXPECT_EQ(grid->LevelSettings.TimeGreenSec, 100.0f);
    EXPECT_EQ(grid->LevelSettings.Resources, GameResources(10, 0, 0, 0, 0));
    ASSERT_EQ(grid->GetChildCount(), 3);
    auto* holder = static_cast<Engine::TransformActor*>(grid->GetChild(1));
    const auto store = Apply(*holder);
    EXPECT_EQ(store->GetUniqueName(), "Store");
    // The same merge as in the table above: Wood is replaced and the other four counts stay the
    // template's.
    EXPECT_EQ(store->GetResources("Requires"), GameResources(1, 5, 3, 4, 5));
    EXPECT_FALSE(store->Selectable);
    EXPECT_EQ(store->InternalTimeout, 5.0f);
    EXPECT_EQ(store->GetScript(), "{\"OnPlaced\": []}");
    grid->RebuildCellLists();
    const GridObject* tree = AsGridObject(grid->GetChild(0)->GetChild(0));
    // The list holds pointers to non-const objects, so the const has to come off for the two
    // vectors to compare.
    EXPECT_EQ(grid->GetObjectsOnCell(3, 1), (std::vector<GridObject*>{const_cast<GridObject*>(tree)}));
    EXPECT_EQ(AsGridObject(grid->GetChild(2))->GetGrid(), "0,0,0");
}

// Puts the tree between two plain objects, so a replacement added at the end instead of in place
// would show. The grid owns its children, and tree dangles once an Update has deleted the replaced
// object. The callback captures this, so the struct must not be moved after it is built.
struct Transformed {
    std::unique_ptr<Game::Grid> grid = std::make_unique<Game::Grid>();
    GridObject* tree = nullptr;
    int timeouts = 0;

    explicit Transformed(bool interpolate) {
        grid->AddChild(new GridObject());
        tree = test::LoadTemplate("Tree.json>Tree").release();
        // TransformTo forms its reference from this name and the variant, as in Tree.json>Nothing.
        tree->TemplateName = "Tree";
        tree->SetUniqueName("Tree_1");
        tree->Script = "{\"OnTransformed\": []}";
        tree->SetPosition({32, 16});
        tree->InterpolateTransform = interpolate;
        tree->SetTimeoutCallback([this](GridObject*) { ++timeouts; });
        grid->AddChild(tree);
        grid->AddChild(new GridObject());
    }
};

TEST(Transformations, TheNewVariantTakesThePlaceNamesScriptAndCallback) {
    Transformed t(true);
    int finished = 0;
    GridObject* stump = t.tree->TransformTo([&] { ++finished; });
    ASSERT_NE(stump, nullptr);
    EXPECT_EQ(t.grid->GetChild(1), stump);
    EXPECT_EQ(t.grid->GetChildCount(), 3);
    EXPECT_EQ(stump->GetName(), "Stump");
    EXPECT_EQ(stump->GetUniqueName(), "Tree_1");
    EXPECT_EQ(stump->GetTemplateName(), "Tree");
    EXPECT_EQ(stump->GetScript(), "{\"OnTransformed\": []}");
    EXPECT_EQ(stump->Position.x, 32.0f);
    EXPECT_EQ(stump->Position.y, 16.0f);
    EXPECT_EQ(stump->GetUnitAction(), "Dig");
    EXPECT_FALSE(stump->DrawGrid);
    ASSERT_NE(stump->GetIcon(), nullptr);  // placed
    // The single call below passes the timeout, 1.0 against 0.5, and the counter shows that the
    // callback set on the tree now belongs to the stump.
    stump->InternalTimeout = 0.5f;
    stump->UpdateTimeout(1.0f);
    EXPECT_EQ(t.timeouts, 1);

    auto* base = static_cast<Engine::SpriteActor*>(stump->FindChild("Visual/Base", false));
    auto* crown = static_cast<Engine::SpriteActor*>(stump->FindChild("Visual/Crown", false));
    t.grid->Update(0.25f);  // half of the tree's InterpolateDuration; the old tree is deleted
    // Halfway, the base lies between 0 and its final 8, and its red has not yet come down to 128.
    // The crown already stands at -16.
    EXPECT_GT(base->Position.y, 0.0f);
    EXPECT_LT(base->Position.y, 8.0f);
    EXPECT_GT(base->Color.r, 128);
    EXPECT_EQ(crown->Position.y, -16.0f);
    EXPECT_EQ(finished, 0);
    // 0.25 + 0.3 goes past the duration of 0.5. The further update shows that the callable runs
    // once and the final values stay.
    t.grid->Update(0.3f);
    t.grid->Update(0.1f);
    EXPECT_EQ(base->Position.y, 8.0f);
    EXPECT_EQ(base->Color.r, 128);
    EXPECT_EQ(finished, 1);
}

TEST(Transformations, WithoutInterpolationTheCallableNeverRuns) {
    Transformed t(false);
    int finished = 0;
    GridObject* stump = t.tree->TransformTo([&] { ++finished; });
    ASSERT_NE(stump, nullptr);
    // One second in all, twice the duration of the interpolated case. Code that waits for the
    // callable must keep interpolation on.
    for (int i = 0; i < 10; ++i) t.grid->Update(0.1f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(static_cast<Engine::SpriteActor*>(stump->FindChild("Visual/Base", false))->Position.y, 8.0f);
}

TEST(Transformations, AVariantTheTemplateLacksLeavesTheObjectWithALogLine) {
    Transformed t(true);
    t.tree->SetTransformTo("Nothing");
    testing::internal::CaptureStderr();
    EXPECT_EQ(t.tree->TransformTo(nullptr), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Tree.json>Nothing"), std::string::npos) << log;
    EXPECT_EQ(t.grid->GetChild(1), t.tree);
    // An update deletes a tree that was replaced, so one is run here to show that the failed
    // attempt left nothing pending.
    t.grid->Update(0.1f);
    EXPECT_EQ(t.grid->GetChild(1), t.tree);
}

TEST(Transformations, AVariantOrTemplateNameLeavingTheTemplateFolderIsRefused) {
    // The first case steps out through the variant, the second through the template name. The
    // second path leads back into a folder called templates and is refused all the same.
    for (const auto& [templateName, variant] :
         {std::pair{"Tree", "../Tree.json>Stump"}, {"../templates/Tree", "Stump"}}) {
        Transformed t(false);
        t.tree->TemplateName = templateName;
        t.tree->SetTransformTo(variant);
        testing::internal::CaptureStderr();
        EXPECT_EQ(t.tree->TransformTo(nullptr), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
        EXPECT_EQ(t.grid->GetChild(1), t.tree);
    }
}

}  // namespace
