#include "src/shell/game_context.h"

#include "engine/core/app/app.h"
#include "engine/media/font/text.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/sprite.h"
#include "engine/platform/window/messages.h"
#include "src/engine/prefab/actor_loader.h"

int VirtualScreenWidth = 1024;
int VirtualScreenHeight = 768;
bool FullscreenToggleRequested = false;
bool AppActive = false;

namespace {

// What the interim frame shows until the screens exist: a sample sprite and a line of text.
constexpr const char* kSampleSprite = "res/gfx/sample/coin";
constexpr const char* kSampleFont = "res/fonts/10_white";
constexpr const char* kSampleText = "Wayforge";
constexpr int kCoinFrames = 4;
constexpr int kCoinPeriod = 600;

CSprite* sampleSprite = nullptr;
CGraphFont* sampleFont = nullptr;

void LoadSamples() {
    sampleSprite = grLoadSprite(kSampleSprite);
    if (auto* coin = dynamic_cast<CBaseSprite*>(sampleSprite))
        coin->SetAnimation("Forward", kCoinPeriod, kCoinFrames);
    sampleFont = grLoadFont(kSampleFont);
}

void ReleaseSamples() {
    grReleaseFont(sampleFont);
    sampleFont = nullptr;
    grReleaseSprite(sampleSprite);
    sampleSprite = nullptr;
}

void DrawSamples() {
    const int centreX = VirtualScreenWidth / 2, centreY = VirtualScreenHeight / 2;
    if (auto* coin = dynamic_cast<CBaseSprite*>(sampleSprite)) {
        grDrawSpriteRectDefault(centreX - coin->frameWidth / 2, centreY - coin->frameHeight - 8,
                                coin->frameWidth, coin->frameHeight, sampleSprite, 0, 0, coin->frameWidth,
                                coin->frameHeight, static_cast<int64_t>(appGetTime()));
    }
    grDrawText(kTextDrawState, sampleFont, centreX, centreY + 8, 1.0f, 1.0f, kSampleText, 0xFFFFFFFF, 0, 0,
               -1);
}

void StartRenderer(int fullscreenWord) {
    UpdateVirtualScreenSize();
    grInit(VirtualScreenWidth, VirtualScreenHeight, 32, fullscreenWord, 1, nullptr);
}

}  // namespace

void UpdateVirtualScreenSize() {
    int width = 0, height = 0;
    grGetDesktopSize(width, height);
    VirtualScreenHeight = 768;
    VirtualScreenWidth = width >= 1366 ? 1366 : 1024;
}

bool GameContext::OnInit() {
    AppActive = appIsActive() != 0;
    StartRenderer(appIsFullscreen());
    LoadSamples();
    return true;
}

void GameContext::OnExit() {
    ReleaseSamples();
    Engine::Utils::ClearActorCache();
    grDone(false);
}

bool GameContext::OnFrame() {
    // No screen advances yet; the reading keeps the frame clock's base current for them.
    appGetDeltaTime();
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
    if (grBeginFrame()) {
        DrawSamples();
        grEndFrame(nullptr, nullptr);
    }
}

bool GameContext::OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kInputNotification && wParam == kNotifyMaximised && !(appIsFullscreen() & 1))
        FullscreenToggleRequested = true;
    if (message == WM_KEYDOWN && wParam == VK_RETURN && (lParam & KF_ALTDOWN_BIT))
        FullscreenToggleRequested = true;
    return false;
}

bool GameContext::OnMessage(int code, const void* first, const void* second) {
    return true;
}

bool GameContext::IsWeakDevice() {
    return false;
}
