#pragma once
// The graphics device the particle kit draws through. The host program implements it; the kit
// hands it bitmaps to turn into textures, sets a blend and a texture, writes quads into a vertex
// buffer and asks for them to be drawn. Every operation answers 0 for success and a negative
// code otherwise. Main thread only.
#include <cstdint>

namespace PyroParticles::PyroGraphics {

// One corner of a particle quad, in the host's logical pixels (y downwards). A quad is four
// corners going round it: top-left, top-right, bottom-right, bottom-left.
struct Vertex {
    float x, y;
    uint32_t reserved;  // always 0; a device ignores it
    uint32_t colour;    // 0xAARRGGBB
    float u, v;         // 0..1 across the quad's bitmap
};
static_assert(sizeof(Vertex) == 24);

constexpr int kVertexBytes = sizeof(Vertex);
constexpr int kQuadBytes = 4 * kVertexBytes;
// Every vertex buffer a device makes holds this many vertices, whatever was asked for.
constexpr int kBufferVertices = 2048;
constexpr int kBufferQuads = kBufferVertices / 4;
constexpr int kBufferBytes = kBufferVertices * kVertexBytes;

constexpr int kResultOk = 0;
constexpr int kResultFailed = -1;
constexpr int kResultNotSupported = -1;

// Blend factors: the fixed-function device's factor numbers minus one.
namespace BlendFactor {
constexpr int Zero = 0, One = 1, SourceColour = 2, InverseSourceColour = 3, SourceAlpha = 4,
              InverseSourceAlpha = 5;
}

// The bitmap layout the kit hands over: 4 bytes a pixel, red, green, blue, alpha, rows from the top.
constexpr int kBitmapRgba = 0;

// The base of every object a device hands to the kit. A host whose objects died with a lost
// device would drop and remake them here; objects that outlive a device loss answer 0 to both.
class IDeviceObject {
public:
    virtual int OnDeviceLost() = 0;
    virtual int OnDeviceRestored() = 0;

protected:
    ~IDeviceObject() = default;
};

class ITexture : public IDeviceObject {
public:
    virtual ~ITexture() = default;
    // Asks for the pixels to be on the device before the first draw; a device that places them
    // at creation has nothing to do.
    virtual void Preload() = 0;
};

// Vertex memory the kit fills between Lock and Unlock.
class IVertexBuffer : public IDeviceObject {
public:
    virtual int Lock() = 0;
    virtual int Unlock() = 0;
    // The first of kBufferVertices vertices.
    virtual Vertex* GetVertices() = 0;
    virtual ~IVertexBuffer() = default;
};

// Vertex memory the kit fills by copying into it.
class IVertexBuffer2 : public IDeviceObject {
public:
    // Copies bytes from the source to the buffer at a byte offset; flags are reserved (0).
    virtual int Write(const void* source, int byteOffset, int bytes, int flags) = 0;
    // Deletes the buffer.
    virtual void Release() = 0;

protected:
    ~IVertexBuffer2() = default;
};

// The pixels of a bitmap as the kit hands them to CreateTexture. The record does not own them.
class CBitmap {
public:
    CBitmap(const void* pixels, int width, int height, int format)
        : pixels(pixels), width(width), height(height), format(format) {}
    virtual ~CBitmap() = default;

    const void* pixels;
    int width;
    int height;
    int format;  // kBitmapRgba
};

class IDevice {
public:
    // A render state besides blending and texturing; a device that keeps its own states for
    // particles accepts it and answers 0.
    virtual int SetRenderState(int state, uint32_t value) = 0;
    // The blend of the quads drawn from now on (BlendFactor codes).
    virtual int SetBlend(int source, int destination) = 0;
    // A vertex buffer of kBufferVertices vertices of kVertexBytes; vertexCount, vertexBytes,
    // usage and pool describe the request, reserved is 0. Answers 0; the buffer is null when
    // memory ran out.
    virtual int CreateVertexBuffer(IVertexBuffer** buffer, int vertexCount, int vertexBytes, int usage,
                                   int pool, int reserved) = 0;
    // A buffer from CreateVertexBuffer behind the copying interface (CVertexBuffer2Adaptor).
    virtual int CreateVertexBuffer2(IVertexBuffer2** buffer, int vertexCount, int vertexBytes, int usage);
    // Index buffers of the device's own; a device that draws quads with its own indices answers
    // kResultNotSupported.
    virtual int CreateIndexBuffer(IDeviceObject** buffer, int indexCount, int indexBytes, int usage) = 0;
    // A texture made from the bitmap (the device copies the pixels); flags are reserved (0).
    virtual int CreateTexture(ITexture** texture, const CBitmap* bitmap, int flags) = 0;
    // A bitmap record over the pixels, which it does not copy.
    virtual int CreateBitmap(CBitmap** bitmap, const void* pixels, int width, int height, int format) = 0;
    // The sampling filter wished for the textures (0 point, 1 linear); a device that always
    // samples particle bitmaps its own way answers 0.
    virtual int SetTextureFilter(int filter) = 0;
    // The texture of the quads drawn from now on; a device with one texture stage ignores stage.
    virtual int SetTexture(int stage, ITexture* texture) = 0;
    // Draws quads firstQuad .. firstQuad + quadCount - 1 of the buffer; flags are reserved (0).
    virtual int RenderQuads(IVertexBuffer* buffer, int firstQuad, int quadCount, int flags) = 0;
    // The same for a buffer from CreateVertexBuffer2.
    virtual int RenderQuads2(IVertexBuffer2* buffer, int firstQuad, int quadCount, int flags);
    // The kit has handed over everything of the current draw; a device that draws at its own
    // pace answers 0.
    virtual int Flush() = 0;
    virtual ~IDevice() = default;
};

// The copying interface over a vertex buffer of kBufferVertices vertices, which it owns.
// Writes that would reach past the buffer's end are refused.
class CVertexBuffer2Adaptor final : public IVertexBuffer2 {
public:
    explicit CVertexBuffer2Adaptor(IVertexBuffer* buffer) : buffer_(buffer) {}
    CVertexBuffer2Adaptor(const CVertexBuffer2Adaptor&) = delete;
    CVertexBuffer2Adaptor& operator=(const CVertexBuffer2Adaptor&) = delete;

    int OnDeviceLost() override { return kResultOk; }
    int OnDeviceRestored() override { return kResultOk; }
    int Write(const void* source, int byteOffset, int bytes, int flags) override;
    void Release() override;

    IVertexBuffer* GetBuffer() const { return buffer_; }

private:
    ~CVertexBuffer2Adaptor();

    IVertexBuffer* buffer_;
};

}  // namespace PyroParticles::PyroGraphics
