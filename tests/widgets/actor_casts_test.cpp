// Casts to the actor classes: each class answers the record of its own name, so a cast to a
// derived class refuses an object of its base and takes one of its own kind.
#include <gtest/gtest.h>

#include "mflect/type_info.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/nine_grid.h"
#include "src/engine/progress_bar.h"
#include "src/engine/rich_text.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"

namespace {

template <class Derived, class Base>
void ExpectACastTakesOnlyItsOwnKind(const char* name) {
    SCOPED_TRACE(name);
    ASSERT_NE(Derived::StaticTypeInfo(), nullptr);
    EXPECT_STREQ(Derived::StaticTypeInfo()->name(), name);
    EXPECT_NE(Derived::StaticTypeInfo(), Base::StaticTypeInfo());
    Base base;
    Derived derived;
    Engine::Actor* const plain = &base;
    Engine::Actor* const kind = &derived;
    EXPECT_EQ(mflect::object_as<Derived>(plain), nullptr);
    EXPECT_EQ(mflect::object_as<Derived>(kind), &derived);
    EXPECT_EQ(mflect::object_as<Base>(kind), &derived);
}

TEST(ActorCasts, ACastToADerivedActorClassRefusesItsBaseAndTakesItsOwnKind) {
    ExpectACastTakesOnlyItsOwnKind<Engine::SpriteActor, Engine::TransformActor>("SpriteActor");
    ExpectACastTakesOnlyItsOwnKind<Engine::TextActor, Engine::TransformActor>("TextActor");
    ExpectACastTakesOnlyItsOwnKind<Engine::RichText, Engine::TransformActor>("RichText");
    ExpectACastTakesOnlyItsOwnKind<Engine::ProgressBar, Engine::TransformActor>("ProgressBar");
    ExpectACastTakesOnlyItsOwnKind<Engine::NineGrid, Engine::SpriteActor>("NineGrid");
    ExpectACastTakesOnlyItsOwnKind<Engine::DistortionMesh, Engine::SpriteActor>("DistortionMesh");
}

}  // namespace
