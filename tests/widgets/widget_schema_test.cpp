// The keys the text and sound types accept, and a sound actor read from a document.
#include <gtest/gtest.h>

#include "src/engine/sound_actor.h"
#include "tests/support/reflection_documents.h"

namespace {

using test::Record;

TEST(WidgetSchema, ARichTextHasNoTextKeyAndASoundActorNoPosition) {
    EXPECT_EQ(Record("RichText").find_property_info("Text"), nullptr);
    EXPECT_EQ(Record("SoundActor").find_property_info("Position"), nullptr);
    EXPECT_NE(Record("SoundActor").find_property_info("Name"), nullptr);
}

TEST(WidgetSchema, ASoundActorDocumentWithoutItsGraceTimeKeepsHalfASecond) {
    Engine::SoundActor actor;
    test::Read(&actor, "SoundActor", R"({"Volume": "0.25"})");
    EXPECT_FLOAT_EQ(actor.AfterDeathLifetime, 0.5f);
    EXPECT_FLOAT_EQ(actor.Volume, 0.25f);
}

}  // namespace
