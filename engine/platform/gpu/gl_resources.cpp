/*
 * Implements lockable textures and buffers whose callers write into main memory while OpenGL
 * receives the data later. A texture lock hands out a temporary block, filled by a read-back if
 * needed, and the unlock sends it. A buffer keeps a permanent copy; its unlocks only widen a
 * pending range, which Upload sends in one go. A texture or buffer holds one lock at a time, and a
 * GL context must be current for creation, destruction and transfers.
 */
#include "engine/platform/gpu/gl_resources.h"

#include <algorithm>
#include <cstring>

namespace platform::gpu {

namespace {

// Whether the driver clears a texture itself (OpenGL 4.4, or 3.3 with the extension): far
// cheaper than sending it a level of zeros. Every context of a process comes from one driver.
bool ClearsTextures() {
    // Asked once, on the first call, which therefore needs a current context; later calls reuse
    // the answer.
    static const bool clears = [] {
        GLint major = 0, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        if (major > 4 || (major == 4 && minor >= 4)) return true;
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        // A core profile lists extensions one by one through glGetStringi, not as a single string.
        for (GLint i = 0; i < count; ++i) {
            const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
            if (name != nullptr && std::strcmp(name, "GL_ARB_clear_texture") == 0) return true;
        }
        return false;
    }();
    return clears;
}

}  // namespace

// Storage is allocated for each level without contents, so written_ starts all false. The transfer
// unit is left active, and code that binds textures for drawing has to select its own unit.
GLTexture::GLTexture(int width, int height, int levels, Format format, const GLFormat& gl)
    : width_(width), height_(height), levels_(levels), format_(format), gl_(gl), written_(levels, false) {
    glGenTextures(1, &id_);
    glActiveTexture(kTransferUnit);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Sides halve per level and stop at 1: level 5 of a 64 x 16 texture is 2 x 1.
    for (int level = 0; level < levels_; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, gl_.internalFormat, levelWidth(level), levelHeight(level), 0,
                     gl_.format, gl_.type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // A mipmapping filter on a texture with fewer levels than a full chain would sample black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels_ - 1);
}

GLTexture::~GLTexture() {
    glDeleteTextures(1, &id_);
}

void* GLTexture::LockLevel(int level, int* pitch, uint32_t lockFlags) {
    // The level is checked before its size is computed, as shifting by a negative count is
    // undefined.
    if (level < 0 || level >= levels_) return nullptr;
    return LockRect(level, {0, 0, levelWidth(level), levelHeight(level)}, pitch, lockFlags);
}

// Returns null for a bad level, an empty or overhanging rectangle, or while another lock is open.
// The pointer is good until the matching UnlockLevel.
void* GLTexture::LockRect(int level, const Rect& rect, int* pitch, uint32_t lockFlags) {
    if (level < 0 || level >= levels_ || lockedLevel_ >= 0) return nullptr;
    // The width is compared with the room left of the level, not added to x, so a huge width
    // cannot overflow the sum.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.width > levelWidth(level) - rect.x || rect.height > levelHeight(level) - rect.y) {
        return nullptr;
    }
    // Rows are packed to the rectangle, not to the level: 16 x 8 pixels of 4 bytes give a pitch of
    // 64 and a block of 512 bytes.
    const int rowBytes = rect.width * gl_.bytesPerPixel;
    lockedPixels_.assign(static_cast<size_t>(rowBytes) * rect.height, 0);
    // A level never written holds nothing worth reading back: it locks as zeros.
    if (!(lockFlags & Lock::Discard) && written_[level]) readBack(level, rect);
    lockedLevel_ = level;
    lockedRect_ = rect;
    lockedReadOnly_ = (lockFlags & Lock::ReadOnly) != 0;
    if (pitch) *pitch = rowBytes;
    return lockedPixels_.data();
}

// OpenGL 3.3 reads back whole levels only: a rectangle is cut out of its level.
void GLTexture::readBack(int level, const Rect& rect) {
    glActiveTexture(kTransferUnit);
    glBindTexture(GL_TEXTURE_2D, id_);
    if (isWhole(level, rect)) {
        glGetTexImage(GL_TEXTURE_2D, level, gl_.format, gl_.type, lockedPixels_.data());
        return;
    }
    const size_t levelPitch = static_cast<size_t>(levelWidth(level)) * gl_.bytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(rect.width) * gl_.bytesPerPixel;
    std::vector<uint8_t> whole(levelPitch * levelHeight(level));
    glGetTexImage(GL_TEXTURE_2D, level, gl_.format, gl_.type, whole.data());
    // For a rectangle at (4, 2), 8 pixels wide, in a level 16 wide with 4 bytes per pixel, the
    // pitch is 64: row 0 starts at byte 2 * 64 + 16 = 144 and copies 32 bytes.
    for (int row = 0; row < rect.height; ++row) {
        std::memcpy(lockedPixels_.data() + row * rowBytes,
                    whole.data() + (rect.y + row) * levelPitch + rect.x * gl_.bytesPerPixel, rowBytes);
    }
}

// The fallback path writes to whatever texture is bound, so the caller binds this one first. A
// null pointer to glClearTexImage means zeros.
void GLTexture::clearLevel(int level) {
    if (ClearsTextures()) {
        glClearTexImage(id_, level, gl_.format, gl_.type, nullptr);
        return;
    }
    const std::vector<uint8_t> zeros(static_cast<size_t>(levelWidth(level)) * levelHeight(level) *
                                     gl_.bytesPerPixel);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, levelWidth(level), levelHeight(level), gl_.format, gl_.type,
                    zeros.data());
}

// A level that is not the locked one is ignored. A read-only lock sends nothing and leaves
// written_ as it was.
void GLTexture::UnlockLevel(int level) {
    if (lockedLevel_ < 0 || level != lockedLevel_) return;
    if (!lockedReadOnly_) {
        glActiveTexture(kTransferUnit);
        glBindTexture(GL_TEXTURE_2D, id_);
        // A level's contents are undefined until written: the first rectangle sent clears the rest.
        if (!written_[level] && !isWhole(level, lockedRect_)) clearLevel(level);
        glTexSubImage2D(GL_TEXTURE_2D, level, lockedRect_.x, lockedRect_.y, lockedRect_.width,
                        lockedRect_.height, gl_.format, gl_.type, lockedPixels_.data());
        written_[level] = true;
    }
    lockedLevel_ = -1;
    // The block is given up here, so a texture takes main memory for pixels only while it is
    // locked.
    lockedPixels_.clear();
    lockedPixels_.shrink_to_fit();
}

// The counter is shared with the creator and must outlive the buffer, whose destructor lowers it.
GLBuffer::GLBuffer(int bytes, bool dynamic, int* liveCount)
    : usage_(dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW),
      shadow_(static_cast<size_t>(bytes)),
      liveCount_(liveCount) {
    glGenBuffers(1, &id_);
    // The copy-write target is used for transfers because it disturbs neither the vertex nor the
    // index buffer bindings used for drawing.
    glBindBuffer(GL_COPY_WRITE_BUFFER, id_);
    glBufferData(GL_COPY_WRITE_BUFFER, bytes, nullptr, usage_);
    ++*liveCount_;
}

GLBuffer::~GLBuffer() {
    glDeleteBuffers(1, &id_);
    --*liveCount_;
}

void* GLBuffer::Lock(int offset, int size, uint32_t lockFlags) {
    if (locked_ || offset < 0 || size < 0 || offset + size > Size()) return nullptr;
    if (size == 0) size = Size() - offset;  // a zero size locks the rest of the buffer
    // A discard drops the range still waiting to be sent and makes the next Upload replace the
    // storage.
    if (lockFlags & Lock::Discard) {
        orphan_ = true;
        dirtyBegin_ = dirtyEnd_ = 0;
    }
    locked_ = true;
    lockBegin_ = offset;
    lockEnd_ = offset + size;
    return shadow_.data() + offset;
}

void GLBuffer::Unlock() {
    if (!locked_) return;
    locked_ = false;
    // An empty range is replaced, not merged: joining 0..0 with 256..320 would send 0..320. Two
    // real ranges, 0..64 and 256..320, do become 0..320, with the bytes between taken from the
    // copy.
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = lockBegin_;
        dirtyEnd_ = lockEnd_;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, lockBegin_);
        dirtyEnd_ = std::max(dirtyEnd_, lockEnd_);
    }
}

void GLBuffer::Upload() {
    if (!orphan_ && dirtyBegin_ == dirtyEnd_) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, id_);
    // Fresh storage lets the driver keep the old one for draws still in flight, so the write need
    // not wait for them.
    if (orphan_) glBufferData(GL_COPY_WRITE_BUFFER, Size(), nullptr, usage_);
    if (dirtyEnd_ > dirtyBegin_)
        glBufferSubData(GL_COPY_WRITE_BUFFER, dirtyBegin_, dirtyEnd_ - dirtyBegin_,
                        shadow_.data() + dirtyBegin_);
    orphan_ = false;
    dirtyBegin_ = dirtyEnd_ = 0;
}

}  // namespace platform::gpu
