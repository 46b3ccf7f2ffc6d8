#pragma once
// Sound scripts: ini files whose sections define named sounds of the sound table (a file with
// its category, loop and once flags and per-variant volume range and pan), or variant sets
// whose variants come from other sections of the same script.
#include "engine/media/sound/sound.h"

void sndLoadScript(const char* file);
sSound* sndLoadScriptSection(const char* file, const char* section);
sSound* sndLoadScriptSound(const char* file, const char* section);  // null when either is null
// Frees the sounds the script itself defined, one per section name.
void sndUnloadScript(const char* file);
void sndUnloadDefaultScript();
// True when the script has a section of that name (ASCII case ignored).
bool sndScriptHasSection(const char* file, const char* section);
