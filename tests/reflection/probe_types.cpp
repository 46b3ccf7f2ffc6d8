/*
 * Registers the probe types with the reflection registry and gives each class its GetTypeInfo,
 * which finds the record by name. Registration has to be complete and linked before the first
 * lookup, because each getter keeps its first answer for the life of the process. A global test
 * environment ties that linking to the start of the test run.
 */
#include "tests/reflection/probe_types.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "mflect/registration.h"
#include "src/engine/reflection/engine_types.h"
#include "tests/support/linked_registry.h"

namespace test {

const mflect::type_info* ProbeActor::GetTypeInfo() const {
    // The static local is set on the first call only, so a null found by calling too early would
    // be kept as well.
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("ProbeActor");
    return typeInfo;
}

ProbeActor::~ProbeActor() = default;

const mflect::type_info* ProbeTransformActor::GetTypeInfo() const {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("ProbeTransformActor");
    return typeInfo;
}

const mflect::type_info* ProbeSpriteActor::GetTypeInfo() const {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("ProbeSpriteActor");
    return typeInfo;
}

const mflect::type_info* ProbeTextActor::GetTypeInfo() const {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("ProbeTextActor");
    return typeInfo;
}

const mflect::type_info* ProbeUnregistered::StaticTypeInfo() {
    // No registration below carries this name, so the lookup finds nothing, and that null is what
    // stays cached.
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("ProbeUnregistered");
    return typeInfo;
}

// The registrations below use Vector2 and Box as property types, and those records come from the
// engine's own registration.
MFLECT_REGISTER_FIRST(Engine::RegisterEngineTypes)

MFLECT_HIERARCHY_TYPE(ProbeActor, ProbeActor, ProbeActor)
MFLECT_STORED(ProbeActor, Name, string, Name)
MFLECT_FIELD(ProbeActor, Size, Vector2, Size)
MFLECT_OWNING_ARRAY(ProbeActor, Children, ProbeActor, &ProbeActor::AddChild, &ProbeActor::GetChildCount,
                    &ProbeActor::GetChild, &ProbeActor::DeleteChildren)
MFLECT_HIERARCHY_TYPE(ProbeTransformActor, ProbeTransformActor, ProbeActor)
MFLECT_FIELD(ProbeTransformActor, Position, Vector2, Position)
MFLECT_HIERARCHY_TYPE(ProbeSpriteActor, ProbeSpriteActor, ProbeTransformActor)
MFLECT_STORED(ProbeSpriteActor, SpriteId, string, SpriteId)
MFLECT_HIERARCHY_TYPE(ProbeTextActor, ProbeTextActor, ProbeTransformActor)
MFLECT_STORED(ProbeTextActor, Text, string, Text)
MFLECT_STORED(ProbeTextActor, Name, string, Label)

MFLECT_VALUE_TYPE(ProbeRecord, ProbeRecord)
MFLECT_ACCESSOR(ProbeRecord, Corner, Vector2, &ProbeRecord::SetCorner, &ProbeRecord::GetCorner)
MFLECT_FIELD(ProbeRecord, Area, Box, Area)
MFLECT_FIELD(ProbeRecord, Count, int, Count)
// Declares a value type that nobody registered.
MFLECT_STORED(ProbeRecord, Ghost, Ghost, Ghost)
MFLECT_VECTOR(ProbeRecord, Points, Vector2, Points)

MFLECT_VALUE_TYPE(ProbeTally, ProbeTally)
MFLECT_OWNING_ARRAY(ProbeTally, Marks, int, &ProbeTally::AddMark, &ProbeTally::GetMarkCount,
                    &ProbeTally::GetMark, &ProbeTally::ClearMarks)

namespace {

// Initialised before main, so the environment is in place when gtest starts and sets it up ahead
// of the first test. gtest takes ownership of the object; the pointer exists only to run the call.
[[maybe_unused]] testing::Environment* const linkedRegistry =
    testing::AddGlobalTestEnvironment(new LinkedRegistry);

}  // namespace

}  // namespace test
