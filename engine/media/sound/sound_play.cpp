// Buffers, filling, volume and pan, playing and stopping of one sound.
#include <algorithm>
#include <cmath>

#include "engine/core/log/log.h"
#include "engine/media/sound/sound_lib.h"
#include "engine/platform/system/native_path.h"

namespace {

// 0..255 of loudness to hundredths of a decibel: 255 gives 0, 0 gives -10000.
int32_t HundredthsDb(int n) {
    n = std::clamp(n, 0, 255);
    // A logarithm of a logarithm: n = 15 gives log2(16) = 4, then log10(1 + 4.5) = 0.7404, so 7404
    // - 10000 = -2596.
    return static_cast<int32_t>(std::lround(10000.0 * std::log10(1.0 + 9.0 * std::log2(1.0 + n) / 8.0))) -
           10000;
}

int32_t PanHundredthsDb(float p) {
    p = std::clamp(p, -1.0f, 1.0f);
    // Half right, p = 0.5, rounds 127.5 to 128, which is 512 below full, so the result is 512; p =
    // -0.5 gives -512, and the two ends give 10000 and -10000.
    const int32_t a = HundredthsDb(static_cast<int>(std::lround(255.0f * (1.0f - std::fabs(p)))));
    return p > 0 ? -a : (p < 0 ? a : 0);
}

// The reader is the mark of streaming: MakeBuffer drops it once a short sound is wholly in its
// buffer.
bool Streams(const sSoundVariant& variant) {
    return variant.reader != nullptr;
}

}  // namespace

// Starts from nothing, so a failure leaves the variant with neither buffer nor reader, a state in
// which CheckLostDevice stops the sound.
void OpenVariant(sSound& sound, sSoundVariant& variant) {
    variant.buffer.reset();
    variant.reader = CFileSND::CreateByName(variant.file.c_str());
    if (!variant.reader) return;
    if (variant.reader->Open(variant.file.c_str()) != 0) {
        // Without a file there is nothing to time or play: the variant stays silent.
        variant.reader.reset();
        return;
    }
    const sWaveFormat& format = variant.reader->waveFormat;
    if (!platform::audio::IsPlayable(format) || format.avgBytesPerSec == 0) {
        logPrintf("Sound %s: unsupported wave format (tag %u, %u channels, %u bits, %u Hz)",
                  platform::NativePath(variant.file).c_str(), format.formatTag, format.channels,
                  format.bitsPerSample, format.samplesPerSec);
        variant.reader.reset();
        return;
    }
    MakeBuffer(sound, variant, false);
}

void MakeBuffer(sSound& sound, sSoundVariant& variant, bool keepCounts) {
    auto& lib = Lib();
    if (!variant.reader) return;
    const uint32_t dataSize = variant.reader->dataSize;
    const sWaveFormat& format = variant.reader->waveFormat;
    variant.duration = format.avgBytesPerSec ? static_cast<double>(dataSize) / format.avgBytesPerSec : 0.0;
    // Music streams whatever its size; other sounds do so above 1048576 bytes, and one of exactly
    // that size stays static.
    if (dataSize > kStaticSoundLimit || sound.Category() == kSndCategoryMusic) {
        variant.bufferSize = kStreamBufferSize;
        variant.buffer = lib.device ? lib.device->CreateBuffer(format, kStreamBufferSize) : nullptr;
        // With keepCounts the byte counts and the reader's position stay as they are, and the ring
        // is not filled here.
        if (!variant.buffer || keepCounts) return;
        variant.bytesWritten = 0;
        variant.bytesPlayed = 0;
        variant.reader->Rewind();
        FillBuffer(sound, variant, 0, static_cast<int>(kStreamBufferSize));
        variant.buffer->SetCurrentPosition(0);
        return;
    }
    variant.bufferSize = dataSize;
    variant.buffer = lib.device ? lib.device->CreateBuffer(format, dataSize) : nullptr;
    if (!variant.buffer) return;  // the reader keeps the sound's time until a device exists
    variant.reader->Rewind();
    FillBuffer(sound, variant, 0, static_cast<int>(dataSize));
    // FillBuffer needs the reader, so it can go only after the fill.
    variant.reader.reset();
}

bool FillBuffer(sSound& sound, sSoundVariant& variant, uint32_t offset, int length) {
    if (length <= 0 || !variant.buffer || !variant.reader) return false;
    void *part1 = nullptr, *part2 = nullptr;
    uint32_t size1 = 0, size2 = 0;
    if (!variant.buffer->Lock(offset, static_cast<uint32_t>(length), &part1, &size1, &part2, &size2))
        return false;
    const bool loop = sound.flags & kSndLoop;
    int read = variant.reader->Read(part1, static_cast<int>(size1), loop);
    // A range that runs past the end of the ring comes back as two parts: from offset 100000 of
    // 131072, a length of 61072 splits into 31072 and 30000.
    if (size2) read += variant.reader->Read(part2, static_cast<int>(size2), loop);
    if (!variant.buffer->Unlock()) gerrPrintf("GCALL error. HRESULT=%x", 0x88780096u);
    variant.bytesWritten += static_cast<uint64_t>(read);
    if (!loop) variant.bytesWritten = std::min<uint64_t>(variant.bytesWritten, variant.reader->dataSize);
    return true;
}

// Maps volume into the variant's own range, then scales it by category: range 0.2 to 0.8 at volume
// 0.5 gives 0.5, and a category at 0.5 makes that 0.25, so loudness 64. sound.volume is left
// alone, which lets the fades pass scaled values.
void ApplyVolume(sSound& sound, float volume) {
    sSoundVariant& variant = sound.Current();
    if (volume < 0 || !variant.buffer) return;
    const float linear = (variant.minVolume + (variant.maxVolume - variant.minVolume) * volume) *
                         CategoryVolume(sound.Category());
    variant.buffer->SetVolume(HundredthsDb(static_cast<int>(std::lround(255.0f * linear))));
}

// Can release the device, so callers look at the variant again afterwards. A missing buffer with a
// reader present is no loss: the sound goes on silently.
void CheckLostDevice(sSound& sound) {
    sSoundVariant& variant = sound.Current();
    uint32_t status = 0;
    if (variant.buffer && !variant.buffer->GetStatus(&status)) {
        logPrintf("Release Direct Sound!");
        sndReleaseDevice();
    } else if (!variant.buffer && !variant.reader) {
        logPrintf("Sound fully loaded into buffer (BUFFER LOST)");
        StopSound(sound);
    }
}

void PlaySound(sSound& sound) {
    auto& lib = Lib();
    sSoundVariant& variant = sound.Current();
    if (!variant.buffer && lib.device && lib.active) OpenVariant(sound, variant);
    sound.flags &= ~kSndPlaying;
    // A ring must play in a circle even for a sound that does not loop, because TimeStep finds the
    // end from the byte counts.
    const bool played = variant.buffer && variant.buffer->Play((sound.flags & kSndLoop) || Streams(variant));
    if (played) {
        sound.flags |= kSndPlaying;
        ApplyVolume(sound, sound.volume);
        if (sound.frequencyFactor > 0) {
            const long hz = std::lround(44100.0 * sound.frequencyFactor);
            variant.buffer->SetFrequency(static_cast<uint32_t>(std::clamp(hz, 100L, 200000L)));
        }
        variant.buffer->SetPan(PanHundredthsDb(variant.pan * sound.pan));
    } else {
        CheckLostDevice(sound);
        if (sound.Current().reader) sound.flags |= kSndPlaying;
    }
    if ((sound.flags & kSndPlaying) && sound.Current().reader) {
        sound.flags |= kSndPolled;
        // A zero step applies a fade's first volume now instead of on the next pass. It can fire
        // the callback, which may free the sound, so it comes last.
        TimeStep(sound, 0);
    }
}

// Goes back to the start, ready to play. The counts are zeroed before the ring is refilled, since
// FillBuffer adds to bytesWritten. Notify mode and callback stay.
void StopSound(sSound& sound) {
    sSoundVariant& variant = sound.Current();
    sound.flags &= ~(kSndPlaying | kSndPolled);
    if (variant.buffer) variant.buffer->Stop();
    variant.bytesWritten = 0;
    variant.bytesPlayed = 0;
    if (Streams(variant)) {
        variant.reader->Rewind();
        FillBuffer(sound, variant, 0, static_cast<int>(variant.bufferSize));
    }
    if (variant.buffer) variant.buffer->SetCurrentPosition(0);
}

// Unlike StopSound it keeps the counts and the reader's place, so PlaySound can continue from
// there.
void PauseSound(sSound& sound) {
    sSoundVariant& variant = sound.Current();
    if (variant.buffer) variant.buffer->Stop();
    sound.flags &= ~(kSndPlaying | kSndPolled);
}

bool SoundIsPlaying(sSound& sound) {
    sSoundVariant& variant = sound.Current();
    uint32_t status = 0;
    // A sound without buffer (no device) plays silently while its reader keeps the time.
    if (!variant.buffer) return (sound.flags & kSndPlaying) && variant.reader;
    // The buffer decides, not kSndPlaying, which can still be set after a static sound has run
    // out.
    return variant.buffer->GetStatus(&status) && (status & platform::audio::kStatusPlaying);
}

void sndPlay(sSound* sound, int loop) {
    SoundLock lock;
    if (TableIndex(sound) < 0) return;
    if (loop == 0) sound->flags &= ~kSndLoop;
    if (loop == 1) sound->flags |= kSndLoop;
    PlaySound(*sound);
}

void sndStop(sSound* sound) {
    SoundLock lock;
    if (TableIndex(sound) >= 0) StopSound(*sound);
}

void sndPause(sSound* sound) {
    SoundLock lock;
    if (TableIndex(sound) >= 0) PauseSound(*sound);
}

bool sndIsPlaying(sSound* sound) {
    SoundLock lock;
    return TableIndex(sound) >= 0 && SoundIsPlaying(*sound);
}

void sndSetVolume(sSound* sound, float volume) {
    SoundLock lock;
    if (TableIndex(sound) < 0) return;
    sound->volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(*sound, sound->volume);
}

float sndGetVolume(const sSound* sound) {
    return sound ? sound->volume : 1.0f;
}

void sndSetCategoryVolume(float volume, int category) {
    if (category < 0 || category >= 3) return;
    SoundLock lock;
    Lib().categoryVolume[category] = std::clamp(volume, 0.0f, 1.0f);
    // Giving each sound of the category its own volume again makes the new factor heard.
    // sndSetVolume locks once more, which the re-entrant mutex allows.
    for (const auto& entry : Lib().table)
        if (entry && entry->Category() == category) sndSetVolume(entry.get(), entry->volume);
}

float sndGetCategoryVolume(int category) {
    return CategoryVolume(category);
}

void sndSetNotify(sSound* sound, int mode, sSoundCallback callback) {
    SoundLock lock;
    if (TableIndex(sound) < 0) return;
    // Mode 0x4 becomes 0x100, kSndTimedFadeIn. Bits above the low six are cut off, and the old
    // mode is replaced whole.
    sound->flags = (sound->flags & ~kSndNotifyModeMask) |
                   ((static_cast<uint32_t>(mode) << kSndNotifyModeShift) & kSndNotifyModeMask) | kSndPolled;
    sound->timer = Lib().fadeTime;
    sound->callback = callback;
    // Both fade-in modes begin silent; sound->volume keeps the level to reach.
    if (mode & (0x1 | 0x4)) ApplyVolume(*sound, 0.0f);
}

int sndGetNotifyMode(const sSound* sound) {
    return sound ? static_cast<int>((sound->flags & kSndNotifyModeMask) >> kSndNotifyModeShift) : 0;
}
