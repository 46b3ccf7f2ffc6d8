// Ambient life of named map objects: one member of each group at a time plays its "anim"
// sprite (group A) or shows its "Activation" state (group B) after a random delay.
#include "engine/core/log/log.h"
#include "src/data/level_settings.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/random.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"

namespace {

using Group = std::map<std::string, GameScreen::AmbientEntry>;

Engine::SpriteActor* AnimOf(const GameScreen::AmbientEntry& entry) {
    return Engine::Utils::FindNamed<Engine::SpriteActor>(*entry.object, "anim");
}

// A random member and its delay into current and clock; nothing for an empty group.
void Pick(const Group& group, const std::vector<std::string>& names, std::string& current, float& clock) {
    if (names.empty()) return;
    current = names[static_cast<size_t>(Engine::Utils::StandardRandom()) % names.size()];
    const GameScreen::AmbientEntry& entry = group.at(current);
    clock = Game::DrawRandomWait({entry.minimum, entry.maximum}, &Engine::Utils::StandardRandom);
}

}  // namespace

void GameScreen::PickAmbientAnimation() {
    // A member without its animation could never play; it takes no part.
    std::erase_if(ambientAnimNames_, [this](const std::string& name) {
        if (AnimOf(ambientAnims_.at(name)) != nullptr) return false;
        logPrintf("ambient object \"%s\" has no \"anim\" sprite; it stays still", name.c_str());
        ambientAnims_.erase(name);
        return true;
    });
    Pick(ambientAnims_, ambientAnimNames_, ambientAnimCurrent_, ambientAnimClock_);
}

void GameScreen::PickAmbientActivation() {
    Pick(ambientActivations_, ambientActivationNames_, ambientActivationCurrent_, ambientActivationClock_);
}

void GameScreen::UpdateAmbientAnimations(float dt) {
    if (ambientAnimNames_.empty()) return;
    ambientAnimClock_ -= dt;
    if (ambientAnimClock_ > 0.0f) return;
    // The member may have left the level since it was picked.
    if (const auto old = ambientAnims_.find(ambientAnimCurrent_); old != ambientAnims_.end()) {
        Engine::SpriteActor* anim = AnimOf(old->second);
        anim->SetFrame(0);
        anim->StopAnimation();
    }
    PickAmbientAnimation();
    if (ambientAnimNames_.empty()) return;
    const AmbientEntry& entry = ambientAnims_.at(ambientAnimCurrent_);
    Engine::SpriteActor* anim = AnimOf(entry);
    anim->StartAnimation();
    anim->SetVisible(true);
    if (auto* sound = Engine::Utils::FindNamed<Engine::SoundActor>(*entry.object, "snd")) sound->Play();
}

void GameScreen::UpdateAmbientActivations(float dt) {
    if (ambientActivationNames_.empty()) return;
    ambientActivationClock_ -= dt;
    if (ambientActivationClock_ > 0.0f) return;
    PickAmbientActivation();
    ambientActivations_.at(ambientActivationCurrent_).object->SetState("Activation", nullptr);
}
