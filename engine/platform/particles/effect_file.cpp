/*
 * Gives callers the emitters of one loaded effect and builds the device textures for its bitmaps.
 * CreateTextures fills the shared texture list from the effect's pixels, and CreateEmitter hands
 * that same list to new emitters. Emitters are looked up by name or index in the definition, which
 * is shared and not changed here.
 */
#include "engine/platform/particles/effect_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/platform/particles/particle_emitter.h"

namespace PyroParticles {

EffectFile::EffectFile(std::shared_ptr<RenderContext> context, std::shared_ptr<const LoadedEffect> effect)
    : context_(std::move(context)),
      effect_(std::move(effect)),
      textures_(std::make_shared<EffectTextures>()) {}

int EffectFile::CreateTextures() {
    std::vector<std::unique_ptr<PyroGraphics::ITexture>>& textures = textures_->textures;
    // A filled list is never rebuilt: a repeated call only checks it. A bitmap that failed leaves
    // a null in its place, so texture i still belongs to bitmap i.
    if (textures.empty()) {
        if (context_->device == nullptr) return PyroGraphics::kResultFailed;
        for (const PyroBitmap& bitmap : effect_->bitmaps) textures.push_back(MakeTexture(bitmap));
    }
    const bool complete =
        std::all_of(textures.begin(), textures.end(), [](const auto& t) { return t != nullptr; });
    return complete ? PyroGraphics::kResultOk : PyroGraphics::kResultFailed;
}

std::unique_ptr<PyroGraphics::ITexture> EffectFile::MakeTexture(const PyroBitmap& bitmap) const {
    PyroGraphics::IDevice& device = *context_->device;
    PyroGraphics::CBitmap* record = nullptr;
    if (device.CreateBitmap(&record, bitmap.pixels.data(), bitmap.width, bitmap.height,
                            PyroGraphics::kBitmapRgba) != PyroGraphics::kResultOk ||
        record == nullptr)
        return nullptr;
    // Owns the bitmap from here on, so the early return below frees it too; on success it lives
    // until Preload has run.
    const std::unique_ptr<PyroGraphics::CBitmap> owned(record);
    PyroGraphics::ITexture* texture = nullptr;
    if (device.CreateTexture(&texture, record, 0) != PyroGraphics::kResultOk) return nullptr;
    std::unique_ptr<PyroGraphics::ITexture> result(texture);
    if (result) result->Preload();
    return result;
}

int EffectFile::GetNumEmitters() const {
    return static_cast<int>(effect_->definition.emitters.size());
}

const IPyroEmitterPrototype* EffectFile::GetEmitter(int index) const {
    if (index < 0 || index >= GetNumEmitters()) return nullptr;
    return &effect_->definition.emitters[static_cast<size_t>(index)];
}

IPyroParticleEmitter* EffectFile::CreateEmitter(const char* name) {
    for (int i = 0; name != nullptr && i < GetNumEmitters(); ++i) {
        // Names are compared exactly, case included; a null or unknown name ends in a null answer.
        if (std::strcmp(effect_->definition.emitters[static_cast<size_t>(i)].GetName(), name) == 0)
            return new ParticleEmitter(context_, effect_, i, textures_);
    }
    return nullptr;
}

void EffectFile::Destroy() {
    delete this;
}

}  // namespace PyroParticles
