#pragma once
// The renderer's public face: start and stop, the mapping between the window's pixels and the
// logical screen, frames with their letterbox bars, render targets and clipping, the model
// matrix stack and the drawing primitives, all in logical units (origin top-left, y downwards,
// colours 0xAARRGGBB). Drawing outside an open frame or with an empty clip does nothing.
#include <cstdint>

#include "engine/media/render/draw_state.h"
#include "engine/platform/gpu/device_types.h"
#include "engine/platform/window/window.h"

class CBaseTexture;
class CRenderTarget;
class CBackBuffer;
class CSprite;

namespace QZEngine::Graph {
class sVBO;
}

struct sPoint {
    int x = 0;
    int y = 0;
};

struct sFloatPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct sViewportMapping {
    int32_t windowWidth = 100;  // back-buffer pixels divided by the content scale
    int32_t windowHeight = 100;
    int32_t logicalWidth = 0;
    int32_t logicalHeight = 0;
    float xScale = 1.0f;
    float yScale = 1.0f;
    int32_t xOffset = 0;  // back-buffer pixels
    int32_t yOffset = 0;
    float contentScale = 1.0f;
};

// ---- start, stop, device

// Answers the back end's code: 0 success, 1 to 5 failures. A null window means the main window.
// A game that never registered through appQZEngineInit gets the engine's version box first.
int grInit(int width, int height, int bitsPerPixel, int fullscreen, int sync, platform::WindowHandle window);
void grDone(bool keepWindow);
// The desktop's size (appGetDesktopSize).
void grGetDesktopSize(int& width, int& height);
void grKillFocus();
void grRestoreDeviceObjects(bool reloadSprites);
QZEngine::Graph::sVBO* grGetBatcher();

// ---- mapping

void ApplyViewportMapping(int logicalWidth, int logicalHeight);
bool grSetWindowSize(int width, int height, float contentScale);
sPoint& grScreenToLogic(sPoint& out, const sPoint& windowPoint, bool clamp);
float grGetContentScale();
const sViewportMapping* grGetViewportMapping();

// ---- frames and targets

bool grBeginFrame();
// The bar images are sprites; null fills the bars with the clear colour. Answers the present's parity.
int grEndFrame(CSprite* leftBar = nullptr, CSprite* rightBar = nullptr);
void grEndScene();
void grFlush();
CRenderTarget* grSetRenderTarget(CRenderTarget* target);
CBackBuffer* grGetBackBuffer();
CRenderTarget* grGetRenderTarget();
uint32_t* grGetClearColor(CRenderTarget* target);
void grClearRenderTarget(CRenderTarget* target);
void grSetClipRect(int x1, int y1, int x2, int y2);
void grSetViewport(int x1, int y1, int x2, int y2, bool clamp);
// The current viewport in back-buffer pixels.
const platform::gpu::Viewport& grGetViewport();

// ---- model matrix stack

void grSetMatrix(const platform::gpu::Matrix& matrix);
void grSetIdentityMatrix();
void grGetMatrix(platform::gpu::Matrix& out);
void grPushMatrix();
void grPopMatrix();

// ---- drawing

sDrawState grMakeFillState(uint32_t colour);
void grFillRect(int x1, int y1, int x2, int y2, uint32_t colour);
void grDrawLine(int x1, int y1, int x2, int y2, uint32_t colour);
void grDrawRect(int x1, int y1, int x2, int y2, uint32_t colour);
void grRenderVertexArray(const sVertexArrayTemplate<sVertexXYZDST2>& vertices, int primitive,
                         int primitiveCount, const sDrawState& state, CBaseTexture* texture,
                         CBaseTexture* texture2);

// ---- sprite drawing (a sprite's frame for a time: its animator's choice, else frame 0)

// Colours and specular colours are given per corner: top-left, top-right, bottom-right,
// bottom-left. A negative width or height mirrors the picture inside [x, x + |w|].
void grDrawSpriteRect(const sDrawState& state, int x, int y, int w, int h, CSprite* sprite, float sourceX,
                      float sourceY, float sourceWidth, float sourceHeight, uint32_t colour, int64_t frame);
void grDrawSpriteRectF(const sDrawState& state, float x, float y, float w, float h, CSprite* sprite,
                       float sourceX, float sourceY, float sourceWidth, float sourceHeight, uint32_t colour,
                       int64_t frame);
void grDrawSpriteRectDefault(int x, int y, int w, int h, CSprite* sprite, float sourceX, float sourceY,
                             float sourceWidth, float sourceHeight, int64_t frame);
void grDrawSpriteRectEx(const sDrawState& state, float x, float y, float w, float h, CSprite* sprite,
                        float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                        const uint32_t colours[4], const uint32_t speculars[4], int64_t frame);
// Corners top-left, top-right, bottom-right, bottom-left with their points in sprite pixels.
void grDrawSpriteQuad(const sDrawState& state, const sFloatPoint corners[4], CSprite* sprite,
                      const sFloatPoint texturePoints[4], const uint32_t colours[4],
                      const uint32_t speculars[4], int64_t frame);
// The largest meshes: the batcher's vertex buffer holds 2048 vertices.
constexpr int kMeshMaxIndexedTriangles = 682;
constexpr int kMeshMaxStripTriangles = 1024;
constexpr int kMeshMaxStripVertices = 2048;
// Positions and texture coordinates are (x, y) pairs; indices three per triangle or null (then
// the vertices form a triangle strip). Frame 0 of the sprite must be one tile. Meshes over the
// bounds, with indices outside the vertices or strips under 3 vertices draw nothing.
void grDrawSpriteMesh(const sDrawState& state, CSprite* sprite, int vertexCount, const float* positions,
                      const uint32_t* colours, const float* textureCoordinates, int triangleCount,
                      const uint16_t* indices);
// The second texture (that of the second sprite's first tile) spans (s0, t0) to
// (s0 + ds, t0 + dt) across the source rectangle.
void grDrawDualTextureRect(const sDrawState& state, int x, int y, int w, int h, CSprite* sprite,
                           float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                           CSprite* sprite2, float s0, float t0, float ds, float dt,
                           const uint32_t colours[4], const uint32_t speculars[4], int64_t frame);

// ---- debug

// The frame counter: counts frames against appGetTime and publishes the rate every 100 frames.
struct sFrameCounter {
    float lastTime = 0.0f;
    float accumulated = 0.0f;
    int frames = 0;
    float fps = 0.0f;
    float publishedSum = 0.0f;
    int published = 0;
    float average = 0.0f;
    bool show = false;
};
sFrameCounter& grGetFrameCounter();
void grUpdateFPS();
// The built-in font, made on first use.
class CBuiltInFont;
CBuiltInFont* grGetDebugFont();
// Text in the built-in font over a translucent black box (alignments as for grDrawText).
void grDrawDebugTextBox(const char* text, int x, int y, uint32_t colour, int horizontalAlign,
                        int verticalAlign);
void grDrawDebugTextBoxW(const char16_t* text, int x, int y, uint32_t colour, int horizontalAlign,
                         int verticalAlign);
void grDrawDebugText(int x, int y, const char* text, uint32_t colour);
void grDrawFPS();
void appDrawOverlay();
void grDBGOut();
