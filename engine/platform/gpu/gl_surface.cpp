/*
 * Chooses and drives the framebuffer for drawing: the SDL window's own, or an EGL pixel buffer
 * under SDL's offscreen driver. The constructor makes that choice once, and whether pixelBuffer_
 * is set steers each later call. A pixel buffer starts at 0 x 0 and gets its storage in Prepare,
 * so Prepare comes before drawing.
 */
#include "engine/platform/gpu/gl_surface.h"

#include <EGL/egl.h>

#include <cstring>

#include "engine/platform/gpu/gl_api.h"

namespace platform::gpu {

// A pixel buffer in the configuration of the current EGL context.
struct GLSurface::PixelBuffer {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    int width = 0, height = 0;

    ~PixelBuffer() { release(); }

    // Needs the window's context to be current, since display, context and configuration are taken
    // from it. The new surface is made current before the old one is destroyed; on failure the old
    // surface and size stay, so Prepare will try again.
    bool Create(int w, int h) {
        display = eglGetCurrentDisplay();
        context = eglGetCurrentContext();
        EGLint id = 0, found = 0;
        EGLConfig config = nullptr;
        if (context == EGL_NO_CONTEXT || !eglQueryContext(display, context, EGL_CONFIG_ID, &id)) return false;
        // The context's own configuration is asked for by its id, which makes the surface
        // compatible with the context.
        const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
        if (!eglChooseConfig(display, wanted, &config, 1, &found) || found != 1) return false;
        const EGLint size[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
        const EGLSurface created = eglCreatePbufferSurface(display, config, size);
        if (created == EGL_NO_SURFACE) return false;
        if (!eglMakeCurrent(display, created, created, context)) {
            eglDestroySurface(display, created);
            return false;
        }
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        surface = created;
        width = w;
        height = h;
        return true;
    }

    void MakeCurrent() const {
        if (eglGetCurrentContext() != context || eglGetCurrentSurface(EGL_DRAW) != surface)
            eglMakeCurrent(display, surface, surface, context);
    }

private:
    void release() {
        if (surface == EGL_NO_SURFACE) return;
        // EGL puts off destroying a surface that is still current, so it is detached first.
        if (eglGetCurrentSurface(EGL_DRAW) == surface)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(display, surface);
    }
};

GLSurface::GLSurface(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") == 0) pixelBuffer_ = std::make_unique<PixelBuffer>();
}

// Defined here because unique_ptr needs the complete PixelBuffer to delete it.
GLSurface::~GLSurface() = default;

bool GLSurface::Prepare(SDL_Window* window, int width, int height) {
    window_ = window;
    if (!pixelBuffer_) return SDL_GL_MakeCurrent(window_, context_) == 0;
    if (pixelBuffer_->width == width && pixelBuffer_->height == height) return true;
    return pixelBuffer_->Create(width, height);
}

void GLSurface::MakeCurrent() {
    if (pixelBuffer_)
        pixelBuffer_->MakeCurrent();
    else
        SDL_GL_MakeCurrent(window_, context_);
}

void GLSurface::Size(int* width, int* height) const {
    if (pixelBuffer_) {
        *width = pixelBuffer_->width;
        *height = pixelBuffer_->height;
        return;
    }
    // On a high-density display this can exceed the window's size in screen units.
    SDL_GL_GetDrawableSize(window_, width, height);
}

void GLSurface::Present() {
    if (pixelBuffer_)
        glFinish();  // nothing is shown and nothing waits for the display: the frame ends here
    else
        SDL_GL_SwapWindow(window_);
}

}  // namespace platform::gpu
