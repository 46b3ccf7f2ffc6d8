#pragma once
// An effect file object: the library's shared reading of one path with the device textures of
// its bitmaps.
#include <memory>

#include "engine/platform/particles/loaded_effect.h"
#include "engine/platform/particles/pyro_library.h"
#include "engine/platform/particles/render_context.h"

namespace PyroParticles {

class EffectFile final : public IPyroFile {
public:
    EffectFile(std::shared_ptr<RenderContext> context, std::shared_ptr<const LoadedEffect> effect);

    int CreateTextures() override;
    int GetNumEmitters() const override;
    const IPyroEmitterPrototype* GetEmitter(int index) const override;
    IPyroParticleEmitter* CreateEmitter(const char* name) override;
    void Destroy() override;

private:
    ~EffectFile() = default;

    std::unique_ptr<PyroGraphics::ITexture> MakeTexture(const PyroBitmap& bitmap) const;

    std::shared_ptr<RenderContext> context_;
    std::shared_ptr<const LoadedEffect> effect_;
    // Shared with the emitters, which may outlive the file.
    std::shared_ptr<EffectTextures> textures_;
};

}  // namespace PyroParticles
