// The registry once linked: base links, the kind-of table, casts and inherited properties.
#include <gtest/gtest.h>

#include "tests/reflection/probe_types.h"
#include "tests/support/reflection_crash_report.h"

namespace {

using test::Record;

// The table is one flat square matrix with type_count columns: the object's type number picks the
// row and the target's the column. Swapping the arguments therefore asks the opposite question.
int KindOf(const mflect::type_info& object, const mflect::type_info& target) {
    return mflect::kind_of_table[object.type_number() * mflect::type_count + target.type_number()];
}

TEST(LinkedRegistry, TheTableRowOfATypeMarksItselfAndItsAncestorsOnly) {
    const mflect::type_info& actor = Record("ProbeActor");
    const mflect::type_info& transform = Record("ProbeTransformActor");
    const mflect::type_info& sprite = Record("ProbeSpriteActor");
    // Each name must have a record, since the columns are told apart by the address of the record
    // and not by its name. "Actor" and "ProbeActor" are thus two columns, and only the second may
    // be marked.
    for (const char* name : {"int", "Vector2", "Sprite", "Actor", "ProbeActor", "ProbeTransformActor",
                             "ProbeSpriteActor", "ProbeTextActor", "ProbeRecord"}) {
        const mflect::type_info& column = Record(name);
        const bool ancestor = &column == &sprite || &column == &transform || &column == &actor;
        EXPECT_EQ(KindOf(sprite, column), ancestor ? 1 : 0) << name;
        EXPECT_EQ(KindOf(actor, column), &column == &actor ? 1 : 0) << name;
    }
}

TEST(LinkedRegistry, LinksBasesAndMarksTypesThatHaveDerivedTypes) {
    const mflect::type_info& actor = Record("ProbeActor");
    const mflect::type_info& transform = Record("ProbeTransformActor");
    const mflect::type_info& sprite = Record("ProbeSpriteActor");
    // The root of the hierarchy is its own base, while a type outside it, such as Vector2, has a
    // null one. Code that climbs through base() has to stop at both.
    EXPECT_EQ(actor.base(), &actor);
    EXPECT_EQ(transform.base(), &actor);
    EXPECT_EQ(sprite.base(), &transform);
    EXPECT_TRUE(actor.has_derived());
    EXPECT_TRUE(transform.has_derived());
    EXPECT_FALSE(sprite.has_derived());
    EXPECT_EQ(Record("Vector2").base(), nullptr);
    EXPECT_TRUE(sprite.is_kind_of(&actor));
    EXPECT_FALSE(actor.is_kind_of(&sprite));
}

TEST(LinkedRegistry, FindsInheritedPropertiesAndLetsADerivedTypeHideOne) {
    const mflect::type_info& sprite = Record("ProbeSpriteActor");
    // The same pointer is expected: an inherited lookup returns the ancestor's own property
    // record.
    EXPECT_EQ(sprite.find_property_info("Name"), Record("ProbeActor").find_property_info("Name"));
    EXPECT_EQ(sprite.find_property_info("Position"),
              Record("ProbeTransformActor").find_property_info("Position"));
    EXPECT_EQ(sprite.find_property_info("Text"), nullptr);
    // Both ProbeActor and ProbeTextActor have a "Name", so the owner shows which one was found:
    // the search starts at the type itself and goes up only when that fails.
    const mflect::property_info* name = Record("ProbeTextActor").find_property_info("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->owner_type_name(), "ProbeTextActor");
}

TEST(LinkedRegistry, CastsReturnThePointerUnchangedOrNull) {
    test::ProbeSpriteActor sprite;
    test::ProbeActor* actor = &sprite;
    // The pointer's static type is ProbeActor, yet the cast down succeeds because it goes by the
    // type of the object itself. Against ProbeTextActor, which is no ancestor of the sprite, the
    // same pointer gives null.
    EXPECT_EQ(mflect::object_cast(actor, &Record("ProbeTransformActor")), actor);
    EXPECT_EQ(mflect::object_cast(actor, &Record("ProbeActor")), actor);
    EXPECT_EQ(mflect::object_cast(actor, &Record("ProbeTextActor")), nullptr);
    EXPECT_EQ(mflect::object_cast(static_cast<test::ProbeActor*>(nullptr), &Record("ProbeActor")), nullptr);
    EXPECT_EQ(Record("ProbeActor").cast(actor, &Record("ProbeSpriteActor")), actor);
}

TEST(LinkedRegistry, AGetterThatFoundNothingKeepsNullWithoutLookingAgain) {
    // The capture spans both calls, so a second lookup would print the message twice. It also
    // needs these to be the first calls in the process, as a null kept earlier would print
    // nothing.
    testing::internal::CaptureStdout();
    EXPECT_EQ(test::ProbeUnregistered::StaticTypeInfo(), nullptr);
    EXPECT_EQ(test::ProbeUnregistered::StaticTypeInfo(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "type_info record for type: \"ProbeUnregistered\" doesn't exist\n");
}

using LinkedRegistryDeathTest = test::ReflectionCrashReportTest<>;

// Each cast runs in a child process that is expected to exit with code 1, so the getter call for
// ProbeUnregistered leaves this process's kept null and its message alone.
TEST_F(LinkedRegistryDeathTest, ACastNeedsBothRecords) {
    test::ProbeSpriteActor sprite;
    EXPECT_EXIT(Record("ProbeActor").cast(&sprite, nullptr), testing::ExitedWithCode(1),
                "Assertion failed\\. Expression: \"typeInfo != nullptr\"");
    test::ProbeUnregistered unregistered;
    EXPECT_EXIT(Record("ProbeActor").cast(&unregistered, &Record("ProbeActor")), testing::ExitedWithCode(1),
                "typeInfoFrom != nullptr");
}

}  // namespace
