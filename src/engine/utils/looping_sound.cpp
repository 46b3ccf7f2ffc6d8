/*
 * Sets up a sound actor with its file and the loop flag, and on request makes it child 0 of a
 * parent before Play is called.
 */
#include "src/engine/utils/looping_sound.h"

#include "src/engine/actor.h"
#include "src/engine/sound_actor.h"

namespace Engine::Utils {

SoundActor* MakeLoopingSound(const std::string& file) {
    auto* sound = new SoundActor;
    sound->SetFilename(file);
    sound->SetLoop(true);
    return sound;
}

SoundActor* PlayLoopingSound(Actor* parent, const std::string& file) {
    SoundActor* sound = MakeLoopingSound(file);
    parent->InsertChild(sound, 0);
    sound->Play();
    return sound;
}

}  // namespace Engine::Utils
