// The frame counter and the statistics dump.
#include "engine/core/app/app.h"
#include "engine/core/log/log.h"
#include "engine/media/render/renderer.h"

sFrameCounter& grGetFrameCounter() {
    static sFrameCounter counter;
    return counter;
}

void grUpdateFPS() {
    sFrameCounter& c = grGetFrameCounter();
    const float now = appGetTime();
    if (c.lastTime > 0.0f) {
        ++c.frames;
        c.accumulated += now - c.lastTime;
    }
    c.lastTime = now;
    if (c.frames > 100 && c.accumulated > 0.0f) {
        c.fps = c.frames / c.accumulated * 1000.0f;
        c.publishedSum += c.fps;
        ++c.published;
        c.average = c.publishedSum / c.published;
        c.frames = 0;
        c.accumulated = 0.0f;
    }
}

// The read-out itself needs the built-in font; until fonts exist only the counter runs.
void grDrawFPS() {
    grUpdateFPS();
}

void appDrawOverlay() {
    grDrawFPS();
}

void grDBGOut() {
    gerrPrintf("\n---------------------- grDBGOut : START ----------------------\n");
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
