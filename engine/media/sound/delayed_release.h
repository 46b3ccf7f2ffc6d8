#pragma once
// Sounds of deleted sound actors ring on for their remaining time, then are stopped and released.
#include <map>

#include "engine/media/sound/sound.h"

class DelayedSoundReleaseMap {
public:
    // The seconds left for a sound, 0 when it is new.
    float& operator[](sSound* sound) { return seconds_[sound]; }
    // Stops and releases, in key order, every sound whose time is below 0; the others lose dt.
    void Update(float dt);
    size_t size() const { return seconds_.size(); }

private:
    std::map<sSound*, float> seconds_;
};

DelayedSoundReleaseMap& GetDelayedSoundReleases();
void UpdateDelayedSoundReleases(float dt);
