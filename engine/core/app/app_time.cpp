// The engine's millisecond clock, on a 64-bit monotonic counter: it neither wraps nor jumps
// with the wall clock.
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/platform/system/clock.h"

namespace {

appMillisecondSource gSource = nullptr;

int64_t Now() {
    return gSource ? gSource() : platform::MonotonicMilliseconds();
}

void StartIfNeeded() {
    sAppState& state = appState();
    if (state.timerStarted) return;
    state.timeBase = state.deltaBase = Now();
    state.timerStarted = true;
}

}  // namespace

void appSetMillisecondSource(appMillisecondSource source) {
    gSource = source;
    appState().timerStarted = false;
}

void appTimerInit() {
    // The monotonic clock has millisecond resolution already; only the bases are taken.
    appState().timerStarted = false;
    StartIfNeeded();
}

void appTimerStart() {
    appTimerInit();
}

void appTimerDone() {}

float appGetTime() {
    StartIfNeeded();
    return static_cast<float>(Now() - appState().timeBase);
}

float appGetDeltaTime() {
    StartIfNeeded();
    const int64_t now = Now();
    const int64_t delta = now - appState().deltaBase;
    appState().deltaBase = now;
    return static_cast<float>(delta);
}
