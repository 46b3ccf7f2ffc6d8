#pragma once
// Starting and stopping the particle kit. Main thread only.
#include "engine/platform/particles/pyro_library.h"

// Creates the kit's library (our host, version 1.1.15, the copying buffers) and starts it on a
// CPyroGraphics device. The kit stays off when the library cannot be made or started.
void grInitPyro();
// Stops and frees the library and the device. Every effect file and emitter must be destroyed
// first; the renderer's final shutdown comes after.
void grDonePyro();
// The running kit's library; null while the kit is off.
PyroParticles::IPyroParticleLibrary* grGetPyroLibrary();
