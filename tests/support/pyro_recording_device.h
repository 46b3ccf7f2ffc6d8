/*
 * Takes the place of a graphics device in memory: the state setters store the current blend and
 * texture, and each quad draw copies its vertices together with that state. The textures it makes
 * keep only their size and a count of preloads. A test draws through the device interface, then
 * reads the recorded draws or takes their quads, which empties the record.
 */
#pragma once
// A particle-kit graphics device that draws nothing and records what the kit hands it: the
// textures it asked for, and each draw with its blend, texture and quads. Its vertex buffers
// are the engine's own.
#include <vector>

#include "engine/media/particles/pyro_vertex_buffer.h"
#include "engine/platform/particles/pyro_graphics.h"

namespace test {

namespace pyro = PyroParticles::PyroGraphics;

class PyroRecordingTexture final : public pyro::ITexture {
public:
    PyroRecordingTexture(int width, int height) : width(width), height(height) {}
    int OnDeviceLost() override { return pyro::kResultOk; }
    int OnDeviceRestored() override { return pyro::kResultOk; }
    void Preload() override { ++preloads; }

    int width, height;
    int preloads = 0;
};

struct PyroDraw {
    int blendSource, blendDestination;
    // Not owned; null when no texture was set before the draw.
    const pyro::ITexture* texture;
    int firstQuad, quadCount;
    std::vector<pyro::Vertex> quads;  // 4 per quad
};

class PyroRecordingDevice final : public pyro::IDevice {
public:
    int SetRenderState(int, uint32_t) override { return pyro::kResultOk; }
    int SetBlend(int source, int destination) override {
        // Stays in force until the next call, so several draws can carry the same pair.
        blendSource_ = source, blendDestination_ = destination;
        return pyro::kResultOk;
    }
    int CreateVertexBuffer(pyro::IVertexBuffer** buffer, int, int, int, int, int) override {
        *buffer = new PyroParticles::CPyroVertexBuffer;
        return pyro::kResultOk;
    }
    // Refuses and leaves the out pointer untouched.
    int CreateIndexBuffer(pyro::IDeviceObject**, int, int, int) override { return pyro::kResultNotSupported; }
    int CreateTexture(pyro::ITexture** texture, const pyro::CBitmap* bitmap, int) override {
        // Only the bitmap's size is taken; its pixels are not recorded.
        auto* made = new PyroRecordingTexture(bitmap->width, bitmap->height);
        textures.push_back(made);
        *texture = made;
        return pyro::kResultOk;
    }
    int CreateBitmap(pyro::CBitmap** bitmap, const void* pixels, int width, int height, int format) override {
        *bitmap = new pyro::CBitmap(pixels, width, height, format);
        return pyro::kResultOk;
    }
    int SetTextureFilter(int) override { return pyro::kResultOk; }
    int SetTexture(int, pyro::ITexture* texture) override {
        texture_ = texture;
        return pyro::kResultOk;
    }
    int RenderQuads(pyro::IVertexBuffer* buffer, int firstQuad, int quadCount, int) override {
        // Four vertices make a quad: firstQuad 3 with quadCount 2 copies vertices 12 to 19.
        // Copying now keeps the record unchanged when the buffer is refilled later.
        const pyro::Vertex* first = buffer->GetVertices() + 4 * firstQuad;
        draws.push_back({blendSource_, blendDestination_, texture_, firstQuad, quadCount,
                         std::vector<pyro::Vertex>(first, first + 4 * quadCount)});
        return pyro::kResultOk;
    }
    int Flush() override { return pyro::kResultOk; }

    // Every quad drawn since the last call, in order.
    std::vector<pyro::Vertex> TakeQuads() {
        std::vector<pyro::Vertex> quads;
        for (const PyroDraw& draw : draws) quads.insert(quads.end(), draw.quads.begin(), draw.quads.end());
        // The blend and texture of these draws go too, so a test that needs them reads the record
        // first.
        draws.clear();
        return quads;
    }

    std::vector<PyroDraw> draws;
    std::vector<PyroRecordingTexture*> textures;  // owned by the kit

private:
    // -1 until the first SetBlend.
    int blendSource_ = -1, blendDestination_ = -1;
    pyro::ITexture* texture_ = nullptr;
};

}  // namespace test
