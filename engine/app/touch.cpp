// Touches simulated by the mouse or the digit keys, for testing touch input on a desktop.
#include <list>

#include "engine/app/input.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/platform/window/key_state.h"
#include "engine/platform/window/messages.h"

namespace {

// One touch in progress: identity tells which source it belongs to, number is what the game sees,
// and x and y are logical screen positions.
struct Touch {
    const void* identity;
    int number;
    int x;
    int y;
    bool primary;
};

// A list keeps its nodes in place, so the Touch pointer held by a begin or move stays valid if a
// handler adds another touch.
std::list<Touch> gTouches;
// Raised before use, so the first touch is number 1; ended touches do not give their numbers back.
int gTouchCounter = 0;

// Stable identities: the mouse, and each digit key.
const char kMouseIdentity = 0;
// Only the addresses serve as identities; the contents are not read.
const char kDigitIdentities[10] = {};

Touch* Find(const void* identity) {
    for (Touch& touch : gTouches)
        if (touch.identity == identity) return &touch;
    return nullptr;
}

}  // namespace

void appResetTouches() {
    gTouches.clear();
    gTouchCounter = 0;
}

void appInputTouchBegin(const void* identity, int x, int y) {
    const intptr_t position = appMapInputPosition(x, y);
    Touch* touch = Find(identity);
    if (!touch) {
        // A touch is primary when no other is in progress. If the primary ends while a second one
        // is held, the second is not promoted.
        gTouches.push_back(Touch{identity, ++gTouchCounter, 0, 0, gTouches.empty()});
        touch = &gTouches.back();
    }
    touch->x = platform::PointX(position);
    touch->y = platform::PointY(position);
    // The primary touch also acts as the left mouse button. The move comes before the press, so
    // the game learns the position first.
    if (touch->primary) {
        appRouteInput(WM_MOUSEMOVE, 0, position);
        appRouteInput(WM_KEYDOWN, VK_LBUTTON, position);
    }
    appRouteTouch(kInputTouchBegin, static_cast<uintptr_t>(touch->number), position);
}

void appInputTouchMove(const void* identity, int x, int y) {
    const intptr_t position = appMapInputPosition(x, y);
    Touch* touch = Find(identity);
    // Without a begin there is nothing to move, so plain mouse movement with no button held is
    // ignored.
    if (!touch) return;
    touch->x = platform::PointX(position);
    touch->y = platform::PointY(position);
    if (touch->primary) appRouteInput(WM_MOUSEMOVE, MK_LBUTTON, position);
    appRouteTouch(kInputTouchMove, static_cast<uintptr_t>(touch->number), position);
}

void appInputTouchEnd(const void* identity, int x, int y) {
    const intptr_t position = appMapInputPosition(x, y);
    Touch* touch = Find(identity);
    if (!touch) return;
    // Copied because the removal destroys the node, while its number and primary flag are still
    // needed for the messages below.
    const Touch ended = *touch;
    gTouches.remove_if([identity](const Touch& t) { return t.identity == identity; });
    if (ended.primary) appRouteInput(WM_KEYUP, VK_LBUTTON, position);
    appRouteTouch(kInputTouchEnd, static_cast<uintptr_t>(ended.number), position);
}

void appSimulateTouch(uint32_t windowMessage, int x, int y) {
    auto step = [&](const void* identity) {
        switch (windowMessage) {
            case WM_LBUTTONDOWN:
                appInputTouchBegin(identity, x, y);
                break;
            case WM_LBUTTONUP:
                appInputTouchEnd(identity, x, y);
                break;
            case WM_MOUSEMOVE:
                appInputTouchMove(identity, x, y);
                break;
            default:
                break;
        }
    };
    switch (appState().window.simulateMultitouch) {
        case 1:
            step(&kMouseIdentity);
            break;
        case 2:
            // '1' to '9', then '0'.
            for (int i = 0; i < 10; ++i) {
                const int key = i < 9 ? '1' + i : '0';
                // Each held key gets its own touch at the same point: pressing the mouse with 1
                // and 2 held begins two touches, and if none was in progress the one for 1 is
                // primary.
                if (platform::IsKeyDown(key)) step(&kDigitIdentities[i]);
            }
            break;
        default:
            break;
    }
}
