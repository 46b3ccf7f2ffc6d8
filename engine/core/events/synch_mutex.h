#pragma once
// The engine's synchronisation objects. The sound layer guards its sound table with an
// unnamed gSynchMutex against its streaming thread.
#include <cstdint>
#include <string>

#include "engine/platform/system/recursive_mutex.h"

// Results of gSynchObject::Lock.
enum gWaitResult : uint32_t {
    gWaitSignaled = 0,        // the object was taken
    gWaitTimeout = 0x102,     // the time-out passed first
    gWaitFailed = 0xFFFFFFFF  // the object could not be waited on
};

class gSynchObject {
public:
    explicit gSynchObject(const char* name) : name_(name ? name : "") {}
    virtual ~gSynchObject() = default;
    gSynchObject(const gSynchObject&) = delete;
    gSynchObject& operator=(const gSynchObject&) = delete;

    // Waits for the object; a time-out of -1 waits without limit.
    virtual gWaitResult Lock(int timeoutMilliseconds) = 0;

    const std::string& GetName() const { return name_; }

private:
    std::string name_;
};

// A recursive mutex: the thread holding it may lock it again, and every Lock needs its own
// Unlock. A name is kept for diagnostics only; the mutex is private to this process.
class gSynchMutex : public gSynchObject {
public:
    explicit gSynchMutex(const char* name = nullptr) : gSynchObject(name) {}

    gWaitResult Lock(int timeoutMilliseconds = -1) override;
    // Non-zero on success; 0 when the calling thread does not hold the mutex.
    int Unlock();

private:
    platform::RecursiveMutex mutex_;
};
