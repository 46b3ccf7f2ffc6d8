#include "engine/platform/system/recursive_mutex.h"

#include <chrono>

namespace platform {

RecursiveMutex::WaitResult RecursiveMutex::Lock(int timeoutMilliseconds) {
    if (timeoutMilliseconds < 0) {
        mutex_.lock();
    } else if (!mutex_.try_lock_for(std::chrono::milliseconds(timeoutMilliseconds))) {
        return WaitResult::TimedOut;
    }
    owner_.store(std::this_thread::get_id());
    ++depth_;
    return WaitResult::Acquired;
}

bool RecursiveMutex::Unlock() {
    // Releasing a mutex held by another thread is refused, as the system call refuses it.
    if (owner_.load() != std::this_thread::get_id()) return false;
    if (--depth_ == 0) owner_.store(std::thread::id());
    mutex_.unlock();
    return true;
}

}  // namespace platform
