#pragma once
// Our particle kit: effect files (FORMAT.md in this folder) with their emitters, simulated in
// fixed storage with a seeded generator per emitter and drawn through the host's graphics device
// (pyro_graphics.h). The kit reads nothing itself: files and bitmaps come through the host's
// callbacks, and refusals are reported through the host's log. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/particles/pyro_graphics.h"

namespace PyroParticles {

// The kit's version, 1.1.15, which a host names when it creates the library.
constexpr uint32_t kPyroVersion = 0x1010F;
// Library options: the kit draws through the copying vertex buffers (CreateVertexBuffer2 and
// RenderQuads2), the only way it draws; a library asked for without it is refused.
constexpr int kOptionCopyingBuffers = 2;

// A decoded bitmap: width x height pixels of 4 bytes, red, green, blue, alpha, rows from the top.
struct PyroBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

struct PyroHost {
    // The whole file under the host's path; false when it is missing, unreadable or longer
    // than maxBytes.
    std::function<bool(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes)> readFile;
    // The bitmap of an image file's bytes (the path tells the file's kind); false when they do
    // not decode.
    std::function<bool(const std::string& path, const std::vector<uint8_t>& bytes, PyroBitmap& bitmap)>
        decodeBitmap;
    // One line of the host's log.
    std::function<void(const std::string& line)> log;
};

// A running instance of one emitter of an effect file. Times and steps are in seconds.
class IPyroParticleEmitter {
public:
    // No particles, the generator at its seed, no emission point yet.
    virtual void Reset() = 0;
    // Multiplies the colours of every particle drawn from now on (0..1 each).
    virtual void SetTintColor(float red, float green, float blue, float alpha) = 0;
    // Rows of x, y and z; column 3 is the emission point, columns 0..2 turn and scale the spawn
    // shape and the direction. Particles already emitted keep their places.
    virtual void SetTransformMatrix(const float matrix[3][4]) = 0;
    // Moves the emission point to (x, y) (our particles are flat: z is not used). With
    // interpolate, the particles of the next update are spread along the way from the old
    // point; else (and at the first move after a reset) the point jumps. The time and step
    // are those of the update the move belongs to.
    virtual void Move(float time, float dt, float x, float y, float z, bool interpolate) = 0;
    // Moves the emission point along with the transformation: to its column 3, interpolated.
    virtual void MoveWithTransform(float time, float dt) = 0;
    // Advances the particles by dt and emits the step's new ones while time is inside the
    // emitter's emission time.
    virtual void Update(float time, float dt) = 0;
    virtual void Render() = 0;
    virtual void Destroy() = 0;

protected:
    ~IPyroParticleEmitter() = default;
};

// An emitter as the effect file describes it.
class IPyroEmitterPrototype {
public:
    virtual const char* GetName() const = 0;

protected:
    ~IPyroEmitterPrototype() = default;
};

class IPyroFile {
public:
    // Makes the device textures of the file's bitmaps; once, right after loading. Negative when
    // the library has no device or a texture could not be made (emitters of a bitmap without a
    // texture draw nothing).
    virtual int CreateTextures() = 0;
    virtual int GetNumEmitters() const = 0;
    // Null outside 0 .. GetNumEmitters() - 1.
    virtual const IPyroEmitterPrototype* GetEmitter(int index) const = 0;
    // A new instance of the emitter of that name, or null when the file has none.
    virtual IPyroParticleEmitter* CreateEmitter(const char* name) = 0;
    // Deletes the file; its textures stay while emitters made from it live.
    virtual void Destroy() = 0;

protected:
    ~IPyroFile() = default;
};

class IPyroParticleLibrary {
public:
    virtual ~IPyroParticleLibrary() = default;
    // Starts drawing through the device (flags are reserved: 0). Negative, with a log line,
    // when the device gives no vertex buffer.
    virtual int Init(PyroGraphics::IDevice* device, int flags) = 0;
    // Stops drawing and forgets the effects read so far.
    virtual void Done() = 0;
    // The effect file of a path, or null with a log line naming the file and the field at
    // fault. Each path is read and its bitmaps decoded once.
    virtual IPyroFile* LoadPyroFile(const char* path) = 0;
};

// Null for a version other than kPyroVersion or options without kOptionCopyingBuffers.
IPyroParticleLibrary* CreateParticleLibrary(uint32_t version, int options, PyroHost host);

}  // namespace PyroParticles
