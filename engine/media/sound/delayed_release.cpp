/*
 * Counts down the remaining seconds of sounds in one shared map and frees those that have run out.
 */
#include "engine/media/sound/delayed_release.h"

void DelayedSoundReleaseMap::Update(float dt) {
    for (auto entry = seconds_.begin(); entry != seconds_.end();) {
        // Tested before the subtraction: 0.01 seconds less a dt of 0.02 is released on the next
        // update.
        if (entry->second < 0) {
            sndStop(entry->first);
            sndReleaseSound(entry->first);
            entry = seconds_.erase(entry);
        } else {
            entry->second -= dt;
            ++entry;
        }
    }
}

DelayedSoundReleaseMap& GetDelayedSoundReleases() {
    static DelayedSoundReleaseMap map;
    return map;
}

void UpdateDelayedSoundReleases(float dt) {
    GetDelayedSoundReleases().Update(dt);
}
