/*
 * Maps the platform's recursive mutex onto the engine's codes; any Lock result but Acquired
 * becomes gWaitTimeout, never gWaitFailed.
 */
#include "engine/core/events/synch_mutex.h"

gWaitResult gSynchMutex::Lock(int timeoutMilliseconds) {
    return mutex_.Lock(timeoutMilliseconds) == platform::RecursiveMutex::WaitResult::Acquired ? gWaitSignaled
                                                                                              : gWaitTimeout;
}

int gSynchMutex::Unlock() {
    return mutex_.Unlock() ? 1 : 0;
}
