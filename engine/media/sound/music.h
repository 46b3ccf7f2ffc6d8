#pragma once
// The music player: one current music track, cross-faded to the next one asked for by name.
// A track is a music sound of the sound table, or a section of data/snd/music.ini.
#include <string>

#include "engine/media/sound/sound.h"

// A request: flags 1 asks for fades (the new track fades in, a different current track fades
// out first); 0x20 with 1 and a callback installs the callback with the low six bits as the
// notification mode.
struct sMusicTrack {
    std::string name;
    int flags = 0;
    int loop = 0;
    sSoundCallback callback = nullptr;
};

void appMusicInit();
void appMusicDone();
void appPlayMusic(const char* name, int flags, int loop, sSoundCallback callback);
void appStopMusic(int flags);
void appStopAllMusic();
bool appIsMusicPlaying();
