#pragma once
// What the particle kit gets from the engine: files through the file manager, PNG bitmaps
// decoded to 4-byte pixels, and the text log.
#include "engine/platform/particles/pyro_library.h"

PyroParticles::PyroHost grMakePyroHost();
