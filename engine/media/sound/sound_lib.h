#pragma once
// The sound layer's shared state and the steps its files share. Everything here is used with
// the sound mutex held (SoundLock), except where a comment says otherwise.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/events/synch_mutex.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/audio/audio_device.h"

constexpr uint32_t kStreamBufferSize = 0x20000;
constexpr uint32_t kStaticSoundLimit = 0x100000;

struct SoundLib {
    std::vector<std::unique_ptr<sSound>> table = std::vector<std::unique_ptr<sSound>>(600);
    std::string defaultScript;
    // Re-entrant: callbacks of the service pass run with it held and may call the layer again.
    // It exists between sndInit and sndDone; without it nothing locks.
    std::unique_ptr<gSynchMutex> mutex;
    std::unique_ptr<platform::audio::Device> device;
    bool libraryLoaded = false;
    int64_t lastPass = 0;
    float categoryVolume[3] = {1.0f, 1.0f, 1.0f};
    int fadeTime = 1000;
    bool active = true;
    uint32_t randomState = 125423;
    sndClockFunction clock = nullptr;

    std::thread thread;
    std::mutex threadMutex;
    std::condition_variable threadWake;
    bool threadStop = false;
};

SoundLib& Lib();

class SoundLock {
public:
    SoundLock() : mutex_(Lib().mutex.get()) {
        if (mutex_) mutex_->Lock();
    }
    ~SoundLock() {
        if (mutex_) mutex_->Unlock();
    }
    SoundLock(const SoundLock&) = delete;
    SoundLock& operator=(const SoundLock&) = delete;

private:
    gSynchMutex* mutex_;
};

// Names and files match with ASCII case ignored and '/' equal to '\'.
bool SoundNamesEqual(const std::string& a, const std::string& b);
int64_t SoundClockNow();
float CategoryVolume(int category);

// Table.
sSound* AddToTable(std::unique_ptr<sSound> sound);
int TableIndex(const sSound* sound);  // -1 when not in the table
sSound* NewSound(const std::string& name, int category, bool variantSet);
sSound* CopySound(const sSound& from, int category);
void SetCategory(sSound& sound, int category);
void ChooseVariant(sSound& sound);

// Variants, buffers and playing.
void OpenVariant(sSound& sound, sSoundVariant& variant);  // a new reader for the file, then a buffer
void MakeBuffer(sSound& sound, sSoundVariant& variant, bool keepCounts);
bool FillBuffer(sSound& sound, sSoundVariant& variant, uint32_t offset, int length);
void ApplyVolume(sSound& sound, float volume);
void PlaySound(sSound& sound);
void StopSound(sSound& sound);
void PauseSound(sSound& sound);
bool SoundIsPlaying(sSound& sound);
void CheckLostDevice(sSound& sound);
void TimeStep(sSound& sound, int64_t dt);
