#pragma once
// What every emitter of one library draws with: the library's device, its one vertex buffer and
// the scratch quads that are copied into it. The device and buffer are null while the library
// is not running.
#include <array>

#include "engine/platform/particles/pyro_graphics.h"

namespace PyroParticles {

struct RenderContext {
    PyroGraphics::IDevice* device = nullptr;
    PyroGraphics::IVertexBuffer2* buffer = nullptr;
    std::array<PyroGraphics::Vertex, PyroGraphics::kBufferVertices> scratch{};
};

}  // namespace PyroParticles
