#pragma once
// The vertex memory the kit writes its quads into: room for the kit's 2048 vertices.
#include <array>

#include "engine/platform/particles/pyro_graphics.h"

namespace PyroParticles {

class CPyroVertexBuffer final : public PyroGraphics::IVertexBuffer {
public:
    int OnDeviceLost() override { return PyroGraphics::kResultOk; }
    int OnDeviceRestored() override { return PyroGraphics::kResultOk; }
    int Lock() override { return PyroGraphics::kResultOk; }
    int Unlock() override { return PyroGraphics::kResultOk; }
    PyroGraphics::Vertex* GetVertices() override { return vertices_.data(); }

private:
    std::array<PyroGraphics::Vertex, PyroGraphics::kBufferVertices> vertices_{};  // colours 0
};

}  // namespace PyroParticles
