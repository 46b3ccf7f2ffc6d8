// The worker's template in the sample data, loaded through the prefab loader against the real
// resource manifest: every unit action has its sheet and the worker's two sounds exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "src/engine/prefab/actor_loader.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/unit_action.h"
#include "src/grid/workman.h"
#include "src/widgets/resource_front_end.h"

namespace {

// The one action index whose sheet is expected to hold four directions instead of eight.
constexpr int kJoy = 20;

// The caller owns the loaded actor. The cast goes through the reflected type info and the result
// may be null, so each test asserts on it before use.
std::unique_ptr<Game::Workman> LoadWorkman() {
    Engine::Actor* loaded = Engine::Utils::LoadActor("res/json/Levels/templates/Workman.json>Workman", true);
    return std::unique_ptr<Game::Workman>(
        static_cast<Game::Workman*>(mflect::object_cast(loaded, Game::Workman::StaticTypeInfo())));
}

TEST(WorkmanTemplate, EveryActionHasASpriteOfItsSheetWithEightDirectionsOrFourForJoy) {
    const std::unique_ptr<Game::Workman> worker = LoadWorkman();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->TemplateName, "Workman");
    const Game::ResourceFrontEnd::ResourceManifest& manifest = Game::ResourceFrontEnd::GetManifest();
    for (int action = 0; action < Game::kUnitActionCount; ++action) {
        SCOPED_TRACE(Game::UnitActionName(action));
        const Engine::SpriteActor* sprite = worker->GetActionSprite(action);
        ASSERT_NE(sprite, nullptr);
        // Ties the index to the template: a sprite stored under another action's slot fails here
        // even if its sheet is valid.
        EXPECT_EQ(sprite->Name, Game::UnitActionName(action));
        EXPECT_TRUE(manifest.HasImage(sprite->GetSpriteId()));
        EXPECT_EQ(sprite->GetSprite().GetSequenceCount(), action == kJoy ? 4 : 8);
        // Two frames for each direction: 16 in all, or 8 for the four-direction action.
        EXPECT_EQ(sprite->GetSprite().GetFrameCount(), 2 * (action == kJoy ? 4 : 8));
        // Only the first frame's file is looked up on disk; the manifest check above covers the
        // sprite id.
        EXPECT_TRUE(std::filesystem::is_regular_file(sprite->GetSprite().GetFrame(0).GetFilename()));
    }
}

TEST(WorkmanTemplate, TheFireAndBoatingSoundsAreInTheManifestAndOnDisk) {
    const std::unique_ptr<Game::Workman> worker = LoadWorkman();
    ASSERT_NE(worker, nullptr);
    for (const char* name : {"Fire", "BoatingSound"}) {
        SCOPED_TRACE(name);
        // The result is null both when no child has this name and when the child is not a sound,
        // so the one assertion below covers both cases. When it fails it ends the test, and a
        // later name is not tried.
        auto* sound = dynamic_cast<Engine::SoundActor*>(worker->FindChild(name, true));
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(Game::ResourceFrontEnd::GetManifest().HasSound(sound->GetFilename()));
        EXPECT_TRUE(std::filesystem::is_regular_file(sound->GetFilename()));
    }
}

}  // namespace
