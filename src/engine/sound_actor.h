#pragma once
// A sound in the actor tree: a sound file with its volume, looping, a pause before and after
// each play (the delayed loop) and a grace time after the actor is deleted, during which the
// delayed-release list lets the sound ring on.
#include <optional>
#include <string>

#include "src/engine/actor.h"

struct sSound;

namespace Engine {

// The manifest's volume of a sound (0..1) when it knows the name as one.
std::optional<float> ManifestSoundVolume(const std::string& name);

class SoundActor : public Actor {
public:
    SoundActor() = default;
    // Hands a loaded sound to the delayed-release list with AfterDeathLifetime seconds.
    ~SoundActor() override;

    // The record registered as "SoundActor", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // Only a playing delayed loop advances (and only then its children): the pre-delay, one
    // play, the post-delay counted from the start of that play.
    void Update(float dt) override;

    // The manifest's volume when it knows the name as a sound; then the name itself when it is
    // a file, else "res/sounds/" + name + ".ogg", else "", releasing a loaded sound. An empty
    // name changes nothing but the volume.
    void SetFilename(const std::string& name);
    std::string GetFilename() const { return Filename; }
    void SetLoop(const bool& loop) { Loop = loop; }
    // Above 0.01 these also make the actor a delayed loop, for good.
    void SetPreDelay(const float& seconds);
    void SetPostDelay(const float& seconds);
    float GetPreDelay() const { return PreDelay; }
    float GetPostDelay() const { return PostDelay; }
    // Every update's dt is multiplied by the value it points to; null for none.
    void SetTimeScale(const float* scale) { timeScale_ = scale; }

    // Loads the sound on first use; plays it unless it is a delayed loop, which only arms.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    sSound* GetSound() const { return sound_; }

    // Reflected properties, named as their keys.
    std::string Filename;
    bool Loop = false;
    float AfterDeathLifetime = 0.5f;
    float Volume = 1.0f;
    float PreDelay = 0.0f;
    float PostDelay = 0.0f;

private:
    bool IsDelayedLoop() const { return Loop && delayedLoop_; }

    sSound* sound_ = nullptr;
    const float* timeScale_ = nullptr;
    float preElapsed_ = 0.0f;
    float postElapsed_ = 0.0f;
    bool delayedLoop_ = false;
    bool playing_ = false;
    int playsInCycle_ = 0;
};

}  // namespace Engine
