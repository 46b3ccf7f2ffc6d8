#pragma once
// Sounds that loop for as long as their actor lives: a screen's ambient sound, the rain.
#include <string>

namespace Engine {
class Actor;
class SoundActor;
}  // namespace Engine

namespace Engine::Utils {

// A looping sound actor of the file, not yet playing.
SoundActor* MakeLoopingSound(const std::string& file);
// A looping sound of the file inserted as the first child of parent and started.
SoundActor* PlayLoopingSound(Actor* parent, const std::string& file);

}  // namespace Engine::Utils
