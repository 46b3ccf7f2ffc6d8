#pragma once
// OpenGL textures and buffers behind the device's resource interfaces.
#include <vector>

#include "engine/platform/gpu/device.h"
#include "engine/platform/gpu/gl_api.h"
#include "engine/platform/gpu/gl_formats.h"

namespace platform::gpu {

// Texture uploads and read-backs use their own texture unit so the two stages stay bound.
constexpr GLenum kTransferUnit = GL_TEXTURE2;

class GLTexture final : public Texture {
public:
    GLTexture(int width, int height, int levels, Format format, const GLFormat& gl);
    ~GLTexture() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Levels() const override { return levels_; }
    Format GetFormat() const override { return format_; }
    void* LockLevel(int level, int* pitch, uint32_t lockFlags) override;
    void* LockRect(int level, const Rect& rect, int* pitch, uint32_t lockFlags) override;
    void UnlockLevel(int level) override;

    GLuint Id() const { return id_; }

private:
    int levelWidth(int level) const { return width_ >> level > 0 ? width_ >> level : 1; }
    int levelHeight(int level) const { return height_ >> level > 0 ? height_ >> level : 1; }

    GLuint id_ = 0;
    int width_, height_, levels_;
    Format format_;
    GLFormat gl_;
    bool isWhole(int level, const Rect& rect) const {
        return rect.x == 0 && rect.y == 0 && rect.width == levelWidth(level) &&
               rect.height == levelHeight(level);
    }
    void readBack(int level, const Rect& rect);
    void clearLevel(int level);

    int lockedLevel_ = -1;
    Rect lockedRect_;
    bool lockedReadOnly_ = false;
    std::vector<uint8_t> lockedPixels_;
    // Levels that an unlock has sent pixels to; the others are as made, without contents.
    std::vector<bool> written_;
};

// A buffer with a copy in main memory: locks write into the copy, and the written range reaches
// OpenGL once, just before the next draw that reads the buffer.
class GLBuffer final : public Buffer {
public:
    GLBuffer(int bytes, bool dynamic, int* liveCount);
    ~GLBuffer() override;

    int Size() const override { return static_cast<int>(shadow_.size()); }
    void* Lock(int offset, int size, uint32_t lockFlags) override;
    void Unlock() override;
    bool IsLocked() const override { return locked_; }

    GLuint Id() const { return id_; }
    // Sends the written range to OpenGL.
    void Upload();

private:
    GLuint id_ = 0;
    GLenum usage_;
    std::vector<uint8_t> shadow_;
    bool locked_ = false;
    int lockBegin_ = 0, lockEnd_ = 0;
    bool orphan_ = false;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    int* liveCount_;
};

}  // namespace platform::gpu
