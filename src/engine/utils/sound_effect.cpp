#include "src/engine/utils/sound_effect.h"

#include <map>
#include <memory>

#include "src/engine/sound_actor.h"

namespace Engine::Utils {

SoundActor* PlaySoundEffect(const std::string& name) {
    // Destroyed at exit after the delayed-release list that the program made first, so the
    // actors can still hand their sounds to it.
    static std::map<std::string, std::unique_ptr<SoundActor>> effects;
    std::unique_ptr<SoundActor>& effect = effects[name];
    if (effect == nullptr) {
        effect = std::make_unique<SoundActor>();
        effect->SetFilename(name);
    }
    effect->Volume = ManifestSoundVolume(name).value_or(1.0f);
    effect->Play();
    return effect.get();
}

}  // namespace Engine::Utils
