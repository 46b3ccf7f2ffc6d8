#include "src/engine/utils/sound_effect.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/media/sound/delayed_release.h"
#include "src/engine/sound_actor.h"

namespace Engine::Utils {

namespace {

std::function<void(const std::string&)>& Hook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::map<std::string, std::unique_ptr<SoundActor>>& Effects() {
    // Destroyed at exit before the delayed-release list, made first here, so the actors can
    // still hand their sounds to it.
    GetDelayedSoundReleases();
    static std::map<std::string, std::unique_ptr<SoundActor>> effects;
    return effects;
}

}  // namespace

void SetSoundEffectHook(std::function<void(const std::string&)> hook) {
    Hook() = std::move(hook);
}

void StopSoundEffects() {
    for (auto& [name, effect] : Effects()) effect->Stop();
}

SoundActor* PlaySoundEffect(const std::string& name) {
    if (Hook()) Hook()(name);
    std::unique_ptr<SoundActor>& effect = Effects()[name];
    if (effect == nullptr) {
        effect = std::make_unique<SoundActor>();
        effect->SetFilename(name);
    }
    effect->Volume = ManifestSoundVolume(name).value_or(1.0f);
    effect->Play();
    return effect.get();
}

}  // namespace Engine::Utils
