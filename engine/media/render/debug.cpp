// The frame counter with its read-out, the debug text in the built-in font and the dump.
#include <cstdio>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/localisation/language.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/convert.h"
#include "engine/media/font/font_ng.h"
#include "engine/media/font/text.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/sprite.h"
#include "engine/media/texture/base_texture.h"
#include "engine/media/texture/texture_registry.h"
#include "engine/platform/system/native_path.h"

namespace {

// The top byte is the alpha that grMakeFillState tests, so this is an opaque magenta.
constexpr uint32_t kReadOutColour = 0xFFFF00FF;
// Black with alpha 0xB4, 180 of 255 or about 71 percent, which dims the picture behind the text
// without hiding it.
constexpr uint32_t kTextBoxColour = 0xB4000000;

}  // namespace

// The counter is built on the first call and handed out by reference, so updating and drawing work
// on the same one.
sFrameCounter& grGetFrameCounter() {
    static sFrameCounter counter;
    return counter;
}

CBuiltInFont* grGetDebugFont() {
    return CBuiltInFont::GetInstance();
}

// Measures the rate over windows of 101 intervals instead of frame by frame, so the read-out stays
// steady. Times are in milliseconds, hence the factor 1000: 101 frames in 1683 ms give about 60.0.
// The average is the plain mean of the published rates.
void grUpdateFPS() {
    sFrameCounter& c = grGetFrameCounter();
    const float now = appGetTime();
    // A lastTime of 0 means there is no earlier call to measure from, so the first call only
    // records its time.
    if (c.lastTime > 0.0f) {
        ++c.frames;
        c.accumulated += now - c.lastTime;
    }
    c.lastTime = now;
    // The second condition keeps the division below from meeting a zero time.
    if (c.frames > 100 && c.accumulated > 0.0f) {
        c.fps = c.frames / c.accumulated * 1000.0f;
        c.publishedSum += c.fps;
        ++c.published;
        c.average = c.publishedSum / c.published;
        c.frames = 0;
        c.accumulated = 0.0f;
    }
}

// A negative alignment puts the left or top edge at the given point, zero centres the text on it
// and a positive one ends the text there. With x = 100 and a text 80 wide, left becomes 100, 60 or
// 20.
void grDrawDebugTextBoxW(const char16_t* text, int x, int y, uint32_t colour, int horizontalAlign,
                         int verticalAlign) {
    CBuiltInFont* font = grGetDebugFont();
    const int width = static_cast<int>(font->GetTextWidthW(text, kTextWholeLimit));
    const int height = font->GetLineSpacing();
    const int left = horizontalAlign < 0 ? x : horizontalAlign == 0 ? x - width / 2 : x - width;
    const int top = verticalAlign < 0 ? y : verticalAlign == 0 ? y - height / 2 : y - height;
    // The box goes first so that the text lands on top of it, with a margin of 2 on each side. The
    // text call gets the original x and y because it is handed the alignments as well.
    grFillRect(left - 2, top - 2, left + width + 2, top + height + 2, kTextBoxColour);
    grDrawTextW(kTextDrawState, font, x, y, 1.0f, 1.0f, text, colour, 0, horizontalAlign, verticalAlign);
}

void grDrawDebugTextBox(const char* text, int x, int y, uint32_t colour, int horizontalAlign,
                        int verticalAlign) {
    char16_t* wide = nullptr;
    if (text == nullptr || !strToWide(&wide, text) || wide == nullptr) return;
    grDrawDebugTextBoxW(wide, x, y, colour, horizontalAlign, verticalAlign);
    // The converted string belongs to this function, so it is released once the box and text are
    // drawn.
    memFree(wide);
}

void grDrawDebugText(int x, int y, const char* text, uint32_t colour) {
    if (text == nullptr || *text == 0) return;
    grDrawText(kTextDrawState, grGetDebugFont(), x, y, 1.0f, 1.0f, text, colour, 0, -1, -1);
}

void grDrawFPS() {
    // The counter advances even while the read-out is hidden, so the rate is current as soon as it
    // is shown.
    grUpdateFPS();
    const sFrameCounter& c = grGetFrameCounter();
    // Until the first window is full the rate is still 0 and nothing is drawn.
    if (c.fps <= 0.0f || !c.show) return;
    char line[64];
    std::snprintf(line, sizeof line, "FPS=%.1f", c.fps);
    grDrawDebugTextBox(line, 10, 10, kReadOutColour, -1, -1);
    grDrawDebugTextBox(appGetLanguage(), 100, 10, kReadOutColour, -1, -1);
    // The scale appears only above 1, rounded to a whole number: 2.0 prints as @2x.
    if (grGetContentScale() > 1.0f) {
        std::snprintf(line, sizeof line, "@%.0fx", grGetContentScale());
        grDrawDebugTextBox(line, 140, 10, kReadOutColour, -1, -1);
    }
}

void appDrawOverlay() {
    grDrawFPS();
}

void grDBGOut() {
    gerrPrintf("\n---------------------- grDBGOut : START ----------------------\n");
    int number = 0;
    for (CSprite* sprite : grGetSprites()) {
        // Loading comes first so that the sizes and frame count printed are those of the loaded
        // sprite.
        sprite->EnsureLoaded();
        // A sprite that is not a CBaseSprite is still listed, with zeros for its size and frame
        // count.
        const auto* base = dynamic_cast<CBaseSprite*>(sprite);
        gerrPrintf("Sprite[%d]: %dx%dx%d   %s\n", number++, base ? base->frameWidth : 0,
                   base ? base->frameHeight : 0, base ? static_cast<int>(base->frames.size()) : 0,
                   platform::NativePath(sprite->GetName() ? sprite->GetName() : "").c_str());
    }
    number = 0;
    for (CBaseTexture* texture : grGetRegisteredTextures()) {
        char fileName[32];
        // Picking the digits one by one keeps leading zeros: texture 42 is dumped to 042.png.
        std::snprintf(fileName, sizeof fileName, "%d%d%d.png", number / 100 % 10, number / 10 % 10,
                      number % 10);
        const int bytes = texture->GetFormat().bytesPerPixel;
        if (texture->GetFormat().format == 0)
            gerrPrintf("TextureLib[%d]: %dx%d UNK\n", number, texture->GetWidth(), texture->GetHeight());
        else
            gerrPrintf("TextureLib[%d]: %dx%d BPP=%d\n", number, texture->GetWidth(), texture->GetHeight(),
                       bytes);
        texture->Dump(fileName);
        ++number;
    }
    const sGrStats& stats = grGetStats();
    gerrPrintf("STATISTICS:");
    gerrPrintf("SetMaterial = %d", stats.stateApplications);
    gerrPrintf("SetTexture = %d", stats.textureChanges);
    gerrPrintf("SetRenderState = %d", stats.renderStateChanges);
    gerrPrintf("SetTextureStageState = %d", stats.stageStateChanges);
    gerrPrintf("SetVertexShader = %d", stats.vertexFormatChanges);
    gerrPrintf("DrawPrimitive = %d", stats.drawCalls);
    gerrPrintf("NumberPolygon = %d", stats.primitives);
    gerrPrintf("NumberVertex = %d", stats.vertices);
    gerrPrintf("---------------------- grDBGOut : FINISH ----------------------\n");
}
