#pragma once
// How each surface format travels to and from OpenGL. Every layout is the one the format's
// record describes: A8R8G8B8 is B, G, R, A in memory; the 16-bit layouts use the packed types
// whose bit order matches the record's shifts; R8G8B8 is three bytes B, G, R.
#include "engine/platform/gpu/device_types.h"
#include "engine/platform/gpu/gl_api.h"

namespace platform::gpu {

struct GLFormat {
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
    int bytesPerPixel = 0;
};

// False for a format OpenGL cannot hold.
bool LookUpGLFormat(Format format, GLFormat* out);

}  // namespace platform::gpu
