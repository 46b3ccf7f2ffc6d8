#pragma once
// What the task list puts around each task's text: a picture before it, as rich-text markup,
// and the count of targets left after it. The level check counts both into the length of a
// task's text.
#include <string>

#include "src/engine/localize.h"
#include "src/engine/utils/format.h"

namespace Game {

inline std::string TaskIconMarkup(bool done) {
    return std::string(R"({"@type": "SpriteActor", "SpriteId": ")") +
           (done ? "IMG_II_TASK_C" : "IMG_II_TASK_I") + "\"}";
}

// Whether a task of that many targets shows how many are left while some are done: not for one
// target, nor for a task whose first target is a resource count ("r...").
inline bool TaskShowsCount(int targets, const std::string& firstTarget) {
    return targets > 1 && firstTarget.rfind('r', 0) != 0;
}

// " (3 left)" in the current language.
inline std::string TaskCountSuffix(int left) {
    return " (" + Engine::Utils::FillFormat(Localize("TASK_REMAIN"), "%d", std::to_string(left)) + ")";
}

}  // namespace Game
