/*
 * Plays a sound file either directly or as a loop with pauses. Play loads the sound and starts it,
 * but for a delayed loop it only sets playing_; Update then steps through the pre-delay, one play
 * and the post-delay, and starts over.
 */
#include "src/engine/sound_actor.h"

#include "engine/media/sound/delayed_release.h"
#include "engine/media/sound/sound.h"
#include "src/engine/utils/data_file.h"
#include "src/widgets/resource_front_end.h"

namespace Engine {

namespace {

// Delays at or below this are no delays.
constexpr float kDelayThreshold = 0.01f;
// A delay counts as over within this margin.
constexpr float kDelayMargin = 0.001f;

}  // namespace

std::optional<float> ManifestSoundVolume(const std::string& name) {
    const Game::ResourceFrontEnd::ResourceManifest& manifest = Game::ResourceFrontEnd::GetManifest();
    if (!manifest.HasSound(name)) return std::nullopt;
    // The manifest keeps volumes in percent: 80 becomes 0.8.
    return static_cast<float>(manifest.GetSound(name).Volume) / 100.0f;
}

MFLECT_DEFINE_STATIC_TYPE_INFO(SoundActor, "SoundActor")

SoundActor::~SoundActor() {
    if (sound_ != nullptr) GetDelayedSoundReleases()[sound_] = AfterDeathLifetime;
}

void SoundActor::SetFilename(const std::string& name) {
    if (const std::optional<float> volume = ManifestSoundVolume(name)) Volume = *volume;
    if (name.empty()) return;
    Filename = Utils::FirstExistingFile({name, "res/sounds/" + name + ".ogg"});
    // The loaded sound is the old file's; without it the next Play loads the new one.
    if (sound_ != nullptr) {
        sndReleaseSound(sound_);
        sound_ = nullptr;
    }
}

void SoundActor::SetPreDelay(const float& seconds) {
    PreDelay = seconds;
    if (seconds > kDelayThreshold) delayedLoop_ = true;
}

void SoundActor::SetPostDelay(const float& seconds) {
    PostDelay = seconds;
    if (seconds > kDelayThreshold) delayedLoop_ = true;
}

void SoundActor::Play() {
    if (sound_ == nullptr) sound_ = sndLoadSound(Filename.c_str(), kSndCategoryEffects);
    if (!IsDelayedLoop()) sndPlay(sound_, Loop ? 1 : 0);
    sndSetVolume(sound_, Volume);
    playing_ = true;
}

void SoundActor::Stop() {
    playing_ = false;
    if (sound_ != nullptr) sndStop(sound_);
}

void SoundActor::Update(float dt) {
    if (!IsDelayedLoop() || !playing_) return;
    const float scaled = timeScale_ != nullptr ? dt * *timeScale_ : dt;
    Actor::Update(scaled);
    // The margin absorbs rounding in the summed steps. A pre-delay of 1 with steps of 0.25 waits
    // four updates and plays on the fifth.
    if (PreDelay > preElapsed_ + kDelayMargin) {
        preElapsed_ += scaled;
        return;
    }
    if (playsInCycle_ == 0) {
        // A sound longer than the post-delay and the following pre-delay together is still playing
        // here and is cut off.
        if (sndIsPlaying(sound_)) sndStop(sound_);
        sndPlay(sound_, 0);
        sndSetVolume(sound_, Volume);
        playsInCycle_ = 1;
    }
    if (PostDelay > postElapsed_ + kDelayMargin) {
        postElapsed_ += scaled;
        return;
    }
    preElapsed_ = 0.0f;
    postElapsed_ = 0.0f;
    playsInCycle_ = 0;
}

}  // namespace Engine
