#pragma once
// The one-call way to play a short sound by name.
#include <string>

namespace Engine {
class SoundActor;
}

namespace Engine::Utils {

// Plays the sound actor cached for the name (made with SetFilename on first use, never put in
// a tree, kept to the end of the program) at the manifest's volume for the name, else 1. Calls
// with one name share one sound handle. Returns the actor.
SoundActor* PlaySoundEffect(const std::string& name);

}  // namespace Engine::Utils
