#pragma once
// The anchor of the drawing benchmarks: a bare OpenGL 3.3 program on its own SDL window, with
// one plain shader (texture times vertex colour, alpha-blended) that draws each texture's quads
// in one draw from one buffer straight into the window's framebuffer, and its twin that also
// writes the second colour for a replayed draw whose blend reads it.
#include <SDL.h>

#include <cstdint>
#include <vector>

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#include "bench/counting_device.h"

namespace bench {

// A rectangle in window pixels (top-left origin) showing a part of a texture.
struct BareQuad {
    float x, y, width, height;
    float u0, v0, u1, v1;
    uint32_t colour;  // 0xAARRGGBB
};

class BareGL {
public:
    // Ends the process when the window or the context cannot be made.
    BareGL(int width, int height);
    ~BareGL();
    BareGL(const BareGL&) = delete;
    BareGL& operator=(const BareGL&) = delete;

    // A texture of bytes red, green, blue, alpha, rows from the top.
    GLuint LoadTexture(int width, int height, const uint8_t* pixels);
    // Makes this program's context current (the renderer's context runs in the same process).
    void MakeCurrent();
    void Clear();
    // The quads in one draw from one buffer.
    void Draw(GLuint texture, const std::vector<BareQuad>& quads);
    // The triangles (three vertices each) in one draw, blended with the device's blend codes
    // (0: no blending); texture 0 draws the vertex colours.
    void DrawTriangles(GLuint texture, const std::vector<SceneVertex>& triangles, uint32_t sourceBlend,
                       uint32_t destinationBlend);
    // The back buffer's pixels of a rectangle (window pixels, top-left origin) as bytes red,
    // green, blue, alpha, once what was drawn before is finished.
    void ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& out);
    // Shows the frame (the offscreen driver shows nothing) and waits until it is finished.
    void Present();

private:
    void ensureIndices(int quads);
    void use(GLuint program);

    int height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool shown_ = true;
    GLuint program_ = 0, vertexArray_ = 0, vertices_ = 0, indices_ = 0;
    GLuint secondColourProgram_ = 0;  // for a blend that reads the second colour
    GLuint used_ = 0;
    int indexedQuads_ = 0;
    std::vector<float> staging_;
    std::vector<GLuint> textures_;
    GLuint white_ = 0;
};

}  // namespace bench
