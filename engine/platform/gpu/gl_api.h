#pragma once
// The OpenGL 3.3 core entry points, called directly through the vendor-neutral GL library.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
