/*
 * Opens an audio output and ties it to a mixer. OpenDevice prefers a registered CaptureSink, then
 * SDL's default device, then the dummy driver. With SDL, the library's audio thread pulls samples
 * through FeedOutput; with a sink, Advance pulls them on the caller's thread. Device and its
 * buffers share the mixer, so a buffer may outlive its device.
 */
#include "engine/platform/audio/audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace platform::audio {

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
CaptureSink* g_sink = nullptr;

void FeedOutput(void* userdata, Uint8* stream, int length) {
    // SDL passes a length in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
    static_cast<Mixer*>(userdata)->Mix(reinterpret_cast<int16_t*>(stream),
                                       static_cast<size_t>(length) / (2 * kOutputChannels));
}

// Holds standard error on /dev/null: the sound library prints a line of its own for every card it
// probes and misses, where one line saying that sound is off serves the player better.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Standard error is left alone if it could not be saved, since it could not be restored.
        // The redirection affects the whole process, not just this thread.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

// Opens the default output, falling back to the dummy driver when the default driver or device fails.
uint32_t OpenSdlOutput(Mixer* mixer, std::string& note) {
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = 1024;
    wanted.callback = FeedOutput;
    wanted.userdata = mixer;
    // A successful open keeps one reference on SDL's audio subsystem, which ~Device gives back; a
    // failed one returns it here. As no format changes are allowed, SDL converts and the callback
    // still sees the wanted format.
    auto open = [&]() -> uint32_t {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return id;
    };
    {
        QuietStandardError quiet;
        if (uint32_t id = open()) return id;
    }
    // The error text is taken now because the second attempt may overwrite it.
    note = std::string("sound is off: no sound output (") + SDL_GetError() +
           "), falling back to the dummy driver";
    // Override priority beats a driver set in the environment. The reset below lets a later
    // OpenDevice try the default driver again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const uint32_t id = open();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (id == 0) note += std::string("; the dummy driver failed too (") + SDL_GetError() + ")";
    return id;
}

}  // namespace

struct DeviceAccess {
    static std::unique_ptr<Device> Make(std::shared_ptr<Mixer> mixer, uint32_t sdlDevice) {
        return std::unique_ptr<Device>(new Device(std::move(mixer), sdlDevice));
    }
    static void Attach(CaptureSink& sink, std::shared_ptr<Mixer> mixer) { sink.mixer_ = std::move(mixer); }
};

Device::Device(std::shared_ptr<Mixer> mixer, uint32_t sdlDevice)
    : mixer_(std::move(mixer)), sdlDevice_(sdlDevice) {
    // SDL opens devices paused, so the callback starts only after the probe is in place. The probe
    // captures the id by value and so does not depend on this object's lifetime.
    if (sdlDevice_) {
        const SDL_AudioDeviceID id = sdlDevice_;
        mixer_->SetOutputProbe([id] { return SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED; });
        SDL_PauseAudioDevice(id, 0);
    }
}

Device::~Device() {
    if (sdlDevice_) {
        // Closing comes first because the callback uses a raw mixer pointer, which must stay valid
        // until SDL has stopped calling it. The mixer's mutex must not be held here, or a callback
        // waiting for it would block the close.
        SDL_CloseAudioDevice(sdlDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_->SetOutputProbe(nullptr);
    }
    // Buffers that outlive the device keep their mixer, but it plays nothing any more.
    mixer_->SetLost(true);
}

std::unique_ptr<SoundBuffer> Device::CreateBuffer(const WaveFormat& format, uint32_t bytes) {
    // The format check also keeps a blockAlign of 0 away from the buffer's constructor, which
    // divides by it.
    if (!IsPlayable(format) || bytes == 0 || IsLost()) return nullptr;
    return std::make_unique<SoundBuffer>(mixer_, format, bytes);
}

bool Device::IsLost() {
    std::lock_guard lock(mixer_->Mutex());
    return mixer_->IsLost();
}

OpenedDevice OpenDevice() {
    OpenedDevice result;
    auto mixer = std::make_shared<Mixer>();
    {
        std::lock_guard lock(SinkMutex());
        // A second device opened under the same sink replaces the first one's mixer there.
        if (g_sink) {
            DeviceAccess::Attach(*g_sink, mixer);
            result.device = DeviceAccess::Make(mixer, 0);
            result.driver = "capture sink";
            return result;
        }
    }
    if (const uint32_t id = OpenSdlOutput(mixer.get(), result.note)) {
        result.device = DeviceAccess::Make(mixer, id);
        if (const char* driver = SDL_GetCurrentAudioDriver()) result.driver = driver;
    }
    return result;
}

CaptureSink::CaptureSink() {
    std::lock_guard lock(SinkMutex());
    g_sink = this;
}

CaptureSink::~CaptureSink() {
    std::lock_guard lock(SinkMutex());
    // A newer sink may have taken over, and its registration must survive.
    if (g_sink == this) g_sink = nullptr;
}

void CaptureSink::Advance(size_t frames) {
    const size_t start = samples_.size();
    // The new frames start as zeros, which is the silence heard when no device is attached.
    samples_.resize(start + frames * kOutputChannels, 0);
    if (mixer_) mixer_->Mix(samples_.data() + start, frames);
}

void CaptureSink::Unplug() {
    if (mixer_) mixer_->SetLost(true);
}

}  // namespace platform::audio
