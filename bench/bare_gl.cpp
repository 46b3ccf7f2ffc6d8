/*
 * Draws textured, coloured triangles through a small OpenGL 3.3 core program on its own SDL
 * window. The constructor binds one vertex array and its two buffers and leaves them bound, so the
 * draw methods only upload data and issue a single call. Draw expands rectangles into indexed
 * vertices, while DrawTriangles uploads ready-made vertices and sets the blending. Both go through
 * use(), which tracks the program in use. Calls act on whichever context is current, so
 * MakeCurrent must come first if another context has been used in between.
 */
#include "bench/bare_gl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

// Maps window pixels with a top-left origin to clip space: in a window 800 wide, x = 200 gives 200
// / 800 * 2 - 1 = -0.5, and y = 0 gives 1, the top edge.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexture;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aSecondU;
uniform vec2 uSize;
out vec2 vTexture;
out vec4 vColour;
flat out float vSecondU;
void main() {
    gl_Position = vec4(aPosition.x / uSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uSize.y * 2.0, 0.0, 1.0);
    vTexture = aTexture;
    vColour = aColour;
    vSecondU = aSecondU;
}
)";

// With SECOND_COLOUR defined, for the draws whose blend reads it, the shader also writes the
// second colour: the alpha times the second u.
constexpr const char* kFragmentShader = R"(
in vec2 vTexture;
in vec4 vColour;
flat in float vSecondU;
uniform sampler2D uTexture;
layout(location = 0, index = 0) out vec4 fragColour;
#ifdef SECOND_COLOUR
layout(location = 0, index = 1) out vec4 fragSecondColour;
#endif
void main() {
    fragColour = texture(uTexture, vTexture) * vColour;
#ifdef SECOND_COLOUR
    fragSecondColour = vec4(fragColour.a * vSecondU);
#endif
}
)";

// Position, texture coordinates, the colour's four bytes as one float's bits and the second u
// (the weight of the destination's loss under Blend::InvSrcColor2).
constexpr int kFloatsPerVertex = 6;

// DrawTriangles uploads scene vertices as they lie in memory, read with the stride set in the
// constructor, so the two sizes must agree.
static_assert(sizeof(SceneVertex) == kFloatsPerVertex * sizeof(float), "a scene vertex is one vertex");

// The GL factor of a device blend code.
GLenum blendFactor(uint32_t code) {
    // Indexed by the blend code itself, so the order of the entries matters; codes 0 and 1 both
    // give GL_ZERO.
    static constexpr GLenum factors[] = {GL_ZERO,
                                         GL_ZERO,
                                         GL_ONE,
                                         GL_SRC_COLOR,
                                         GL_ONE_MINUS_SRC_COLOR,
                                         GL_SRC_ALPHA,
                                         GL_ONE_MINUS_SRC_ALPHA,
                                         GL_DST_ALPHA,
                                         GL_ONE_MINUS_DST_ALPHA,
                                         GL_DST_COLOR,
                                         GL_ONE_MINUS_DST_COLOR,
                                         GL_SRC_ALPHA_SATURATE};
    // This factor reads the fragment shader's second output, so it works only with the program
    // built with SECOND_COLOUR. Other codes past the table's end fall back to GL_ONE.
    if (code == platform::gpu::Blend::InvSrcColor2) return GL_ONE_MINUS_SRC1_COLOR;
    return code < sizeof factors / sizeof factors[0] ? factors[code] : GL_ONE;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bare OpenGL program: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

// GL joins the two strings in order, which lets the preamble put the #version line and the defines
// ahead of the shared fragment source. The vertex source carries its own #version line.
GLuint compile(GLenum kind, const char* source, const char* preamble = "") {
    const GLuint shader = glCreateShader(kind);
    const char* sources[] = {preamble, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) fail("shader compilation");
    return shader;
}

// The program of the vertex shader and the fragment shader after the preamble, in use.
GLuint link(GLuint vertex, const char* preamble, int width, int height) {
    const GLuint program = glCreateProgram();
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader, preamble);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it along with the program.
    glDeleteShader(fragment);
    // glUniform calls act on the program in use, so this must precede them.
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "uSize"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    return program;
}

}  // namespace

BareGL::BareGL(int width, int height) : height_(height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video");
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    window_ = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!window_) fail("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) fail("OpenGL 3.3 context");
    MakeCurrent();
    shown_ = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0;
    // No waiting for the display's refresh on a swap; the caller sets the pace.
    SDL_GL_SetSwapInterval(0);

    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    secondColourProgram_ = link(vertex, "#version 330 core\n#define SECOND_COLOUR\n", width, height);
    // link() leaves its program in use, so the plain program is linked last and used_ starts out
    // matching GL's state.
    program_ = link(vertex, "#version 330 core\n", width, height);
    used_ = program_;
    glDeleteShader(vertex);

    glGenVertexArrays(1, &vertexArray_);
    // The vertex array records the index buffer binding and, with each attribute pointer, the
    // vertex buffer bound at that moment. Both buffers must therefore be bound before the pointers
    // are set.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    // A colour 0xAARRGGBB lies in little-endian memory as blue, green, red, alpha; GL_BGRA puts
    // the channels back in order, and normalising maps 0 to 255 onto 0.0 to 1.0.
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Sampling white leaves the vertex colour unchanged, so untextured triangles need no shader of
    // their own.
    white_ = LoadTexture(1, 1, white);
}

// The GL objects are deleted while their context is current, then the context goes before its
// window.
BareGL::~BareGL() {
    MakeCurrent();
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
    glDeleteProgram(secondColourProgram_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GLuint BareGL::LoadTexture(int width, int height, const uint8_t* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.push_back(texture);
    return texture;
}

void BareGL::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void BareGL::Clear() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The index buffer only grows: a smaller draw uses the front part of what is there. Quad 1 starts
// at vertex 4 and gets the indices 4, 5, 6 and 6, 5, 7, two triangles sharing the diagonal from
// top-right to bottom-left.
void BareGL::ensureIndices(int quads) {
    if (quads <= indexedQuads_) return;
    std::vector<GLuint> indices(static_cast<size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        const GLuint a = 4 * static_cast<GLuint>(q);
        const GLuint quad[6] = {a, a + 1, a + 2, a + 2, a + 1, a + 3};
        std::memcpy(&indices[static_cast<size_t>(q) * 6], quad, sizeof quad);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = quads;
}

// Blending is not set here: it stays as the constructor or the last DrawTriangles left it.
void BareGL::Draw(GLuint texture, const std::vector<BareQuad>& quads) {
    const int count = static_cast<int>(quads.size());
    ensureIndices(count);
    staging_.resize(static_cast<size_t>(count) * 4 * kFloatsPerVertex);
    float* out = staging_.data();
    for (const BareQuad& q : quads) {
        // Top-left, top-right, bottom-left, bottom-right.
        const float xs[2] = {q.x, q.x + q.width}, ys[2] = {q.y, q.y + q.height};
        const float us[2] = {q.u0, q.u1}, vs[2] = {q.v0, q.v1};
        // Bit 0 of the corner picks left or right and bit 1 picks top or bottom: corner 2 takes
        // xs[0] and ys[1], the bottom-left.
        for (int corner = 0; corner < 4; ++corner) {
            *out++ = xs[corner & 1];
            *out++ = ys[corner >> 1];
            *out++ = us[corner & 1];
            *out++ = vs[corner >> 1];
            // Copies the bits unchanged; converting the integer to a float would alter the four
            // colour bytes.
            std::memcpy(out++, &q.colour, sizeof(float));
            *out++ = 1.0f;
        }
    }
    use(program_);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, nullptr);
}

void BareGL::DrawTriangles(GLuint texture, const std::vector<SceneVertex>& triangles, uint32_t sourceBlend,
                           uint32_t destinationBlend) {
    // Either factor may read the second colour, and only the twin program writes it.
    const bool secondColour = sourceBlend == platform::gpu::Blend::InvSrcColor2 ||
                              destinationBlend == platform::gpu::Blend::InvSrcColor2;
    use(secondColour ? secondColourProgram_ : program_);
    // A source code of 0 turns blending off whatever the destination code is; the other branch
    // must enable it again, since the setting outlasts the draw.
    if (sourceBlend == 0) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blendFactor(sourceBlend), blendFactor(destinationBlend));
    }
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(SceneVertex)),
                 triangles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
}

// Skips redundant program switches. This holds only while every later switch in this context goes
// through here, or used_ would no longer match GL.
void BareGL::use(GLuint program) {
    if (program == used_) return;
    glUseProgram(program);
    used_ = program;
}

void BareGL::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom: in a window 600 high, y = 10 and height = 20 start at row
    // 570. The rows in `out` therefore run from the bottom up.
    glReadPixels(x, height_ - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

void BareGL::Present() {
    if (shown_) SDL_GL_SwapWindow(window_);
    // Waits for the drawing even when nothing is swapped, so a frame's work is done before the
    // caller goes on.
    glFinish();
}

}  // namespace bench
