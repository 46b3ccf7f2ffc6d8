#pragma once
// The texture cache.
// Interim: no cache yet, so there are no settings to read.

// Reads the texture-cache settings of [engine]; once, before the game's start.
void grLoadTextureCacheSettings();
