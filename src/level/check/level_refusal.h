#pragma once
// What the player and the log learn of a level the check refuses.
#include <string>

namespace Game {

// Runs the level check on the file and logs every refusal and warning under the level's name
// (its file name). A refused level shows a box with the one button "Continue" that names the
// file and its first three refusals (without a display, or with WAYFORGE_HEADLESS=1, the box is
// logged and answers at once). True when the level may load.
bool AcceptLevelFile(const std::string& path, const std::string& name);

}  // namespace Game
