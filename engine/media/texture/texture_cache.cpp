/*
 * The settings function is an empty body: calling it changes nothing.
 */
#include "engine/media/texture/texture_cache.h"

void grLoadTextureCacheSettings() {}
