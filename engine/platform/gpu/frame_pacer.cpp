/*
 * Keeps the time of the next frame slot and sleeps until it, with clock and sleep passed in as
 * functions.
 */
#include "engine/platform/gpu/frame_pacer.h"

#include <chrono>
#include <thread>

namespace platform::gpu {

FramePacer::FramePacer()
    : FramePacer(
          [] {
              return std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                  .count();
          },
          [](int64_t microseconds) {
              std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
          }) {}

FramePacer::FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

void FramePacer::WaitForNextFrame() {
    const int64_t now = clock_();
    if (next_ < 0 || now >= next_) {
        next_ = now + kFramePeriod;
        return;
    }
    sleep_(next_ - now);
    // Counts from the slot, not the wake-up, so oversleeping does not add up: after a first call
    // at 1000, slots fall at 17667 and 34334.
    next_ += kFramePeriod;
}

}  // namespace platform::gpu
