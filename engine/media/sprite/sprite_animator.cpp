/*
 * Maps a time to a frame index for four playback orders and keeps one holder per animator name.
 * Each GetFrame turns away a period of 0 or less before CycleFrame divides by it, then converts
 * the position in the cycle to a frame. Sprites point at the holders, so registering a name again
 * swaps the animator inside its holder and leaves the holder in place.
 */
#include "engine/media/sprite/sprite_animator.h"

#include "engine/core/log/log.h"
#include "engine/core/str/text.h"

const std::string gDefaultAnimationName = "Forward";

namespace QZEngine::Sprite {

int64_t CSpriteAnimatorBase::GetDuration(int64_t frameDelay, unsigned frameCount) const {
    return frameDelay * GetCycleLength(frameCount);
}

unsigned CSpriteAnimatorBase::CycleFrame(int64_t time, unsigned cycleLength, int period) {
    // The remainder is taken before the magnitude, so even the most negative time has one;
    // below 2^31 times a cycle below 2^32, the product fits 64 bits.
    const int64_t remainder = time % period;
    // With period 1000 and cycle length 4, time 2600 leaves 600, and 600 * 4 / 1000 gives position
    // 2; time -600 gives position 2 as well.
    const uint64_t magnitude = static_cast<uint64_t>(remainder < 0 ? -remainder : remainder);
    return static_cast<unsigned>(magnitude * cycleLength / static_cast<uint64_t>(period));
}

unsigned CSpriteAnimatorForward::GetFrame(int64_t time, unsigned frameCount, int period) const {
    if (period <= 0) return 0;
    return CycleFrame(time, GetCycleLength(frameCount), period);
}

unsigned CSpriteAnimatorReverse::GetFrame(int64_t time, unsigned frameCount, int period) const {
    // Zero frames must leave here, because 0 - 0 - 1 would wrap to the largest unsigned value.
    if (period <= 0 || frameCount == 0) return 0;
    return frameCount - CycleFrame(time, frameCount, period) - 1;
}

unsigned CSpriteAnimatorPingPong::GetCycleLength(unsigned frameCount) const {
    // The two end frames appear once per cycle, so 4 frames make 6 positions.
    return frameCount < 2 ? 0 : 2 * frameCount - 2;
}

unsigned CSpriteAnimatorPingPong::GetFrame(int64_t time, unsigned frameCount, int period) const {
    if (period <= 0 || frameCount < 2) return 0;
    const unsigned cycle = GetCycleLength(frameCount);
    const unsigned f = CycleFrame(time, cycle, period);
    // For 4 frames, positions 0 to 5 give 0, 1, 2, 3, 2, 1.
    return f < frameCount - 1 ? f : cycle - f;
}

unsigned CSpriteAnimatorPongPing::GetCycleLength(unsigned frameCount) const {
    return frameCount < 2 ? 0 : 2 * frameCount - 2;
}

unsigned CSpriteAnimatorPongPing::GetFrame(int64_t time, unsigned frameCount, int period) const {
    if (period <= 0 || frameCount < 2) return 0;
    const unsigned cycle = GetCycleLength(frameCount);
    const unsigned f = CycleFrame(time, cycle, period);
    const unsigned g = cycle - f - 1;
    // For 4 frames, positions 0 to 5 give 1, 2, 3, 2, 1, 0.
    return g < frameCount - 1 ? g : f + 1;
}

CSpriteAnimatorContainer* CSpriteAnimatorContainer::None() {
    static CSpriteAnimatorContainer none;
    return &none;
}

CSpriteAnimatorFactory::CSpriteAnimatorFactory() {
    Register(new CSpriteAnimatorForward());
    Register(new CSpriteAnimatorReverse());
    Register(new CSpriteAnimatorPingPong());
    Register(new CSpriteAnimatorPongPing());
}

CSpriteAnimatorContainer* CSpriteAnimatorFactory::Find(const std::string& name) {
    const auto found = containers_.find(strToLower(name));
    if (found != containers_.end()) return found->second.get();
    logPrintf("Unknown animation type requested: %s", name.c_str());
    return CSpriteAnimatorContainer::None();
}

void CSpriteAnimatorFactory::Register(ISpriteAnimator* animator) {
    if (!animator) return;
    std::unique_ptr<CSpriteAnimatorContainer>& container = containers_[strToLower(animator->GetName())];
    if (container) {
        // Set deletes the former animator, so a pointer obtained earlier from Get must not be kept
        // across this.
        container->Set(animator);
    } else {
        container = std::make_unique<CSpriteAnimatorContainer>(animator);
    }
}

}  // namespace QZEngine::Sprite
