#pragma once
// The picture the task list puts before each task's text, as rich-text markup; the level check
// counts it into the length of a task's text.
#include <string>

namespace Game {

inline std::string TaskIconMarkup(bool done) {
    return std::string(R"({"@type": "SpriteActor", "SpriteId": ")") +
           (done ? "IMG_II_TASK_C" : "IMG_II_TASK_I") + "\"}";
}

}  // namespace Game
