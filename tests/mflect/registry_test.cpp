// The registry as static initialisation leaves it: this program never links it, so only the
// types themselves and their own properties are known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mflect/registration.h"
#include "src/engine/reflection/engine_types.h"
#include "tests/support/reflection_crash_report.h"

namespace {

class UnlinkedBase {
public:
    // Virtual, so that a call through the base class still yields the record of the object's real
    // class.
    virtual const mflect::type_info* GetTypeInfo() const {
        return mflect::type_info::find_type_info("UnlinkedBase");
    }
    virtual ~UnlinkedBase() = default;
    std::string name;
    std::vector<int> tags;
};

class UnlinkedDerived : public UnlinkedBase {
public:
    const mflect::type_info* GetTypeInfo() const override {
        return mflect::type_info::find_type_info("UnlinkedDerived");
    }
    int level = 0;
};

// Test types come after the program's own, as every later registration file does.
MFLECT_REGISTER_FIRST(Engine::RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(UnlinkedBase, UnlinkedBase, UnlinkedBase)
MFLECT_STORED(UnlinkedBase, Name, string, name)
MFLECT_VECTOR(UnlinkedBase, Tags, int, tags)
MFLECT_HIERARCHY_TYPE(UnlinkedDerived, UnlinkedDerived, UnlinkedBase)
MFLECT_FIELD(UnlinkedDerived, Level, int, level)
// Its base does not exist: linking the registry must abort.
MFLECT_HIERARCHY_TYPE(Orphan, UnlinkedDerived, NoSuchBase)

const mflect::type_info& Record(const char* name) {
    const mflect::type_info* record = mflect::type_info::find_type_info(name);
    EXPECT_NE(record, nullptr) << name;
    return *record;
}

TEST(RegistryBeforeLinking, NumbersTheFundamentalAndEngineTypesInTheirFixedOrder) {
    // The position in this array is the expected type number: uchar_t is 0, string is 7, Vector2
    // is 8 and Actor is 14. A type registered in between shifts the numbers of those after it.
    const char* names[] = {"uchar_t", "char",  "unsigned", "double", "float",    "int",    "bool", "string",
                           "Vector2", "Color", "Box",      "Frame",  "Sequence", "Sprite", "Actor"};
    for (int number = 0; number < static_cast<int>(std::size(names)); ++number)
        EXPECT_EQ(Record(names[number]).type_number(), number) << names[number];
}

TEST(RegistryBeforeLinking, FundamentalTypesHaveNoBaseAndNoProperties) {
    for (const char* name : {"uchar_t", "char", "unsigned", "double", "float", "int", "bool", "string"}) {
        const mflect::type_info& record = Record(name);
        EXPECT_TRUE(record.is_fundamental()) << name;
        EXPECT_STREQ(record.base_type_name(), "") << name;
        EXPECT_TRUE(record.properties().empty()) << name;
        // The same int is passed for every type, string included: a fundamental record has to
        // answer with itself, whatever the pointer leads to.
        int ignored = 0;
        EXPECT_EQ(record.type_info_run_time(&ignored), &record) << name;
    }
}

TEST(RegistryBeforeLinking, KnowsOnlyEachTypeItselfAndItsOwnProperties) {
    const mflect::type_info& base = Record("UnlinkedBase");
    const mflect::type_info& derived = Record("UnlinkedDerived");
    // The base is known by name alone until the registry is linked, so there is no pointer to
    // follow in either direction.
    EXPECT_EQ(derived.base(), nullptr);
    EXPECT_FALSE(base.has_derived());
    EXPECT_TRUE(derived.is_kind_of(&derived));
    EXPECT_FALSE(derived.is_kind_of(&base));
    EXPECT_NE(derived.find_property_info("Level"), nullptr);
    // Name belongs to the base class, and without the link the search does not get that far.
    EXPECT_EQ(derived.find_property_info("Name"), nullptr);
    EXPECT_NE(base.find_property_info("Name"), nullptr);
    // A root of a hierarchy names itself as its base, whereas a fundamental type has an empty base
    // name.
    EXPECT_STREQ(base.base_type_name(), "UnlinkedBase");
}

TEST(RegistryBeforeLinking, PropertyRecordsCarryTheirNamesAndFlags) {
    const mflect::property_info* tags = Record("UnlinkedBase").find_property_info("Tags");
    ASSERT_NE(tags, nullptr);
    EXPECT_STREQ(tags->name(), "Tags");
    // For an array property this is the type of one element, not of the vector; flag_array tells
    // the two apart.
    EXPECT_STREQ(tags->type_name(), "int");
    EXPECT_STREQ(tags->owner_type_name(), "UnlinkedBase");
    EXPECT_EQ(tags->flags(), mflect::property_info::flag_array);
    // The macro used at registration decides the flags: MFLECT_STORED leaves them at zero,
    // MFLECT_FIELD sets flag_in_place and MFLECT_VECTOR sets flag_array.
    EXPECT_EQ(Record("UnlinkedBase").find_property_info("Name")->flags(), 0u);
    EXPECT_EQ(Record("UnlinkedDerived").find_property_info("Level")->flags(),
              mflect::property_info::flag_in_place);
}

TEST(RegistryBeforeLinking, CreatesObjectsOfHierarchyTypesAndAsksThemForTheirType) {
    const mflect::type_info& derived = Record("UnlinkedDerived");
    void* object = derived.create_instance();
    // The object is asked through a plain void pointer and still has to lead to the derived
    // record, which works without a linked registry because GetTypeInfo looks it up by name.
    EXPECT_EQ(derived.type_info_run_time(object), &derived);
    derived.destroy_instance(object);
    // Destroying null is allowed and must do nothing.
    derived.destroy_instance(nullptr);
}

// Two misses in a row are needed to show the line break: without one, the second message would run
// on behind the first. Reading the captured text also ends the capture.
TEST(RegistryBeforeLinking, AMissWritesItsMessageOnALineOfItsOwn) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(mflect::type_info::find_type_info("Nowhere"), nullptr);
    EXPECT_EQ(mflect::type_info::find_type_info("Nobody"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "type_info record for type: \"Nowhere\" doesn't exist\n"
              "type_info record for type: \"Nobody\" doesn't exist\n");
}

TEST(RegistryBeforeLinking, AnArrayPropertyAppendsCountsCopiesOutAndClears) {
    const mflect::property_info* tags = Record("UnlinkedBase").find_property_info("Tags");
    UnlinkedBase object;
    for (int tag : {4, 5, 6}) tags->push_value(&object, &tag);
    EXPECT_EQ(tags->array_size(&object), 3);
    int element = 0;
    // The property receives the address of a pointer to the destination and copies the element
    // there. Index 1 of 4, 5, 6 gives 5.
    void* out = &element;
    tags->get_value(&object, &out, 1);
    EXPECT_EQ(element, 5);
    tags->clear(&object);
    EXPECT_EQ(tags->array_size(&object), 0);
}

TEST(RegistryDeathTest, ARepeatedNameAborts) {
    // The block runs in the child process of the death test, so the second registration never
    // touches the registry the other tests use.
    EXPECT_DEATH(
        {
            static type_info_UnlinkedBase second;
            mflect::type_info::register_type("UnlinkedBase", &second);
        },
        "type_info record for type UnlinkedBase has already been registered");
}

TEST(RegistryDeathTest, LinkingWithAMissingBaseAborts) {
    // Orphan names a base that was never registered. Linking must stay inside the death test: done
    // in this process, it would end the unlinked state that the other tests check.
    EXPECT_DEATH(mflect::finalize_registry(), "no type_info record for base type: NoSuchBase");
}

struct UnsupportedCase {
    const char* property;
    // A plain function pointer, so the lambdas in the table must not capture anything and receive
    // the property and the object as arguments.
    void (*operation)(const mflect::property_info&, void* object);
    const char* report;
};

using PropertyDeathTest = test::ReflectionCrashReportTest<testing::TestWithParam<UnsupportedCase>>;

TEST_P(PropertyDeathTest, AnUnsupportedOperationReportsPropertyAndOperation) {
    const UnsupportedCase& c = GetParam();
    const mflect::property_info* property = Record("UnlinkedBase").find_property_info(c.property);
    UnlinkedBase object;
    // The parts join into a pattern such as "UnlinkedBase:Tags:mflect::property_info::set_value",
    // followed by the closing words exactly as the library prints them. The crash report fixture
    // makes the process leave with code 1 here, where the default handler would abort.
    EXPECT_EXIT(c.operation(*property, &object), testing::ExitedWithCode(1),
                std::string("UnlinkedBase:") + c.property + ":mflect::property_info::" + c.report +
                    " not imlpemented");
}

// Tags is an array, so reading or writing it as a single value is refused. Name is a single stored
// value, so access by index, in place or through the array operations is refused.
INSTANTIATE_TEST_SUITE_P(
    Operations, PropertyDeathTest,
    testing::Values(UnsupportedCase{"Tags",
                                    [](const mflect::property_info& p, void* o) {
                                        int v = 1;
                                        p.set_value(o, &v);
                                    },
                                    "set_value"},
                    UnsupportedCase{"Tags",
                                    [](const mflect::property_info& p, void* o) {
                                        int v = 0;
                                        void* out = &v;
                                        // Without an index this is the form for a single value,
                                        // which an array property does not offer.
                                        p.get_value(o, &out);
                                    },
                                    "get_value"},
                    UnsupportedCase{"Name",
                                    [](const mflect::property_info& p, void* o) {
                                        std::string v;
                                        void* out = &v;
                                        // With an index this is the form for array elements. Both
                                        // forms report the same operation name, get_value.
                                        p.get_value(o, &out, 0);
                                    },
                                    "get_value"},
                    UnsupportedCase{"Name",
                                    [](const mflect::property_info& p, void* o) {
                                        // Access in place would hand back a pointer to the member
                                        // itself, so no destination is prepared.
                                        void* out = nullptr;
                                        p.get_value_inplace(o, &out);
                                    },
                                    "get_value_inplace"},
                    UnsupportedCase{"Name",
                                    [](const mflect::property_info& p, void* o) {
                                        std::string v;
                                        p.push_value(o, &v);
                                    },
                                    "push_value"},
                    UnsupportedCase{"Name", [](const mflect::property_info& p, void* o) { p.array_size(o); },
                                    "array_size"},
                    UnsupportedCase{"Name", [](const mflect::property_info& p, void* o) { p.clear(o); },
                                    "clear"}));

}  // namespace
