#pragma once
// The application state below the media layer: what the renderer, the sound layer and the
// services read of the application (the engine version check, the window and its state, the
// base folder, the millisecond clock and the message boxes). The life cycle that starts those
// layers lives above them, in engine/app/life_cycle.h.
#include <cstddef>
#include <cstdint>

#include "engine/platform/window/window.h"

class IQZEngineGameContext;

// The engine's version: major 2 (bits 16 and up), minor 3 (bits 8-15), build 4 (bits 0-7).
constexpr int QZENGINE_VERSION = 0x20304;

// The game hands over its application object and the version it was built against.
void appQZEngineInit(int version, IQZEngineGameContext* context);
bool appCheckEngineVersion(int version);
void appCheckEngineInit();

// The application state.
platform::WindowHandle appGetWindow();
int appIsActive();
int appIsFullscreen();
int appHasVideoFlag(int mask);
// The renderer stores the mode it started in (bit 0 full screen).
void appSetVideoFlags(int flags);
void appGetDesktopSize(int& width, int& height);
void appGetInterfaceScale(float& x, float& y);
int appGetSpriteQuality();
void appSetShowFPS(bool show);
bool appGetShowFPS();
// IQZEngineGameContext::OnInput(message, subCode, value) at once.
void appNotify(uint32_t message, uintptr_t subCode, intptr_t value);

// The program's base folder ("." in this program).
void appSetBasePath(const char* path);
const char* appGetBasePath();
// Copies the base folder into the buffer, cut to fit and always terminated.
void appGetBasePathCopy(char* buffer, size_t size);

// Milliseconds since appTimerInit (64-bit monotonic, so it never wraps).
float appGetTime();
// Milliseconds since the previous call (or since appTimerInit).
float appGetDeltaTime();
void appTimerInit();
void appTimerStart();
void appTimerDone();
// The millisecond source of the clock; tests inject their own. Null restores the monotonic clock.
using appMillisecondSource = int64_t (*)();
void appSetMillisecondSource(appMillisecondSource source);

// Receives the answer of a box (see each call).
using appMessageBoxCallback = void (*)(int result);
// A box whose type the given names choose: three names Yes/No/Cancel, two Yes/No, else OK.
// The callback receives 0 for Yes, 1 for No, 2 for Cancel, -1 for anything else (also OK).
void appMessageBox(const char* caption, const char* text, const char* first, const char* second = nullptr,
                   appMessageBoxCallback callback = nullptr);
void appMessageBoxEx(const char* caption, const char* text, const char* first, const char* second,
                     const char* third, appMessageBoxCallback callback);
// A box of a message-box type (MB_OK ...); the callback receives the answer mapped by type.
void appShowMessageBox(const char* text, const char* caption, unsigned type,
                       appMessageBoxCallback callback = nullptr);
// The callback value of a button ID for a box type: the position of the button in the type's set.
int appMapMessageBoxResult(unsigned type, int buttonId);
