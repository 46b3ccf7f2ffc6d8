#pragma once
// The quads that show particles: a square of the particle's size at its age, turned by its
// angle, in its colour at its age times the tint, over the whole bitmap.
#include "engine/platform/particles/effect_definition.h"
#include "engine/platform/particles/particle.h"
#include "engine/platform/particles/pyro_graphics.h"

namespace PyroParticles {

// Writes 4 x count vertices.
void WriteParticleQuads(const Particle* particles, int count, const EmitterDefinition& emitter,
                        const Colour& tint, PyroGraphics::Vertex* out);

}  // namespace PyroParticles
