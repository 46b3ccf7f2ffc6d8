#pragma once
// A recursive mutex with a time-out, the stand-in for a Windows mutex object: the thread
// that holds it may take it again, and each take needs its own release.
#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

class RecursiveMutex {
public:
    enum class WaitResult { Acquired, TimedOut };

    // A negative time-out waits without limit.
    WaitResult Lock(int timeoutMilliseconds);
    // False (and nothing released) when the calling thread does not hold the mutex.
    bool Unlock();

private:
    std::recursive_timed_mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;  // written only by the owner
};

}  // namespace platform
