/*
 * Implements a sound buffer as one voice registered with the shared mixer for the buffer's whole
 * life. Each operation takes the mixer's mutex, because the output side reads and advances the
 * same voice. Sample data changes only through Lock, which lends out a copy, and Unlock, which
 * writes it back.
 */
#include "engine/platform/audio/sound_buffer.h"

#include <algorithm>
#include <cstring>

namespace platform::audio {

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer, const WaveFormat& format, uint32_t bytes)
    : mixer_(std::move(mixer)) {
    voice_.format = format;
    voice_.data.assign(bytes, SilenceByte(format));
    // An incomplete last frame is not played: 10 bytes of 4-byte frames give 2 frames.
    voice_.frameCount = bytes / format.blockAlign;
    // The voice is added last, since it can be mixed as soon as the mixer knows it.
    std::lock_guard lock(mixer_->Mutex());
    mixer_->Add(&voice_);
}

SoundBuffer::~SoundBuffer() {
    std::lock_guard lock(mixer_->Mutex());
    // This runs before the members are destroyed, so the mixer drops its pointer while the voice
    // still exists.
    mixer_->Remove(&voice_);
}

bool SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1, void** part2,
                       uint32_t* size2) {
    std::lock_guard lock(mixer_->Mutex());
    const uint32_t size = Size();
    if (mixer_->IsLost() || locked_ || bytes == 0 || bytes > size || offset >= size) return false;
    // The caller writes into a copy so the output thread never reads a half-written region.
    staging_.resize(bytes);
    // In a buffer of 1000 bytes, locking 300 at offset 900 gives parts of 100 and 200 bytes, the
    // second belonging at the buffer's start.
    const uint32_t first = std::min(bytes, size - offset);
    // The copy starts with the current contents, so bytes the caller leaves alone are written back
    // as they were at the time of the lock.
    std::memcpy(staging_.data(), voice_.data.data() + offset, first);
    std::memcpy(staging_.data() + first, voice_.data.data(), bytes - first);
    *part1 = staging_.data();
    *size1 = first;
    *part2 = bytes > first ? staging_.data() + first : nullptr;
    *size2 = bytes - first;
    lockOffset_ = offset;
    locked_ = true;
    return true;
}

bool SoundBuffer::Unlock() {
    std::lock_guard lock(mixer_->Mutex());
    if (!locked_) return false;
    locked_ = false;
    // The whole locked region is written back, even when the device was lost meanwhile; the result
    // then reports the loss.
    const auto bytes = static_cast<uint32_t>(staging_.size());
    const uint32_t first = std::min(bytes, Size() - lockOffset_);
    std::memcpy(voice_.data.data() + lockOffset_, staging_.data(), first);
    std::memcpy(voice_.data.data(), staging_.data() + first, bytes - first);
    return !mixer_->IsLost();
}

bool SoundBuffer::Play(bool looping) {
    std::lock_guard lock(mixer_->Mutex());
    if (mixer_->IsLost()) return false;
    // The cursor is not reset, so playing resumes where it stopped. On a playing buffer only the
    // looping flag can change.
    voice_.playing = true;
    voice_.looping = looping;
    return true;
}

bool SoundBuffer::Stop() {
    std::lock_guard lock(mixer_->Mutex());
    voice_.playing = false;
    return !mixer_->IsLost();
}

bool SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
    std::lock_guard lock(mixer_->Mutex());
    if (mixer_->IsLost() || byteOffset > Size()) return false;
    // Rounds down to a whole frame: byte 10 of 4-byte frames is frame 2, stored as 88200. An
    // offset equal to the size is accepted and puts the cursor at or near the end.
    voice_.position = static_cast<uint64_t>(byteOffset / voice_.format.blockAlign) * kOutputRate;
    return true;
}

bool SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) {
    std::lock_guard lock(mixer_->Mutex());
    if (mixer_->IsLost()) return false;
    const auto frame = static_cast<uint32_t>(voice_.position / kOutputRate);
    // A cursor at or past the end is reported wrapped, and a buffer without a whole frame reports
    // 0.
    const uint32_t bytes = voice_.frameCount ? (frame % voice_.frameCount) * voice_.format.blockAlign : 0;
    if (play) *play = bytes;
    if (write) *write = bytes;
    return true;
}

bool SoundBuffer::SetVolume(int32_t hundredthsDb) {
    // Values out of range are refused and leave the volume as it was, unlike the frequency, which
    // is clamped.
    if (hundredthsDb < -10000 || hundredthsDb > 0) return false;
    std::lock_guard lock(mixer_->Mutex());
    voice_.volume = hundredthsDb;
    return !mixer_->IsLost();
}

bool SoundBuffer::SetPan(int32_t hundredthsDb) {
    if (hundredthsDb < -10000 || hundredthsDb > 10000) return false;
    std::lock_guard lock(mixer_->Mutex());
    voice_.pan = hundredthsDb;
    return !mixer_->IsLost();
}

bool SoundBuffer::SetFrequency(uint32_t hz) {
    std::lock_guard lock(mixer_->Mutex());
    // 0 bypasses the clamp because it stands for the format's own rate; 50 becomes 100.
    voice_.frequency = hz == 0 ? 0 : std::clamp(hz, kMinFrequency, kMaxFrequency);
    return !mixer_->IsLost();
}

bool SoundBuffer::GetStatus(uint32_t* status) {
    std::lock_guard lock(mixer_->Mutex());
    if (mixer_->IsLost()) return false;
    *status = (voice_.playing ? kStatusPlaying : 0) | (voice_.playing && voice_.looping ? kStatusLooping : 0);
    return true;
}

}  // namespace platform::audio
