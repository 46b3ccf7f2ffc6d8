#pragma once
// An effect file as the library keeps it per path, and the device textures of one file object.
#include <memory>
#include <vector>

#include "engine/platform/particles/effect_definition.h"
#include "engine/platform/particles/pyro_library.h"

namespace PyroParticles {

struct LoadedEffect {
    EffectDefinition definition;
    std::vector<PyroBitmap> bitmaps;  // decoded, in the order of definition.bitmaps
};

// One texture per bitmap of the effect, null where none was made (yet).
struct EffectTextures {
    std::vector<std::unique_ptr<PyroGraphics::ITexture>> textures;

    PyroGraphics::ITexture* Get(int bitmap) const {
        return bitmap >= 0 && static_cast<size_t>(bitmap) < textures.size() ? textures[bitmap].get()
                                                                            : nullptr;
    }
};

}  // namespace PyroParticles
