#pragma once
// Reads an effect file's JSON text (FORMAT.md) into its definition.
#include <cstddef>
#include <string>

#include "engine/platform/particles/effect_definition.h"

namespace PyroParticles {

// False, with `error` as "<field>: <problem>", for text that is not an effect of our format
// within its limits.
bool ParseEffect(const char* text, size_t size, EffectDefinition& effect, std::string& error);

}  // namespace PyroParticles
