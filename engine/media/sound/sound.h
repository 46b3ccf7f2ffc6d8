#pragma once
// The sound layer: one table of sounds (effects and music), each a handle the rest of the
// program holds. Short sounds sit decoded in a static buffer; long sounds and all music stream
// through a ring buffer that the service pass refills, from the main loop and from the sound
// thread. Every function accepts a null handle and then does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/sound/file_snd.h"
#include "engine/platform/audio/sound_buffer.h"

struct sSound;
using sSoundCallback = void (*)(sSound* sound);

// Flag bits of sSound::flags.
constexpr uint32_t kSndPlaying = 0x1;
constexpr uint32_t kSndLoop = 0x2;
constexpr uint32_t kSndCategoryMask = 0xC;
constexpr int kSndCategoryShift = 2;
constexpr uint32_t kSndPolled = 0x10;
constexpr uint32_t kSndAutoRelease = 0x20;
constexpr uint32_t kSndFadeInByPosition = 0x40;
constexpr uint32_t kSndFadeOutByPosition = 0x80;
constexpr uint32_t kSndTimedFadeIn = 0x100;
constexpr uint32_t kSndTimedFadeOut = 0x200;
constexpr uint32_t kSndTimedNotify = 0x400;
constexpr uint32_t kSndNotifyAtEnd = 0x800;
constexpr uint32_t kSndNotifyModeMask = 0xFC0;
constexpr int kSndNotifyModeShift = 6;
constexpr uint32_t kSndVariantMask = 0xF000;
constexpr int kSndVariantShift = 12;
constexpr uint32_t kSndVariantCountMask = 0xF0000;
constexpr int kSndVariantCountShift = 16;
constexpr uint32_t kSndPausedByDeactivation = 0x100000;
constexpr uint32_t kSndOnce = 0x200000;

constexpr int kSndCategoryEffects = 0;
constexpr int kSndCategoryMusic = 1;
constexpr int kSndMaxVariants = 8;

// One playable file of a sound.
struct sSoundVariant {
    int rSquared = 0;  // the script's r value squared, kept as read
    std::string file;
    float minVolume = 0.0f;
    float maxVolume = 1.0f;
    float minFrequency = 0.0f;
    float maxFrequency = 1.0f;
    float pan = 0.0f;
    std::unique_ptr<platform::audio::SoundBuffer> buffer;
    std::unique_ptr<CFileSND> reader;  // kept only while streaming (or while no device exists)
    uint64_t bytesWritten = 0;
    uint64_t bytesPlayed = 0;
    double duration = 0.0;  // seconds
    uint32_t bufferSize = 0;
};

struct sSound {
    uint32_t flags = 1u << kSndVariantCountShift;
    uint32_t reserved = 0;
    float volume = 1.0f;
    float frequencyFactor = -1.0f;  // above 0: the buffer plays at round(44100 x factor) Hz
    float pan = 0.0f;
    std::string name;
    int timer = 0;  // ms left of a timed fade or notification
    sSoundCallback callback = nullptr;
    std::string script;  // the sound script that defined this entry; empty for copies and file sounds
    // One slot for a sound made from a file, eight for a variant set of a script.
    std::vector<sSoundVariant> variants;

    int Category() const { return static_cast<int>((flags & kSndCategoryMask) >> kSndCategoryShift); }
    int VariantCount() const {
        return static_cast<int>((flags & kSndVariantCountMask) >> kSndVariantCountShift);
    }
    int CurrentVariant() const { return static_cast<int>((flags & kSndVariantMask) >> kSndVariantShift); }
    sSoundVariant& Current() { return variants[CurrentVariant()]; }
};

void sndInit(void* window = nullptr);
void sndDone();
void sndLoadLibrary();
void sndUnloadLibrary();
void sndCreateDevice();
void sndReleaseDevice();
bool sndIsInited();

sSound* sndLoadSound(const char* name, int category);
void sndPlay(sSound* sound, int loop);  // loop 0 or 1 sets the loop flag, -1 keeps it
sSound* sndPlayOnce(const char* name, int category);
void sndStop(sSound* sound);
void sndPause(sSound* sound);
bool sndIsPlaying(sSound* sound);
void sndReleaseSound(sSound* sound);
void sndFreeSound(sSound* sound);
void sndFreeReleased();
bool sndIsValid(const sSound* sound);

void sndSetVolume(sSound* sound, float volume);
float sndGetVolume(const sSound* sound);
void sndSetCategoryVolume(float volume, int category);
float sndGetCategoryVolume(int category);
void sndSetNotify(sSound* sound, int mode, sSoundCallback callback);
int sndGetNotifyMode(const sSound* sound);
const char* sndGetName(const sSound* sound);

void sndSetActive(bool active);
void sndUpdate(int fromThread);
void sndDBGOut();

// The clock the service pass reads, in milliseconds: appGetTime unless a test installs its own
// (null restores appGetTime).
using sndClockFunction = double (*)();
void sndSetClock(sndClockFunction clock);
