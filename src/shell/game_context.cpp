#include "shell/game_context.h"

#include "engine/core/app/app.h"
#include "engine/media/render/renderer.h"

int VirtualScreenWidth = 1024;
int VirtualScreenHeight = 768;
bool FullscreenToggleRequested = false;
bool AppActive = false;

namespace {

constexpr float kMaxFrameMilliseconds = 300.0f;
constexpr uint32_t kKeyDown = 256;
constexpr uintptr_t kNotificationMaximised = 6;
constexpr uintptr_t kKeyEnter = 13;
constexpr intptr_t kAltBit = 1 << 29;

void StartRenderer(int fullscreenWord) {
    UpdateVirtualScreenSize();
    grInit(VirtualScreenWidth, VirtualScreenHeight, 32, fullscreenWord, 1, nullptr);
}

}  // namespace

void UpdateVirtualScreenSize() {
    int width = 0, height = 0;
    appGetDesktopSize(width, height);
    VirtualScreenHeight = 768;
    VirtualScreenWidth = width >= 1366 ? 1366 : 1024;
}

bool GameContext::OnInit() {
    AppActive = appIsActive() != 0;
    StartRenderer(appIsFullscreen());
    return true;
}

void GameContext::OnExit() {
    grDone(false);
}

bool GameContext::OnFrame() {
    float elapsed = appGetDeltaTime();
    if (elapsed > kMaxFrameMilliseconds) elapsed = kMaxFrameMilliseconds;
    AppActive = appIsActive() != 0;
    RenderFrame();
    return false;
}

void GameContext::RenderFrame() {
    if (FullscreenToggleRequested) {
        StartRenderer(appIsFullscreen() ^ 1);
        FullscreenToggleRequested = false;
        return;
    }
    if (grBeginFrame()) grEndFrame(nullptr, nullptr);
}

bool GameContext::OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == 0 && wParam == kNotificationMaximised && !(appIsFullscreen() & 1))
        FullscreenToggleRequested = true;
    if (message == kKeyDown && wParam == kKeyEnter && (lParam & kAltBit)) FullscreenToggleRequested = true;
    return false;
}

bool GameContext::OnMessage(int code, const void* first, const void* second) {
    return true;
}

bool GameContext::IsWeakDevice() {
    return false;
}
