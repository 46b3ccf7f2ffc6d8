#pragma once
// The texture cache's settings. They are kept, but nothing evicts textures by them.

struct sTextureCacheSettings {
    int limit = 0;  // bytes
    int gap = 0;    // bytes
    int loose = 0;
};

// Reads [engine] TextureCacheLimit (megabytes, default 0), TextureCacheGap (megabytes,
// default 2) and TextureCacheLoose (default 0) with the user's overrides.
void grLoadTextureCacheSettings();
const sTextureCacheSettings& grGetTextureCacheSettings();
