#pragma once
// The graphics device the particle kit draws through: its bitmaps become particle sprites in
// shared particle atlases, and its quads go to the renderer with one draw state, the bitmap
// times the vertex colour under the kit's blend.
#include <memory>

#include "engine/media/particles/pyro_texture.h"
#include "engine/media/render/draw_state.h"
#include "engine/platform/particles/pyro_graphics.h"

namespace PyroParticles {

class CPyroGraphics final : public PyroGraphics::IDevice {
public:
    CPyroGraphics();

    // The renderer's draw state governs: accepted.
    int SetRenderState(int state, uint32_t value) override { return PyroGraphics::kResultOk; }
    // The blend code of the kit's factors (the device's factor numbers minus one); the alpha
    // factors follow the colour factors.
    int SetBlend(int source, int destination) override;
    int CreateVertexBuffer(PyroGraphics::IVertexBuffer** buffer, int vertexCount, int vertexBytes, int usage,
                           int pool, int reserved) override;
    // The renderer's batcher has the quads' indices.
    int CreateIndexBuffer(PyroGraphics::IDeviceObject** buffer, int indexCount, int indexBytes,
                          int usage) override {
        return PyroGraphics::kResultNotSupported;
    }
    // A particle sprite with a copy of the bitmap's pixels, placed into a particle atlas.
    int CreateTexture(PyroGraphics::ITexture** texture, const PyroGraphics::CBitmap* bitmap,
                      int flags) override;
    int CreateBitmap(PyroGraphics::CBitmap** bitmap, const void* pixels, int width, int height,
                     int format) override;
    // Particles are always sampled linearly: accepted.
    int SetTextureFilter(int filter) override { return PyroGraphics::kResultOk; }
    int SetTexture(int stage, PyroGraphics::ITexture* texture) override;
    // Refuses quads outside the buffer's 512; draws nothing without a texture that has its tile.
    int RenderQuads(PyroGraphics::IVertexBuffer* buffer, int firstQuad, int quadCount, int flags) override;
    // The renderer's batcher draws at its own flush.
    int Flush() override { return PyroGraphics::kResultOk; }

    const sDrawState& GetDrawState() const { return state_; }

private:
    std::shared_ptr<sPyroTextureSlot> current_ = std::make_shared<sPyroTextureSlot>();
    sDrawState state_;
};

}  // namespace PyroParticles
