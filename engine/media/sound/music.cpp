/*
 * Keeps one current music track and at most one request waiting for it to fade out. A play request
 * starts at once when nothing is playing; otherwise it replaces the current track, waits for its
 * fade or, for the same track, adjusts it. The fade callbacks release the old track and start the
 * waiting one.
 */
#include "engine/media/sound/music.h"

#include <list>

#include "engine/media/sound/sound_lib.h"
#include "engine/media/sound/sound_script.h"

namespace {

constexpr const char* kOnDemandScript = "data/snd/music.ini";

// Shared with the callbacks, which run in the service pass on either thread: every access
// holds the sound mutex.
sSound* g_current = nullptr;
// Emptied before each push, so only the latest request survives.
std::list<sMusicTrack> g_queue;

sSound* LoadTrack(const std::string& name) {
    if (name.empty()) return nullptr;
    if (sSound* sound = sndLoadSound(name.c_str(), kSndCategoryMusic)) return sound;
    // Only a section the script really has defines a track.
    if (!sndScriptHasSection(kOnDemandScript, name.c_str())) return nullptr;
    return sndLoadScriptSound(kOnDemandScript, name.c_str());
}

void StopAndRelease(sSound* sound) {
    sndStop(sound);
    sndReleaseSound(sound);
}

void StartTrack(const sMusicTrack& request) {
    g_current = LoadTrack(request.name);
    if (!g_current) return;
    if (request.flags & 0x1) {
        // The caller's callback is installed only when bit 0x20 asks for it; otherwise mode 0x1
        // runs without one.
        if ((request.flags & 0x20) && request.callback)
            sndSetNotify(g_current, request.flags & 0x3F, request.callback);
        else
            sndSetNotify(g_current, 0x1, nullptr);
    }
    sndPlay(g_current, request.loop);
}

// The faded sound may have been replaced meanwhile, and then the newer track must stay current.
void ForgetIfCurrent(sSound* sound) {
    if (g_current == sound) g_current = nullptr;
}

void NextTrack(sSound* faded) {
    SoundLock lock;
    StopAndRelease(faded);
    ForgetIfCurrent(faded);
    if (g_queue.empty()) return;
    // Copied out because clearing the queue destroys the element.
    const sMusicTrack next = g_queue.front();
    g_queue.clear();
    StartTrack(next);
}

void StopTrack(sSound* faded) {
    SoundLock lock;
    StopAndRelease(faded);
    ForgetIfCurrent(faded);
}

void PlayRequest(const sMusicTrack& request) {
    if (!sndIsPlaying(g_current)) {
        if (g_current) StopAndRelease(g_current);
        g_current = nullptr;
        StartTrack(request);
        return;
    }
    // Any new request cancels the waiting one, even when it names the track already playing.
    g_queue.clear();
    if (!SoundNamesEqual(g_current->name, request.name)) {
        if (request.flags & 0x1) {
            sndSetNotify(g_current, 0x18, NextTrack);
            g_queue.push_back(request);
        } else {
            StopAndRelease(g_current);
            g_current = LoadTrack(request.name);
            sndPlay(g_current, request.loop);
        }
        return;
    }
    // If this track is fading out with mode 0x18 for a successor, asking for it again with flag
    // 0x1 matches bit 0x8 and switches it to 0x4; without the flag the fade is just dropped.
    const int mode = sndGetNotifyMode(g_current);
    if ((request.flags & 0x1) && (mode & (0x2 | 0x8))) {
        sndSetNotify(g_current, 0x4, nullptr);  // the fade-out turns into a fade-in from silence
    } else {
        sndSetNotify(g_current, 0, nullptr);
        sndSetVolume(g_current, sndGetVolume(g_current));
    }
}

}  // namespace

void appMusicInit() {
    SoundLock lock;
    g_queue.clear();
}

void appMusicDone() {
    appStopAllMusic();
}

void appPlayMusic(const char* name, int flags, int loop, sSoundCallback callback) {
    SoundLock lock;
    if (name && *name) {
        PlayRequest({name, flags, loop, callback});
    } else if (g_current && !sndIsPlaying(g_current)) {
        // Without a name, a current track that has stopped is started again; one still playing is
        // left alone.
        PlayRequest({g_current->name, flags, loop, callback});
    }
}

void appStopMusic(int flags) {
    SoundLock lock;
    g_queue.clear();
    // With bit 8 the track stays current until StopTrack runs at the end of the fade; otherwise it
    // is released here.
    if (sndIsPlaying(g_current) && (flags & 8)) {
        sndSetNotify(g_current, 0x18, StopTrack);
    } else if (g_current) {
        StopAndRelease(g_current);
        g_current = nullptr;
    }
}

void appStopAllMusic() {
    SoundLock lock;
    g_queue.clear();
    if (g_current) StopAndRelease(g_current);
    g_current = nullptr;
}

bool appIsMusicPlaying() {
    SoundLock lock;
    return sndIsPlaying(g_current);
}
