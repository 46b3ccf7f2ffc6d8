#include "engine/media/texture/texture_cache.h"

#include "engine/core/config/settings.h"

namespace {

constexpr int kMegabyte = 1048576;
// Larger values would not fit the byte counts.
constexpr int kMaxMegabytes = 2047;

sTextureCacheSettings& settings() {
    static sTextureCacheSettings instance;
    return instance;
}

int Megabytes(int value) {
    return (value < 0 ? 0 : value > kMaxMegabytes ? kMaxMegabytes : value) * kMegabyte;
}

}  // namespace

void grLoadTextureCacheSettings() {
    sTextureCacheSettings& s = settings();
    int value = 0;
    cfgGetUserInt("engine", "TextureCacheLimit", &value, 0);
    s.limit = Megabytes(value);
    cfgGetUserInt("engine", "TextureCacheGap", &value, 2);
    s.gap = Megabytes(value);
    cfgGetUserInt("engine", "TextureCacheLoose", &value, 0);
    s.loose = value;
}

const sTextureCacheSettings& grGetTextureCacheSettings() {
    return settings();
}
