// The keys of the text, sound and comic page types: value types, flags and default attributes.
#include <gtest/gtest.h>

#include "mflect/property_info.h"
#include "src/engine/sound_actor.h"
#include "tests/support/reflection_documents.h"

namespace {

using mflect::property_info;
using test::Record;

TEST(WidgetSchema, KeysFlagsAndDefaults) {
    struct Case {
        const char* type;
        const char* key;
        const char* valueType;
        uint32_t flags;
        bool hasDefault;
    };
    const Case cases[] = {
        {"TextActor", "Text", "string", 0, false},
        {"TextActor", "Font", "string", 0, false},
        {"SoundActor", "Filename", "string", 0, true},
        {"SoundActor", "Loop", "bool", 0, true},
        {"SoundActor", "Volume", "float", 0, true},
        {"SoundActor", "PreDelay", "float", 0, true},
        {"SoundActor", "PostDelay", "float", 0, true},
        {"SoundActor", "AfterDeathLifetime", "float", 0, true},
        {"AnimationPlayer", "Duration", "float", 0, true},
        {"AnimationPlayer", "Text", "string", 0, true},
        {"AnimationPlayer", "OverlayTop", "int", 0, true},
        {"AnimationPlayer", "OverlayRight", "int", 0, true},
        {"AnimationPlayer", "FrameStates", "AnimFrameState", property_info::flag_array, false},
        {"AnimFrameState", "Color", "Color", property_info::flag_in_place, true},
        {"AnimFrameState", "Interpolation", "int", property_info::flag_in_place, true},
    };
    for (const Case& c : cases) {
        const property_info* property = Record(c.type).find_property_info(c.key);
        ASSERT_NE(property, nullptr) << c.type << "." << c.key;
        EXPECT_STREQ(property->owner_type_name(), c.type) << c.key;
        EXPECT_STREQ(property->type_name(), c.valueType) << c.key;
        EXPECT_EQ(property->flags(), c.flags) << c.key;
        EXPECT_EQ(mflect::find_default_attribute(property) != nullptr, c.hasDefault) << c.key;
    }
    EXPECT_EQ(Record("RichText").find_property_info("Text"), nullptr);
    EXPECT_EQ(Record("SoundActor").find_property_info("Position"), nullptr);
}

TEST(WidgetSchema, ASoundActorDocumentWithoutItsGraceTimeKeepsHalfASecond) {
    Engine::SoundActor actor;
    test::Read(&actor, "SoundActor", R"({"Volume": "0.25"})");
    EXPECT_FLOAT_EQ(actor.AfterDeathLifetime, 0.5f);
    EXPECT_FLOAT_EQ(actor.Volume, 0.25f);
}

}  // namespace
