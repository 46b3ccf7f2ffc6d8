#pragma once
// The renderer's own globals, shared by its source files.
#include <list>
#include <memory>

#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/media/render/vbo.h"

struct sRendererState {
    int frameOpen = -1;  // -1 before the first frame, 1 while one is open, 0 after one
    platform::gpu::Matrix matrix = Identity();
    platform::gpu::Matrix previousMatrix = Identity();
    std::list<platform::gpu::Matrix> matrixStack;
    std::unique_ptr<CBackBuffer> backBuffer;
    CRenderTarget* renderTarget = nullptr;
    platform::gpu::Viewport viewport;
    std::unique_ptr<QZEngine::Graph::sVBO> batcher;
    sViewportMapping mapping;

    static platform::gpu::Matrix Identity() {
        platform::gpu::Matrix m{};
        for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
        return m;
    }
    bool FrameOpen() const { return frameOpen > 0; }
    // Drawing needs an open frame, a batcher and a non-empty clip.
    bool CanDraw() const { return FrameOpen() && batcher && batcher->IsOutputEnabled(); }
};

sRendererState& grState();
