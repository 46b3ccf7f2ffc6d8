#pragma once
// The framebuffer the device draws into: the window's own. The offscreen video driver gives a
// window a pixel buffer of the size the window was made with, which follows no later resize and
// is never shown; there the device draws into a pixel buffer of the back buffer's size, current
// with the window's context, and a present only finishes the frame.
#include <SDL.h>

#include <memory>

namespace platform::gpu {

class GLSurface {
public:
    // The surface of a window whose context is current.
    GLSurface(SDL_Window* window, SDL_GLContext context);
    ~GLSurface();
    GLSurface(const GLSurface&) = delete;
    GLSurface& operator=(const GLSurface&) = delete;

    // Draws into this window from now on, for a back buffer of this size. False when the pixel
    // buffer cannot be made.
    bool Prepare(SDL_Window* window, int width, int height);
    // Makes the context and this surface current again (other contexts may run in the process).
    void MakeCurrent();
    // The framebuffer's size in pixels.
    void Size(int* width, int* height) const;
    // Shows the frame.
    void Present();

private:
    struct PixelBuffer;

    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<PixelBuffer> pixelBuffer_;  // only on the offscreen driver
};

}  // namespace platform::gpu
