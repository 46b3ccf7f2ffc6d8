// The visual states of a grid object: which "Visual" parts show, stop and start for a
// '|'-separated list of state names, and the restart of the parts that belong to no state.
#include <algorithm>

#include "src/engine/particle_system.h"
#include "src/engine/sound_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid_object.h"
#include "src/grid/sprite_chains.h"

namespace Game {

namespace {

template <class Kind>
Kind* As(Engine::Actor* actor) {
    return static_cast<Kind*>(mflect::object_cast(actor, Kind::StaticTypeInfo()));
}

bool SharesState(const Engine::Actor& part, const std::vector<std::string>& states) {
    const std::vector<std::string> groups = Engine::Utils::Split(part.GetAnimGroupId(), '|');
    return std::any_of(groups.begin(), groups.end(), [&](const std::string& group) {
        return std::find(states.begin(), states.end(), group) != states.end();
    });
}

// Rewinds and warms the effect up, lets it play, and loads it when it was not (a freshly loaded
// effect stays stopped).
void StartEffect(Engine::ParticleSystem& effect) {
    effect.SetStopped(true);
    effect.Restart();
    effect.SetStopped(false);
    if (!effect.IsLoaded()) effect.Load();
}

// A shared effect is shown and started; then every visible one is started once more, so a shared
// effect loaded by the first start plays from the second.
void ShowEffect(Engine::ParticleSystem& effect, bool shared) {
    if (shared) {
        effect.SetVisible(true);
        StartEffect(effect);
    } else if (!effect.GetAnimGroupId().empty()) {
        effect.SetVisible(false);
    }
    if (effect.IsVisible()) StartEffect(effect);
}

void ShowSprite(Engine::SpriteActor& sprite, bool shared, bool head) {
    const bool grouped = !sprite.GetAnimGroupId().empty();
    if (shared && head) {
        sprite.SetVisible(true);
    } else if (grouped) {
        sprite.StopAnimation();
        sprite.SetVisible(false);
    } else if (head && !sprite.GetNextAnimName().empty()) {
        sprite.SetVisible(true);
        sprite.StopAnimation();
    }
    if (!head) {  // a chain member waits for its predecessor
        sprite.StopAnimation();
        sprite.SetVisible(false);
    }
    if (sprite.IsVisible() && sprite.Animate) {
        sprite.StopAnimation();
        sprite.StartAnimation();
    }
}

}  // namespace

void GridObject::SetState(const std::string& states, const float* soundTimeScale) {
    if (visual_ == nullptr) return;
    const std::vector<bool> heads = FindChainHeads(*visual_);
    state_ = states;
    const std::vector<std::string> names = Engine::Utils::Split(states, '|');
    for (int i = 0; i < visual_->GetChildCount(); ++i) {
        Engine::Actor* part = visual_->GetChild(i);
        if (part == icon_) continue;
        const bool shared = SharesState(*part, names);
        if (auto* effect = As<Engine::ParticleSystem>(part)) {
            ShowEffect(*effect, shared);
        } else if (auto* sprite = As<Engine::SpriteActor>(part)) {
            ShowSprite(*sprite, shared, heads[static_cast<size_t>(i)]);
        } else if (auto* text = As<Engine::TextActor>(part)) {
            if (shared)
                text->SetVisible(true);
            else if (!text->GetAnimGroupId().empty())
                text->SetVisible(false);
        } else if (auto* sound = As<Engine::SoundActor>(part)) {
            if (shared) {
                if (soundTimeScale != nullptr) sound->SetTimeScale(soundTimeScale);
                sound->Play();
            } else if (sound->IsPlaying()) {
                sound->Stop();
            }
        }
    }
}

bool GridObject::HasState(const std::string& name) const {
    const std::vector<std::string> names = Engine::Utils::Split(state_, '|');
    return std::find(names.begin(), names.end(), name) != names.end();
}

void GridObject::RestartVisuals() {
    if (visual_ == nullptr) return;
    const std::vector<bool> heads = FindChainHeads(*visual_);
    for (int i = 0; i < visual_->GetChildCount(); ++i) {
        Engine::Actor* part = visual_->GetChild(i);
        if (auto* effect = As<Engine::ParticleSystem>(part)) {
            if (!effect->GetAnimGroupId().empty()) continue;
            effect->SetStopped(false);
            if (!effect->IsLoaded()) effect->Load();  // an effect loaded here stays stopped
        } else if (auto* sprite = As<Engine::SpriteActor>(part)) {
            const bool head = heads[static_cast<size_t>(i)];
            if (sprite->Animate && sprite->GetAnimGroupId().empty() && head) sprite->StartAnimation();
            if (!head) sprite->StopAnimation();
        } else if (auto* sound = As<Engine::SoundActor>(part)) {
            if (sound->GetAnimGroupId().empty()) sound->Play();
        }
        // Anything else (text, the radial bar that placing inserts) has nothing to restart.
    }
}

}  // namespace Game
