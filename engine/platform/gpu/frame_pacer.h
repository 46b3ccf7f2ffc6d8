#pragma once
// Paces presented frames to 1/60 s where the driver does not wait for the display's refresh.
#include <cstdint>
#include <functional>

namespace platform::gpu {

class FramePacer {
public:
    using Clock = std::function<int64_t()>;         // microseconds of a monotonic clock
    using Sleep = std::function<void(int64_t)>;     // sleeps that many microseconds
    static constexpr int64_t kFramePeriod = 16667;  // 1/60 s

    FramePacer();  // the monotonic clock and a real sleep
    FramePacer(Clock clock, Sleep sleep);

    // Sleeps until the next frame slot after the previous call; a frame that ran late starts a
    // new slot sequence instead of letting the following frames race to catch up.
    void WaitForNextFrame();

private:
    Clock clock_;
    Sleep sleep_;
    int64_t next_ = -1;
};

}  // namespace platform::gpu
