#pragma once
// Whether the program runs in a folder that holds the game's data: started anywhere else, the
// first data file it reads would end it with a crash report instead of a word of why.

namespace Game {

// True when the resource manifest is there; otherwise a box and a log line say what is
// missing and where the game looked.
bool GameDataPresent();

}  // namespace Game
