// Start and end of the sound layer: the output device, the sound thread and the mutex.
#include <chrono>

#include "engine/core/log/log.h"
#include "engine/media/sound/sound_lib.h"

namespace {

// The stop flag is read under threadMutex, but the mutex is released for the pass, so
// StopSoundThread can set the flag while sndUpdate runs.
void SoundThread() {
    auto& lib = Lib();
    std::unique_lock wait(lib.threadMutex);
    while (!lib.threadStop) {
        wait.unlock();
        sndUpdate(1);
        wait.lock();
        // The predicate is tested before sleeping, so a stop set during the pass ends the loop
        // even though its notify found nobody waiting. Otherwise the next pass starts about 100 ms
        // after this one ended.
        lib.threadWake.wait_for(wait, std::chrono::milliseconds(100), [&] { return lib.threadStop; });
    }
}

void StopSoundThread() {
    auto& lib = Lib();
    if (!lib.thread.joinable()) return;
    {
        std::lock_guard stop(lib.threadMutex);
        lib.threadStop = true;
    }
    lib.threadWake.notify_all();
    // The thread leaves between two passes: a pass that runs now finishes first.
    lib.thread.join();
}

}  // namespace

// The mutex must exist before the first SoundLock, and the library flag must be set before
// sndCreateDevice, which gives up without it. The thread starts even when no device opened;
// sndIsInited then answers false.
void sndInit(void* window) {
    auto& lib = Lib();
    if (!lib.mutex) lib.mutex = std::make_unique<gSynchMutex>();
    sndLoadLibrary();
    {
        SoundLock lock;
        lib.lastPass = SoundClockNow();
    }
    sndCreateDevice();
    if (!lib.thread.joinable()) {
        // StopSoundThread leaves the flag true, which would end a new thread at once.
        lib.threadStop = false;
        lib.thread = std::thread(SoundThread);
    }
}

void sndDone() {
    auto& lib = Lib();
    // Joined before SoundLock is taken, so a pass that needs that lock can still finish.
    StopSoundThread();
    {
        SoundLock lock;
        // sndFreeSound empties a slot without shrinking the table, so the indexes hold. It takes
        // SoundLock again, so the lock has to nest on one thread.
        for (size_t i = lib.table.size(); i-- > 0;)
            if (lib.table[i]) sndFreeSound(lib.table[i].get());
        lib.device.reset();
    }
    lib.mutex.reset();
    sndUnloadLibrary();
}

void sndLoadLibrary() {
    // The mixer is part of the program, so the library is always found.
    gerrPrintf("sndLoadLibrary - START\n");
    Lib().libraryLoaded = true;
    gerrPrintf("sndLoadLibrary - FINISH\n");
}

void sndUnloadLibrary() {
    gerrPrintf("sndUnloadLibrary - START\n");
    Lib().libraryLoaded = false;
    gerrPrintf("sndUnloadLibrary - FINISH\n");
}

void sndCreateDevice() {
    auto& lib = Lib();
    SoundLock lock;
    if (lib.device || !lib.libraryLoaded) return;
    auto opened = platform::audio::OpenDevice();
    if (!opened.note.empty()) logPrintf("sndCreateDevice: %s", opened.note.c_str());
    if (!opened.device) return;
    lib.device = std::move(opened.device);
    logPrintf("Device was created");
    logPrintf("Sound driver: %s", opened.driver.c_str());
}

void sndReleaseDevice() {
    auto& lib = Lib();
    SoundLock lock;
    // The buffers go before the device; the sounds themselves stay in the table.
    for (const auto& sound : lib.table)
        if (sound)
            for (auto& variant : sound->variants) variant.buffer.reset();
    lib.device.reset();
}

bool sndIsInited() {
    SoundLock lock;
    return Lib().device != nullptr;
}
