/*
 * Supplies the copying vertex buffer on top of a device's lockable one, so a device need only
 * implement the plain calls. CreateVertexBuffer2 wraps the buffer, Write fills it, and
 * RenderQuads2 unwraps it for drawing.
 */
#include "engine/platform/particles/pyro_graphics.h"

#include <cstring>

namespace PyroParticles::PyroGraphics {

// Success with a null buffer is passed on as it is, so callers test both.
int IDevice::CreateVertexBuffer2(IVertexBuffer2** buffer, int vertexCount, int vertexBytes, int usage) {
    if (buffer == nullptr) return kResultFailed;
    *buffer = nullptr;
    IVertexBuffer* vertices = nullptr;
    const int result = CreateVertexBuffer(&vertices, vertexCount, vertexBytes, usage, 0, 0);
    if (result != kResultOk) return result;
    if (vertices != nullptr) *buffer = new CVertexBuffer2Adaptor(vertices);
    return kResultOk;
}

// The cast yields null for a null buffer or another implementation, and both are refused.
int IDevice::RenderQuads2(IVertexBuffer2* buffer, int firstQuad, int quadCount, int flags) {
    auto* adaptor = dynamic_cast<CVertexBuffer2Adaptor*>(buffer);
    if (adaptor == nullptr) return kResultFailed;
    return RenderQuads(adaptor->GetBuffer(), firstQuad, quadCount, flags);
}

CVertexBuffer2Adaptor::~CVertexBuffer2Adaptor() {
    delete buffer_;
}

int CVertexBuffer2Adaptor::Write(const void* source, int byteOffset, int bytes, int flags) {
    // Subtracting the offset from the size avoids the overflow that offset plus bytes could cause.
    if (source == nullptr || byteOffset < 0 || bytes < 0 || bytes > kBufferBytes - byteOffset)
        return kResultFailed;
    const int locked = buffer_->Lock();
    if (locked != kResultOk) return locked;
    auto* vertices = reinterpret_cast<uint8_t*>(buffer_->GetVertices());
    if (vertices != nullptr) std::memcpy(vertices + byteOffset, source, static_cast<size_t>(bytes));
    // Unlocks even when no memory was given, so that a successful Lock is always paired.
    const int unlocked = buffer_->Unlock();
    return vertices == nullptr ? kResultFailed : unlocked;
}

void CVertexBuffer2Adaptor::Release() {
    delete this;
}

}  // namespace PyroParticles::PyroGraphics
