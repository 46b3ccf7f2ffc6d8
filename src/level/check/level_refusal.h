#pragma once
// What the player and the log learn of a level the check refuses.
#include <memory>
#include <string>

namespace Engine {
class Actor;
}

namespace Game {

// Runs the level check on the file and logs every refusal and warning under the level's name
// (its file name). A refused level shows a box with the one button "Continue" that names the
// file and its first three refusals (without a display, or with WAYFORGE_HEADLESS=1, the box is
// logged and answers at once). True when the level may load; then level, when given, holds the
// tree read from the file, its references unresolved.
bool AcceptLevelFile(const std::string& path, const std::string& name,
                     std::unique_ptr<Engine::Actor>* level = nullptr);

}  // namespace Game
