// The graphics device on OpenGL 3.3 core. It draws straight into the window's framebuffer (see
// gl_surface.h), which serves as the back buffer: viewports and clear rectangles turn from the
// back buffer's top-left origin into OpenGL's bottom-left one, and the read-back turns the rows
// back to run from the top. The back buffer has no alpha channel (a 32-bit back buffer without
// alpha): drawing never writes the framebuffer's alpha, where it has one, and clearing sets it
// opaque, so that blending reads an opaque destination and read-back alpha is 255.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/gpu/device.h"
#include "engine/platform/gpu/frame_pacer.h"
#include "engine/platform/gpu/gl_api.h"
#include "engine/platform/gpu/gl_program.h"
#include "engine/platform/gpu/gl_resources.h"
#include "engine/platform/gpu/gl_surface.h"
#include "engine/platform/gpu/sdl_display.h"
#include "engine/platform/gpu/surface_mapping.h"
#include "engine/platform/window/sdl_window.h"

namespace platform::gpu {
namespace {

// Codes without a case give GL_ONE, so an unknown factor leaves its colour unscaled. InvSrcColor2
// reads the fragment program's second output, which is why applyBlend also passes it on to the
// program key.
GLenum blendFactor(uint32_t code) {
    switch (code) {
        case Blend::Zero:
            return GL_ZERO;
        case Blend::SrcColor:
            return GL_SRC_COLOR;
        case Blend::InvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case Blend::SrcAlpha:
            return GL_SRC_ALPHA;
        case Blend::InvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::DestAlpha:
            return GL_DST_ALPHA;
        case Blend::InvDestAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case Blend::DestColor:
            return GL_DST_COLOR;
        case Blend::InvDestColor:
            return GL_ONE_MINUS_DST_COLOR;
        case Blend::SrcAlphaSat:
            return GL_SRC_ALPHA_SATURATE;
        case Blend::InvSrcColor2:
            return GL_ONE_MINUS_SRC1_COLOR;
        default:
            return GL_ONE;
    }
}

GLint wrapMode(uint32_t code) {
    switch (code) {
        case Address::Mirror:
            return GL_MIRRORED_REPEAT;
        case Address::Clamp:
            return GL_CLAMP_TO_EDGE;
        default:
            return GL_REPEAT;
    }
}

// OpenGL holds the minification and mip filters in one value, so the two codes are joined here. A
// mip code other than Point or Linear samples the base level alone: Linear with None becomes
// GL_LINEAR, Linear with Point becomes GL_LINEAR_MIPMAP_NEAREST.
GLint minificationFilter(uint32_t min, uint32_t mip) {
    const bool linear = min == Filter::Linear;
    if (mip == Filter::Point) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (mip == Filter::Linear) return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    return linear ? GL_LINEAR : GL_NEAREST;
}

GLenum primitiveMode(Primitive type) {
    switch (type) {
        case Primitive::PointList:
            return GL_POINTS;
        case Primitive::LineList:
            return GL_LINES;
        case Primitive::LineStrip:
            return GL_LINE_STRIP;
        case Primitive::TriangleStrip:
            return GL_TRIANGLE_STRIP;
        case Primitive::TriangleFan:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}

// Turns a primitive count into the number of vertices or indices a draw reads. Four triangles take
// 12 as a list but 6 as a strip or fan; four lines take 8 as a list but 5 as a strip.
int verticesFor(Primitive type, int primitives) {
    switch (type) {
        case Primitive::PointList:
            return primitives;
        case Primitive::LineList:
            return primitives * 2;
        case Primitive::LineStrip:
            return primitives + 1;
        case Primitive::TriangleList:
            return primitives * 3;
        default:
            return primitives + 2;
    }
}

// The product a * b, row by column. The order matters: for row vectors a acts first, so
// prepareDraw passes the world matrix before the projection.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

Matrix identity() {
    Matrix r{};
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

// Splits a packed 0xAARRGGBB colour into red, green, blue and alpha from 0 to 1. 0xFF8000FF gives
// 128 / 255, about 0.5, for red, 0 for green and 1 for blue and alpha.
void colourToFloats(uint32_t argb, float out[4]) {
    out[0] = ((argb >> 16) & 0xFF) / 255.0f;
    out[1] = ((argb >> 8) & 0xFF) / 255.0f;
    out[2] = (argb & 0xFF) / 255.0f;
    out[3] = (argb >> 24) / 255.0f;
}

// The swap interval waits for the display only on a real display driver.
bool swapWaitsForDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    // A nonzero result means that the interval was refused; Present then waits on the frame pacer
    // instead.
    return SDL_GL_SetSwapInterval(1) == 0;
}

// Keeps the states a caller sets in its own arrays and passes them on by two routes. Blending, the
// colour mask, samplers, textures and the viewport go to OpenGL in the setters. Whatever shapes
// the fragment program or its values raises pipelineDirty_, and prepareDraw finds and fills the
// program at the next draw. After a loss, valid draws and clears succeed without drawing until a
// Reset.
class GLDevice final : public Device {
public:
    GLDevice(SDL_Window* window, SDL_GLContext context)
        : window_(window), context_(context), surface_(std::make_unique<GLSurface>(window, context)) {}
    ~GLDevice() override {
        // Programs and the surface are released by hand because members are destroyed after this
        // body, when the context would already be gone. The checks for zero cover a device whose
        // Initialise stopped before making the samplers or the vertex array.
        programs_.reset();
        if (samplers_[0]) glDeleteSamplers(2, samplers_);
        if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
        surface_.reset();
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }

    // The order matters: resetStates writes to the samplers made here and sizes the default
    // viewport from the back buffer, so both must exist first. On false the caller drops the
    // device, and the destructor frees what was made.
    bool Initialise(const PresentParameters& parameters, std::string* error) {
        programs_ = std::make_unique<GLProgramCache>();
        if (!programs_->Initialise(error)) return false;
        glGenVertexArrays(1, &vertexArray_);
        // A core profile needs a bound vertex array to draw. This single one records the attribute
        // layout and the index buffer that SetStreamSource and SetIndices choose.
        glBindVertexArray(vertexArray_);
        glGenSamplers(2, samplers_);
        // A bound sampler object overrides the texture's own filter and wrap settings, so sampler
        // states belong to the stage and outlast a change of texture.
        for (int s = 0; s < kStageCount; ++s) glBindSampler(s, samplers_[s]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // three-byte pixels have unaligned rows
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
        paced_ = !swapWaitsForDisplay();
        if (!createBackBuffer(parameters.backBufferWidth, parameters.backBufferHeight)) {
            *error = "the back buffer could not be created";
            return false;
        }
        resetStates();
        // The default states' program shows at once whether the shaders build on this driver.
        if (!findProgram(error)) return false;
        if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
            *error = "OpenGL error " + std::to_string(glError) + " while the device was set up";
            return false;
        }
        return true;
    }

    Capabilities GetCapabilities() const override {
        return {maxTextureSize_, maxTextureSize_, true, true, true};
    }

    bool CheckFormat(Format format, FormatUsage) const override {
        GLFormat gl;
        return LookUpGLFormat(format, &gl);
    }

    DisplayMode GetDisplayMode() const override { return DesktopDisplayModeOf(window_); }
    int BackBufferWidth() const override { return width_; }
    int BackBufferHeight() const override { return height_; }
    Format BackBufferFormat() const override { return Format::X8R8G8B8; }

    // Reports a loss in two steps: the first call after ForceDeviceLoss returns DeviceLost, and
    // later calls return DeviceNotReset until a Reset succeeds. The call therefore changes state,
    // although it reads like a query.
    Result TestCooperativeLevel() override {
        if (loss_ == Loss::Lost) {
            loss_ = Loss::WaitingForReset;
            return Result::DeviceLost;
        }
        return loss_ == Loss::WaitingForReset ? Result::DeviceNotReset : Result::Ok;
    }

    // createBackBuffer runs before resetStates, whose default viewport covers the new size. If it
    // fails, the stored states and loss_ stay as they were, so a lost device stays lost and Reset
    // can be called again.
    Result Reset(const PresentParameters& parameters) override {
        if (liveBuffers_ > 0) return Result::InvalidCall;  // device buffers must be released first
        if (parameters.window) window_ = SdlWindowOf(parameters.window);
        if (!createBackBuffer(parameters.backBufferWidth, parameters.backBufferHeight))
            return Result::OutOfMemory;
        resetStates();
        loss_ = Loss::None;
        return Result::Ok;
    }

    // Scenes do not nest: a second BeginScene without an EndScene is refused. A resized window is
    // noticed here, so that the viewport is put right before the scene's draws.
    Result BeginScene() override {
        if (inScene_) return Result::InvalidCall;
        inScene_ = true;
        surface_->MakeCurrent();
        followSurface();
        return Result::Ok;
    }

    Result EndScene() override {
        if (!inScene_) return Result::InvalidCall;
        inScene_ = false;
        return Result::Ok;
    }

    // Clears a rectangle given in back-buffer pixels, whatever the viewport is. Both corners are
    // clamped: on a back buffer 640 wide, x = -10 with width 50 clears columns 0 to 39. A
    // rectangle left empty succeeds without clearing.
    Result Clear(const Rect& rect, uint32_t colour) override {
        if (loss_ != Loss::None) return Result::Ok;
        const int x0 = std::clamp(rect.x, 0, width_), y0 = std::clamp(rect.y, 0, height_);
        const int x1 = std::clamp(rect.x + rect.width, 0, width_),
                  y1 = std::clamp(rect.y + rect.height, 0, height_);
        if (x1 <= x0 || y1 <= y0) return Result::Ok;
        float c[4];
        colourToFloats(colour, c);
        const Rect area = mapping_.ToSurface({x0, y0, x1 - x0, y1 - y0});
        // glClear obeys the scissor box and the colour mask. The scissor confines it to the area,
        // and the mask is opened in full so that alpha and channels switched off by
        // ColorWriteEnable are cleared too. Both are put back afterwards for the draws.
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.width, area.height);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c[0], c[1], c[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        applyColourMask();
        return Result::Ok;
    }

    // The viewport is kept in back-buffer pixels, so that followSurface can convert it again when
    // the window changes size.
    Result SetViewport(const Viewport& viewport) override {
        if (viewport.width < 0 || viewport.height < 0) return Result::InvalidCall;
        viewport_ = viewport;
        applyViewport();
        return Result::Ok;
    }

    // Kinds other than World set the projection; prepareDraw multiplies the two at the next draw.
    Result SetTransform(TransformKind kind, const Matrix& matrix) override {
        (kind == TransformKind::World ? world_ : projection_) = matrix;
        pipelineDirty_ = true;
        return Result::Ok;
    }

    Result SetRenderState(RenderState state, uint32_t value) override {
        const int index = static_cast<int>(state);
        if (index < 0 || index >= static_cast<int>(RenderState::Count)) return Result::InvalidCall;
        renderStates_[index] = value;
        switch (state) {
            // Any of these can change the final factors or whether a second colour is read, so the
            // blend is worked out again as a whole.
            case RenderState::AlphaBlendEnable:
            case RenderState::SrcBlend:
            case RenderState::DestBlend:
            case RenderState::SeparateAlphaBlendEnable:
            case RenderState::SrcBlendAlpha:
            case RenderState::DestBlendAlpha:
                applyBlend();
                break;
            case RenderState::ColorWriteEnable:
                applyColourMask();
                break;
            // AlphaRef and TextureFactor change just the program's values, the others its key; one
            // flag covers both.
            case RenderState::AlphaTestEnable:
            case RenderState::AlphaRef:
            case RenderState::AlphaFunc:
            case RenderState::SpecularEnable:
            case RenderState::TextureFactor:
                pipelineDirty_ = true;
                break;
            default:
                break;  // depth, fog, lighting and culling stay off in this renderer
        }
        return Result::Ok;
    }

    // Stage states reach OpenGL through the program alone, so nothing is sent here; the next draw
    // looks up the program for the new combination.
    Result SetTextureStageState(int stage, StageState state, uint32_t value) override {
        if (stage < 0 || stage >= kStageCount || state >= StageState::Count) return Result::InvalidCall;
        stageStates_[stage][static_cast<int>(state)] = value;
        pipelineDirty_ = true;
        return Result::Ok;
    }

    Result SetSamplerState(int stage, SamplerState state, uint32_t value) override {
        if (stage < 0 || stage >= kStageCount || state >= SamplerState::Count) return Result::InvalidCall;
        uint32_t* s = samplerStates_[stage];
        // Stored before the switch because the minification filter is built from two stored
        // states: a new MipFilter is joined with the MinFilter set earlier, and the other way
        // round.
        s[static_cast<int>(state)] = value;
        const GLuint sampler = samplers_[stage];
        switch (state) {
            case SamplerState::AddressU:
                glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapMode(value));
                break;
            case SamplerState::AddressV:
                glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapMode(value));
                break;
            case SamplerState::MagFilter:
                glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                                    value == Filter::Point ? GL_NEAREST : GL_LINEAR);
                break;
            default:
                glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                                    minificationFilter(s[static_cast<int>(SamplerState::MinFilter)],
                                                       s[static_cast<int>(SamplerState::MipFilter)]));
                break;
        }
        return Result::Ok;
    }

    // A null texture unbinds the stage. dynamic_cast yields null both for that and for a texture
    // of another class, so the original pointer tells the second case apart, which is refused.
    Result SetTexture(int stage, Texture* texture) override {
        if (stage < 0 || stage >= kStageCount) return Result::InvalidCall;
        auto* gl = dynamic_cast<GLTexture*>(texture);
        if (texture && !gl) return Result::InvalidCall;
        glActiveTexture(GL_TEXTURE0 + stage);
        glBindTexture(GL_TEXTURE_2D, gl ? gl->Id() : 0);
        // The program and its values depend on whether a stage has a texture, not on which: the
        // draws of a frame, each of its own texture, keep theirs.
        if (hasTexture_[stage] != (gl != nullptr)) pipelineDirty_ = true;
        hasTexture_[stage] = gl != nullptr;
        return Result::Ok;
    }

    Result SetVertexFormat(uint32_t format) override {
        return format == kVertexFormatXyzDiffuseSpecularTex2 ? Result::Ok : Result::InvalidCall;
    }

    // A null buffer is accepted and leaves the old attributes in place; draws are then refused
    // because stream_ is null.
    Result SetStreamSource(Buffer* vertices, int stride) override {
        auto* gl = dynamic_cast<GLBuffer*>(vertices);
        if ((vertices && !gl) || (gl && stride != kVertexStride)) return Result::InvalidCall;
        stream_ = gl;
        if (!gl) return Result::Ok;
        // glVertexAttribPointer records the buffer bound at the time of the call, so the bind has
        // to come first and the pointers are set again for a new buffer.
        glBindBuffer(GL_ARRAY_BUFFER, gl->Id());
        const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        // A vertex holds a position at byte 0, two colours at 12 and 16 and two texture coordinate
        // pairs at 20 and 28, 36 bytes in all. GL_BGRA makes the bytes B, G, R, A arrive as red,
        // green, blue and alpha, scaled to 0 to 1. The attribute numbers must match the shader's
        // inputs.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(12));
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(16));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(20));
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(28));
        for (GLuint i = 0; i < 5; ++i) glEnableVertexAttribArray(i);
        return Result::Ok;
    }

    Result SetIndices(Buffer* indices) override {
        auto* gl = dynamic_cast<GLBuffer*>(indices);
        if (indices && !gl) return Result::InvalidCall;
        indices_ = gl;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl ? gl->Id() : 0);
        return Result::Ok;
    }

    // Arguments are checked before the loss, so a bad call fails even on a lost device. The
    // vertices read must lie inside the buffer: two triangles of a list from vertex 3 need
    // vertices 3 to 8, so the buffer must hold 9 * kVertexStride bytes.
    Result DrawPrimitive(Primitive type, int startVertex, int primitiveCount) override {
        if (!stream_ || primitiveCount <= 0 || startVertex < 0) return Result::InvalidCall;
        const int count = verticesFor(type, primitiveCount);
        if ((startVertex + count) * kVertexStride > stream_->Size()) return Result::InvalidCall;
        if (loss_ != Loss::None) return Result::Ok;
        if (!prepareDraw()) return Result::InvalidCall;
        glDrawArrays(primitiveMode(type), startVertex, count);
        return Result::Ok;
    }

    // The index buffer must hold the indices read, two bytes each: 6 indices from startIndex 6
    // need 24 bytes. The vertex buffer must reach the end of the range given by minIndex and
    // vertexCount. The index values are not read, so the caller's range has to cover them.
    Result DrawIndexedPrimitive(Primitive type, int baseVertex, int minIndex, int vertexCount, int startIndex,
                                int primitiveCount) override {
        if (!stream_ || !indices_ || primitiveCount <= 0 || startIndex < 0 || baseVertex < 0)
            return Result::InvalidCall;
        const int count = verticesFor(type, primitiveCount);
        if ((startIndex + count) * 2 > indices_->Size()) return Result::InvalidCall;
        if ((baseVertex + minIndex + vertexCount) * kVertexStride > stream_->Size())
            return Result::InvalidCall;
        if (loss_ != Loss::None) return Result::Ok;
        if (!prepareDraw()) return Result::InvalidCall;
        indices_->Upload();
        // With an index buffer bound, the pointer argument is a byte offset into it. OpenGL adds
        // baseVertex to each index, so the attribute pointers can stay as they are.
        glDrawElementsBaseVertex(primitiveMode(type), count, GL_UNSIGNED_SHORT,
                                 reinterpret_cast<const void*>(static_cast<size_t>(startIndex) * 2),
                                 baseVertex);
        return Result::Ok;
    }

    std::unique_ptr<Texture> CreateTexture(int width, int height, int levels, Format format) override {
        GLFormat gl;
        if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_ || levels <= 0 ||
            levels > 16 || !LookUpGLFormat(format, &gl))
            return nullptr;
        auto texture = std::make_unique<GLTexture>(width, height, levels, format, gl);
        if (glGetError() != GL_NO_ERROR) return nullptr;
        return texture;
    }

    std::unique_ptr<Buffer> CreateVertexBuffer(int bytes, bool dynamic) override {
        return createBuffer(bytes, dynamic);
    }
    std::unique_ptr<Buffer> CreateIndexBuffer(int bytes, bool dynamic) override {
        return createBuffer(bytes, dynamic);
    }

    // Unlike draws and clears, this reports a loss to the caller. The pacer waits when the swap
    // itself does not wait for the display, so that a frame is not held twice.
    Result Present() override {
        if (loss_ != Loss::None) return Result::DeviceLost;
        surface_->Present();
        if (paced_) pacer_.WaitForNextFrame();
        return Result::Ok;
    }

    // Reads the window's whole framebuffer in its own size and lets mapping_ convert it to the
    // back buffer's size, since the two can differ. The result has 4 bytes per pixel in rows of
    // width_ * 4 bytes. A framebuffer without area is refused.
    Result ReadBackBuffer(std::vector<uint8_t>& pixels, int* pitch) override {
        if (loss_ != Loss::None) return Result::DeviceLost;
        followSurface();
        if (mapping_.surfaceWidth <= 0 || mapping_.surfaceHeight <= 0) return Result::InvalidCall;
        std::vector<uint8_t> surfacePixels(static_cast<size_t>(mapping_.surfaceWidth) *
                                           mapping_.surfaceHeight * 4);
        glReadPixels(0, 0, mapping_.surfaceWidth, mapping_.surfaceHeight, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, surfacePixels.data());
        pixels.resize(static_cast<size_t>(width_) * height_ * 4);
        mapping_.CopyToBackBuffer(surfacePixels.data(), pixels.data());
        if (pitch) *pitch = width_ * 4;
        return glGetError() == GL_NO_ERROR ? Result::Ok : Result::InvalidCall;
    }

    // Just marks the loss; the context and its objects stay alive, and a Reset ends it.
    void ForceDeviceLoss() override { loss_ = Loss::Lost; }

private:
    enum class Loss { None, Lost, WaitingForReset };

    // Each buffer gets the address of liveBuffers_, the count that makes Reset refuse while it is
    // above zero. No buffer is made while the device is lost.
    std::unique_ptr<Buffer> createBuffer(int bytes, bool dynamic) {
        if (bytes <= 0 || loss_ != Loss::None) return nullptr;
        return std::make_unique<GLBuffer>(bytes, dynamic, &liveBuffers_);
    }

    // The window's framebuffer as a back buffer of this size.
    bool createBackBuffer(int width, int height) {
        if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
        if (!surface_->Prepare(window_, width, height)) return false;
        // The size is stored once Prepare has succeeded, and before followSurface, which builds
        // the mapping from it.
        width_ = width;
        height_ = height;
        followSurface();
        return true;
    }

    // Picks up the framebuffer's size, which follows the window's.
    void followSurface() {
        SurfaceMapping mapping{width_, height_, 0, 0};
        surface_->Size(&mapping.surfaceWidth, &mapping.surfaceHeight);
        // A changed mapping moves the viewport, as glViewport takes framebuffer pixels while
        // viewport_ stays in back-buffer pixels.
        if (mapping == mapping_) return;
        mapping_ = mapping;
        applyViewport();
    }

    void applyViewport() {
        const Rect area = mapping_.ToSurface({viewport_.x, viewport_.y, viewport_.width, viewport_.height});
        glViewport(area.x, area.y, area.width, area.height);
        glDepthRange(viewport_.minZ, viewport_.maxZ);
    }

    // The state a freshly created or reset device starts with.
    void resetStates() {
        // States not named below start at zero, which leaves blending, the alpha test and specular
        // off.
        for (uint32_t& value : renderStates_) value = 0;
        renderStates_[static_cast<int>(RenderState::ShadeMode)] = Shade::Gouraud;
        renderStates_[static_cast<int>(RenderState::SrcBlend)] = Blend::One;
        renderStates_[static_cast<int>(RenderState::DestBlend)] = Blend::Zero;
        renderStates_[static_cast<int>(RenderState::SrcBlendAlpha)] = Blend::One;
        renderStates_[static_cast<int>(RenderState::DestBlendAlpha)] = Blend::Zero;
        renderStates_[static_cast<int>(RenderState::CullMode)] = Cull::CounterClockwise;
        renderStates_[static_cast<int>(RenderState::AlphaFunc)] = Compare::Always;
        renderStates_[static_cast<int>(RenderState::ColorWriteEnable)] = 15;
        renderStates_[static_cast<int>(RenderState::TextureFactor)] = 0xFFFFFFFF;
        for (int s = 0; s < kStageCount; ++s) {
            uint32_t* t = stageStates_[s];
            // Stage 0 multiplies its texture by the current colour and takes alpha from the
            // texture; later stages start disabled.
            t[static_cast<int>(StageState::ColorOp)] = s == 0 ? TextureOp::Modulate : TextureOp::Disable;
            t[static_cast<int>(StageState::ColorArg1)] = TextureArg::Texture;
            t[static_cast<int>(StageState::ColorArg2)] = TextureArg::Current;
            t[static_cast<int>(StageState::AlphaOp)] = s == 0 ? TextureOp::SelectArg1 : TextureOp::Disable;
            t[static_cast<int>(StageState::AlphaArg1)] = TextureArg::Texture;
            t[static_cast<int>(StageState::AlphaArg2)] = TextureArg::Current;
            SetSamplerState(s, SamplerState::AddressU, Address::Wrap);
            SetSamplerState(s, SamplerState::AddressV, Address::Wrap);
            SetSamplerState(s, SamplerState::MagFilter, Filter::Point);
            SetSamplerState(s, SamplerState::MinFilter, Filter::Point);
            SetSamplerState(s, SamplerState::MipFilter, Filter::None);
            SetTexture(s, nullptr);
        }
        SetStreamSource(nullptr, 0);
        SetIndices(nullptr);
        world_ = projection_ = identity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        // Covers the whole back buffer, so width_ and height_ must be set by now.
        viewport_ = {0, 0, width_, height_};
        applyViewport();
        applyBlend();
        applyColourMask();
        inScene_ = false;
        pipelineDirty_ = true;
    }

    uint32_t state(RenderState s) const { return renderStates_[static_cast<int>(s)]; }

    // Without SeparateAlphaBlendEnable the alpha factors repeat the colour factors, and the stored
    // alpha factors have no effect.
    void applyBlend() {
        const bool blends = state(RenderState::AlphaBlendEnable) != 0;
        const bool separate = state(RenderState::SeparateAlphaBlendEnable) != 0;
        // The second colour a blend reads is the program's.
        const auto reads = [&](RenderState factor) { return state(factor) == Blend::InvSrcColor2; };
        const bool secondColour =
            blends &&
            (reads(RenderState::SrcBlend) || reads(RenderState::DestBlend) ||
             (separate && (reads(RenderState::SrcBlendAlpha) || reads(RenderState::DestBlendAlpha))));
        // Whether a second colour is read is part of the program's key, so a change calls for a
        // new lookup. Blending that is off reads none, whatever factors are stored.
        if (secondColour != secondColour_) pipelineDirty_ = true;
        secondColour_ = secondColour;
        if (!blends) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        const GLenum source = blendFactor(state(RenderState::SrcBlend));
        const GLenum destination = blendFactor(state(RenderState::DestBlend));
        glBlendFuncSeparate(source, destination,
                            separate ? blendFactor(state(RenderState::SrcBlendAlpha)) : source,
                            separate ? blendFactor(state(RenderState::DestBlendAlpha)) : destination);
    }

    // The back buffer's alpha is never written.
    void applyColourMask() {
        // Bits 0, 1 and 2 switch red, green and blue; higher bits are ignored. The default 15
        // opens the three, and 5 opens red and blue.
        const uint32_t mask = state(RenderState::ColorWriteEnable);
        glColorMask(mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, GL_FALSE);
    }

    // The program of the current stage states and alpha test, built on first use.
    GLProgram* findProgram(std::string* error) {
        StageStates stages[kStageCount];
        for (int s = 0; s < kStageCount; ++s) {
            const uint32_t* t = stageStates_[s];
            stages[s] = {t[static_cast<int>(StageState::ColorOp)],
                         t[static_cast<int>(StageState::ColorArg1)],
                         t[static_cast<int>(StageState::ColorArg2)],
                         t[static_cast<int>(StageState::AlphaOp)],
                         t[static_cast<int>(StageState::AlphaArg1)],
                         t[static_cast<int>(StageState::AlphaArg2)],
                         hasTexture_[s]};
        }
        PipelineKey key =
            MakePipelineKey(stages, state(RenderState::SpecularEnable) != 0,
                            state(RenderState::AlphaTestEnable) != 0, state(RenderState::AlphaFunc));
        // MakePipelineKey does not see the blend, so the result of the last applyBlend is added to
        // the key here.
        key.secondColour = secondColour_;
        return programs_->Find(key, error);
    }

    // False when the program for the states does not build.
    bool prepareDraw() {
        // Comes before the early return because new vertex data does not raise pipelineDirty_.
        stream_->Upload();
        if (!pipelineDirty_) return true;
        std::string error;
        GLProgram* program = findProgram(&error);
        // pipelineDirty_ stays set on failure, so the next draw looks the program up again instead
        // of drawing with the wrong one.
        if (!program) return false;
        if (program != program_) program->Use();
        program_ = program;
        PipelineValues values;
        const Matrix combined = multiply(world_, projection_);
        std::memcpy(values.transform, combined.m, sizeof values.transform);
        colourToFloats(state(RenderState::TextureFactor), values.textureFactor);
        // Kept on the 0 to 255 scale; bits above the low eight are dropped, so 0x180 counts as
        // 128.
        values.alphaRef = static_cast<float>(state(RenderState::AlphaRef) & 0xFF);
        // Uniform values belong to a program, so one that comes back into use may hold old ones.
        // The values are therefore sent in full, even if a single one changed.
        program->Upload(values);
        pipelineDirty_ = false;
        return true;
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<GLSurface> surface_;
    SurfaceMapping mapping_;
    Viewport viewport_;  // in back-buffer pixels
    std::unique_ptr<GLProgramCache> programs_;
    GLProgram* program_ = nullptr;  // the one in use
    GLuint vertexArray_ = 0;
    GLuint samplers_[kStageCount] = {};
    GLint maxTextureSize_ = 0;
    int width_ = 0, height_ = 0;
    bool paced_ = false;
    FramePacer pacer_;
    Loss loss_ = Loss::None;
    int liveBuffers_ = 0;
    bool inScene_ = false;
    // Raised by whatever changes the program's key or values; cleared in prepareDraw once the
    // values are uploaded.
    bool pipelineDirty_ = true;
    bool secondColour_ = false;  // the blend reads the fragment's second colour
    uint32_t renderStates_[static_cast<int>(RenderState::Count)] = {};
    uint32_t stageStates_[kStageCount][static_cast<int>(StageState::Count)] = {};
    uint32_t samplerStates_[kStageCount][static_cast<int>(SamplerState::Count)] = {};
    bool hasTexture_[kStageCount] = {};
    // Not owned: the caller has to keep a bound buffer alive while draws use it.
    GLBuffer* stream_ = nullptr;
    GLBuffer* indices_ = nullptr;
    Matrix world_ = identity(), projection_ = identity();
};

}  // namespace

std::unique_ptr<Device> CreateGLDevice(const PresentParameters& parameters, std::string* error) {
    std::string ignored;
    // A caller may pass no error string; the local one lets the code below write its message
    // without a check.
    if (!error) error = &ignored;
    SDL_Window* window = SdlWindowOf(parameters.window);
    if (!window) {
        *error = "no window";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        *error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        *error = std::string("the OpenGL context cannot be made current: ") + SDL_GetError();
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // From here on the device owns the context: if Initialise fails, dropping the device runs its
    // destructor, which deletes the context.
    auto device = std::make_unique<GLDevice>(window, context);
    if (!device->Initialise(parameters, error)) return nullptr;
    return device;
}

}  // namespace platform::gpu
