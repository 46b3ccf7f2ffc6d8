// The service pass: refills streaming buffers, keeps every polled sound's time, runs fades and
// notifications. It runs from the main loop once a frame and from the sound thread.
#include "engine/core/log/log.h"
#include "engine/media/sound/sound_lib.h"

namespace {

// Must run before Notify: the callback may set a new mode with sndSetNotify, or free the sound.
void ClearNotifyMode(sSound& sound) {
    sound.flags &= ~kSndNotifyModeMask;
}

// A callback fires at most once. It may free the sound: nothing touches the sound after it.
void Notify(sSound& sound) {
    const sSoundCallback callback = sound.callback;
    // Taken out before the call, so a callback that the old one installs is kept.
    sound.callback = nullptr;
    sound.timer = 0;
    if (callback) callback(&sound);
}

// Compares pointers without following them, so it can be asked about a sound that was freed.
bool StillAt(int index, const sSound* sound) {
    const auto& table = Lib().table;
    return index < static_cast<int>(table.size()) && table[index].get() == sound;
}

void ServiceSound(int index, int64_t dt) {
    auto& lib = Lib();
    sSound* sound = lib.table[index].get();
    if (!(sound->flags & kSndPlaying) || !(sound->flags & kSndPolled) || !sound->Current().reader) return;

    if (!sound->Current().buffer && lib.device && lib.active) {
        MakeBuffer(*sound, sound->Current(), true);
        if (sound->Current().buffer) {
            logPrintf("Wow! Buffer re-created");
            PlaySound(*sound);
            // PlaySound can fire a callback that frees the sound, and MakeBuffer drops the reader
            // of a sound that fits a static buffer; either way no stream is left to service.
            if (!StillAt(index, sound) || !sound->Current().reader) return;
        }
    }
    sSoundVariant& variant = sound->Current();
    if (variant.buffer) {
        const uint32_t size = variant.bufferSize;
        uint32_t play = 0;
        if (variant.buffer->GetCurrentPosition(&play, nullptr)) {
            const auto last = static_cast<uint32_t>(variant.bytesPlayed % size);
            // Distance round the ring: from 130000 to 1000 in 131072 bytes is 2072. A whole turn
            // between two passes would count as none, so passes must come more often than that.
            variant.bytesPlayed += (play + size - last) % size;
            const auto write = static_cast<uint32_t>(variant.bytesWritten % size);
            // Refills from the write position up to the play position. When the two meet the
            // length is 0, FillBuffer returns false and the device is merely checked.
            if (!FillBuffer(*sound, variant, write, static_cast<int>((play + size - write) % size)))
                CheckLostDevice(*sound);
        } else {
            CheckLostDevice(*sound);
        }
    }
    // Asked anew rather than as an else, because CheckLostDevice can release the device during
    // this pass.
    if (!sound->Current().buffer) {
        // A silent stream keeps its time by the clock.
        const uint64_t bytes =
            static_cast<uint64_t>(dt) * sound->Current().reader->waveFormat.avgBytesPerSec / 1000;
        // 50 ms at 176400 bytes per second count as 8820 bytes.
        sound->Current().bytesWritten += bytes;
        sound->Current().bytesPlayed += bytes;
    }
    TimeStep(*sound, dt);
}

}  // namespace

// Ends and position fades follow bytesPlayed; timed fades and notifications follow the timer. A
// callback may free the sound, so a caller must not touch it afterwards without a check.
void TimeStep(sSound& sound, int64_t dt) {
    auto& lib = Lib();
    const int fade = lib.fadeTime;
    const double f = fade / 1000.0;
    sound.timer -= static_cast<int>(dt);
    const sSoundVariant& variant = sound.Current();
    const uint32_t dataSize = variant.reader ? variant.reader->dataSize : 0;
    const uint32_t rate = variant.reader ? variant.reader->waveFormat.avgBytesPerSec : 0;
    // A sound without data (or without a rate to time it by) ends at once.
    const bool empty = dataSize == 0 || rate == 0;
    const double t = empty ? 0.0 : static_cast<double>(variant.bytesPlayed % dataSize) / rate;
    const double d = empty ? 0.0 : static_cast<double>(dataSize) / rate;
    const bool loop = (sound.flags & kSndLoop) && !empty;

    if (empty || variant.bytesPlayed >= dataSize) {
        if (!loop) StopSound(sound);
        if (sound.VariantCount() > 1) {
            // The finished variant is rewound and its volume restored before ChooseVariant, since
            // both calls act on the current one.
            StopSound(sound);
            ApplyVolume(sound, sound.volume);
            ChooseVariant(sound);
            if (loop) {
                PlaySound(sound);
                if (TableIndex(&sound) < 0) return;  // freed by a callback of the new variant's start
            }
        }
        // A looping sound gets here at the end of its first round; clearing the mode keeps later
        // rounds from firing again.
        if (sound.flags & kSndNotifyAtEnd) {
            ClearNotifyMode(sound);
            Notify(sound);
            return;
        }
    }
    const uint32_t mode = sound.flags;
    if ((mode & kSndTimedNotify) && sound.timer < 0) {
        ClearNotifyMode(sound);
        Notify(sound);
    } else if (mode & kSndTimedFadeIn) {
        if (sound.timer > 0 && sound.timer <= fade) {
            // With a fade of 1000 ms and 750 left, the factor is 0.25.
            ApplyVolume(sound, sound.volume * static_cast<float>(fade - sound.timer) / fade);
        } else {
            ApplyVolume(sound, sound.volume);
            ClearNotifyMode(sound);
            Notify(sound);
        }
    } else if (mode & kSndTimedFadeOut) {
        if (sound.timer > 0 && sound.timer <= fade) {
            ApplyVolume(sound, sound.volume * static_cast<float>(sound.timer) / fade);
        } else {
            // Stopped first, so the restored volume is not heard.
            StopSound(sound);
            ApplyVolume(sound, sound.volume);
            ClearNotifyMode(sound);
            Notify(sound);
        }
    } else if ((mode & kSndFadeInByPosition) && t < f) {
        // Position fades leave their mode set, so a looping sound fades in again when t starts
        // over at 0. With a fade of one second, t = 0.25 gives a quarter of the volume.
        ApplyVolume(sound, static_cast<float>(sound.volume * t / f));
    } else if ((mode & kSndFadeOutByPosition) && t > d - f) {
        // At t = 9.5 of d = 10, a one-second fade leaves half the volume.
        ApplyVolume(sound, static_cast<float>(sound.volume * (d - t) / f));
    }
}

void sndUpdate(int fromThread) {
    auto& lib = Lib();
    SoundLock lock;
    const int64_t now = SoundClockNow();
    const int64_t dt = now - lib.lastPass;
    // The main loop needs 50 ms since the last pass, the thread 100, so the thread steps in only
    // when the main loop falls behind. A skipped call leaves lastPass alone, and its time goes
    // into the next dt.
    if (dt < 50 || (fromThread && dt < 100)) return;
    lib.lastPass = now;
    // By index, reading the slot again each step: callbacks may add and free sounds.
    for (int i = 0; i < static_cast<int>(lib.table.size()); ++i) {
        sSound* sound = lib.table[i].get();
        if (sound && (sound->flags & kSndPolled)) ServiceSound(i, dt);
    }
}

void sndSetActive(bool active) {
    auto& lib = Lib();
    SoundLock lock;
    if (lib.active == active) return;
    // Set before the loop, because PlaySound opens missing buffers only while active.
    lib.active = active;
    for (int i = static_cast<int>(lib.table.size()); i-- > 0;) {
        // A callback fired through sndPlay may have shrunk the table.
        if (i >= static_cast<int>(lib.table.size())) continue;
        sSound* sound = lib.table[i].get();
        if (!sound) continue;
        if (!active && SoundIsPlaying(*sound)) {
            // Marks only sounds that were playing, so one the program had paused stays paused on
            // return.
            sound->flags |= kSndPausedByDeactivation;
            PauseSound(*sound);
        } else if (active && (sound->flags & kSndPausedByDeactivation)) {
            sound->flags &= ~kSndPausedByDeactivation;
            sndPlay(sound, -1);
        }
    }
}

void sndDBGOut() {
    auto& lib = Lib();
    SoundLock lock;
    gerrPrintf("--------------- sndDBGOut() - START -------------\n");
    for (size_t i = 0; i < lib.table.size(); ++i) {
        sSound* sound = lib.table[i].get();
        // Empty slots are left out, so the printed indexes can have gaps.
        if (!sound) continue;
        const int category = sound->Category();
        gerrPrintf("SoundLib[%d]: %sname=%s bQuant=%d bAuto=%d IsPlay=%d\n", static_cast<int>(i),
                   category == 1 ? "MUSIC " : (category == 0 ? "SOUND " : ""), sound->name.c_str(),
                   (sound->flags & kSndPolled) ? 1 : 0, (sound->flags & kSndAutoRelease) ? 1 : 0,
                   SoundIsPlaying(*sound) ? 1 : 0);
    }
    gerrPrintf("--------------- sndDBGOut() - FINISH -------------\n");
}
