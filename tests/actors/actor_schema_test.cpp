// The registrations of the actor types: their order, keys, flags and defaults, and documents
// read into actors.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "mflect/property_info.h"
#include "src/engine/animation/animator.h"
#include "src/engine/text_actor.h"
#include "tests/support/reflection_documents.h"

namespace {

using Engine::Actor;
using test::Read;
using test::ReadError;
using test::Record;

// Checks type numbers as offsets from Sprite's, so types registered ahead of this run do not
// matter, while a type added, dropped or swapped inside it breaks the test.
TEST(ActorSchema, TheActorTypesFollowTheSpriteRecordsInTheSchemasOrder) {
    const char* const order[] = {
        "Sprite",           "Actor",           "TransformActor", "SpriteActor", "TextActor",
        "RichText",         "ParticleSystem",  "DistortionMesh", "SoundActor",  "BaseResource",
        "SetDefaults",      "Sound",           "Font",           "Image",       "Resources",
        "ResourceManifest", "AnimationPlayer", "Animator",       "NineGrid",    "Button",
        "Slider",           "AnimFrameState"};
    const int first = Record(order[0]).type_number();
    // For example, "Actor" must have the number first + 1 and "AnimFrameState", at index 21, the
    // number first + 21.
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        EXPECT_EQ(Record(order[i]).type_number(), first + i) << order[i];
}

TEST(ActorSchema, KeysFlagsAndDefaults) {
    using mflect::property_info;
    struct Case {
        const char* type;
        const char* key;
        const char* valueType;
        // Compared as a whole, so a flag too many fails just like a missing one.
        uint32_t flags;
        // Says only whether a default attribute is registered. Whether its value agrees with a new
        // object is tested further down, for Actor and TransformActor.
        bool hasDefault;
    };
    const Case cases[] = {
        {"Actor", "Name", "string", property_info::flag_in_place, true},
        {"Actor", "Size", "Vector2", property_info::flag_in_place, true},
        {"Actor", "Visible", "bool", 0, true},
        {"Actor", "VisibleInEditor", "bool", property_info::flag_in_place, true},
        {"Actor", "ExternalReference", "string", 0, true},
        {"Actor", "Color", "Color", property_info::flag_in_place, true},
        {"Actor", "HitTestMethod", "int", 0, true},
        {"Actor", "Children", "Actor", property_info::flag_array | property_info::flag_owning, false},
        {"Actor", "AnimGroupId", "string", 0, true},
        {"TransformActor", "Position", "Vector2", property_info::flag_in_place, true},
        {"TransformActor", "Scale", "Vector2", property_info::flag_in_place, true},
        {"TransformActor", "Pivot", "Vector2", property_info::flag_in_place, true},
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
        // Ends the test at a missing key, since the checks below dereference the property.
        ASSERT_NE(property, nullptr) << c.key;
        // Fails if the key is found but was declared by another type than the row's, such as a
        // base.
        EXPECT_STREQ(property->owner_type_name(), c.type) << c.key;
        EXPECT_STREQ(property->type_name(), c.valueType) << c.key;
        EXPECT_EQ(property->flags(), c.flags) << c.key;
        EXPECT_EQ(mflect::find_default_attribute(property) != nullptr, c.hasDefault) << c.key;
    }
    // The nine Actor rows and three TransformActor rows above are thus the full lists: a new
    // property needs a row and a new count. TransformActor's 3 leaves out the keys of Actor.
    EXPECT_EQ(Record("Actor").properties().size(), 9u);
    EXPECT_EQ(Record("TransformActor").properties().size(), 3u);
    EXPECT_TRUE(Record("Animator").properties().empty());
    // Actor answers its own name as its base, so a walk along base names must not wait for an
    // empty one.
    EXPECT_STREQ(Record("Actor").base_type_name(), "Actor");
    EXPECT_EQ(Record("Animator").base(), &Record("Actor"));
}

// Defaults exist twice, in the constructed object and in the registered attributes. This compares
// the two, so changing one without the other fails here.
TEST(ActorSchema, ANewActorHoldsEveryDefault) {
    Engine::TransformActor actor;
    for (const auto& type : {"Actor", "TransformActor"}) {
        for (const auto& [name, property] : Record(type).properties()) {
            // Properties without a default attribute, such as Children, are passed over.
            if (const auto* attribute = mflect::find_default_attribute(property)) {
                EXPECT_TRUE(attribute->is_default(&actor)) << name;
            }
        }
    }
    actor.Scale = {1, 2};
    // The counterpart to the loop: an is_default that answered true for everything would pass
    // above but fails here.
    EXPECT_FALSE(mflect::find_default_attribute(Record("TransformActor").find_property_info("Scale"))
                     ->is_default(&actor));
}

TEST(ActorSchema, InPlaceKeysSkipTheirSettersAndKeepWhatTheyLeaveOut) {
    Engine::TransformActor actor;
    actor.Position = {3, 4};
    // Color and Position are given in part. The channels and the axis left out must keep their old
    // values, so white becomes 00FFFFFF and y stays 4.
    Read(&actor, "TransformActor",
         R"({"Name": "Selection", "Color": {"A": "0"}, "Position": {"X": "7"}, "HitTestMethod": "1"})");
    EXPECT_EQ(actor.GetName(), "Selection");
    EXPECT_EQ(actor.Color.ToArgb(), 0x00FFFFFFu);
    EXPECT_EQ(actor.Position.x, 7.0f);
    EXPECT_EQ(actor.Position.y, 4.0f);
    EXPECT_EQ(actor.GetHitTestMethod(), 1);
    Actor parent;
    parent.Color = Engine::Color::FromArgb(0x80FF0000);
    // An added child gets its world state at once, so parent goes under root first and has its red
    // state ready when actor joins it.
    Actor root;
    root.AddChild(&parent);
    parent.AddChild(&actor);  // the name read in place set no selection flag
    // White with alpha 0 times the parent's 80FF0000 gives 00FF0000. A flagged selection would not
    // have taken the parent's red.
    EXPECT_EQ(actor.GetRenderState().Color.ToArgb(), 0x00FF0000u);
    // These actors live on the stack and a parent deletes its children. Root, declared last, is
    // destroyed first and would delete parent.
    actor.RemoveFromParent();
    parent.RemoveFromParent();
}

TEST(ActorSchema, ChildrenAppendAndChooseTheirClassByType) {
    Actor actor;
    actor.AddChild(new Actor());
    actor.AddChild(new Actor());
    // The first entry has no "@type" and becomes the property's declared class, Actor. The second
    // may use Position because the class it names, TextActor, is a TransformActor. Both land
    // behind the two children already there.
    Read(
        &actor, "Actor",
        R"({"Children": [{"Name": "plain"}, {"@type": "TextActor", "Name": "text", "Position": {"X": "1"}}]})");
    ASSERT_EQ(actor.GetChildCount(), 4);
    EXPECT_EQ(actor.GetChild(2)->GetTypeInfo(), &Record("Actor"));
    EXPECT_EQ(actor.GetChild(2)->GetName(), "plain");
    EXPECT_EQ(actor.GetChild(3)->GetTypeInfo(), Engine::TextActor::StaticTypeInfo());
    EXPECT_EQ(actor.GetChild(3)->GetParent(), &actor);
}

TEST(ActorSchema, AChildOutsideTheActorFamilyAndAnUnknownKeyAreRefused) {
    Actor actor;
    // The entry is refused for its family, and the count of 0 below shows that it left no
    // half-made child behind.
    EXPECT_EQ(ReadError(&actor, "Actor", R"({"Children": [{"@type": "Color"}]})"),
              "type: Color is not a kind of: Actor");
    EXPECT_EQ(actor.GetChildCount(), 0);
    // Position belongs to TransformActor, and the lookup does not reach from Actor into derived
    // types.
    EXPECT_EQ(ReadError(&actor, "Actor", R"({"Position": {"X": "1"}})"),
              "property: Position not found for type: Actor");
}

TEST(ActorSchema, SettersRunForEveryOtherWriter) {
    Actor actor;
    actor.AddChild(new Actor());
    bool hidden = false;
    // The child itself is not touched. It is hidden because set_value runs the setter, which
    // passes the state down; a bare write to the field would not.
    Record("Actor").find_property_info("Visible")->set_value(&actor, &hidden);
    EXPECT_FALSE(actor.GetChild(0)->IsVisible());
    std::string name = "Selection";
    Record("Actor").find_property_info("Name")->set_value(&actor, &name);
    Actor root;
    root.AddChild(&actor);  // now the flag is set
    EXPECT_EQ(actor.GetRenderState().Color.ToArgb(), 0xFFFFFFFFu);
    actor.RemoveFromParent();
}

}  // namespace
