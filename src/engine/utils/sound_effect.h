#pragma once
// The one-call way to play a short sound by name.
#include <functional>
#include <string>

namespace Engine {
class SoundActor;
}

namespace Engine::Utils {

// Plays the sound actor cached for the name (made with SetFilename on first use, never put in
// a tree, kept to the end of the program) at the manifest's volume for the name, else 1. Calls
// with one name share one sound handle. Returns the actor.
SoundActor* PlaySoundEffect(const std::string& name);

// Stops every cached effect. An effect played while the sound layer is down stays due and
// would start with the layer; a test harness stops them so that no test leaves one behind.
void StopSoundEffects();

// Tests see every name played through this hook (called before the sound starts); an empty
// hook removes it.
void SetSoundEffectHook(std::function<void(const std::string&)> hook);

}  // namespace Engine::Utils
