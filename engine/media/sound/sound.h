#pragma once
// The sound layer's calls that the engine core makes.
// Interim: no sound device yet; nothing plays and nothing is initialised.

// Services streaming sounds; the main loop calls it with 0 once per frame.
void sndUpdate(int fromThread);
// Pauses every playing sound on deactivation and resumes them on activation.
void sndSetActive(int active);
// Creates the sound device when none exists (the audio devices changed).
void sndCreateDevice();
bool sndIsInited();
// Writes the sound-table dump to the error log.
void sndDBGOut();
