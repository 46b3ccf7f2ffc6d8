/*
 * Gives, for a surface format, the OpenGL storage format, pixel layout and pixel size that a
 * texture of it is made with.
 */
#include "engine/platform/gpu/gl_formats.h"

namespace platform::gpu {

bool LookUpGLFormat(Format format, GLFormat* out) {
    switch (format) {
        case Format::A8R8G8B8:
            *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4};
            return true;
        // The texture is stored without alpha, so the fourth byte of the source pixel is ignored
        // and sampling gives an alpha of 1.
        case Format::X8R8G8B8:
            *out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4};
            return true;
        case Format::A8B8G8R8:
            *out = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
            return true;
        case Format::X8B8G8R8:
            *out = {GL_RGB8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
            return true;
        case Format::R8G8B8:
            *out = {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, 3};
            return true;
        case Format::R5G6B5:
            *out = {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
            return true;
        case Format::X1R5G5B5:
            *out = {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2};
            return true;
        case Format::A1R5G5B5:
            *out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2};
            return true;
        case Format::A4R4G4B4:
            *out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2};
            return true;
        // *out is left untouched, so a caller must not use it after a false result.
        default:
            return false;
    }
}

}  // namespace platform::gpu
