/*
 * Turns window input into messages for the game context. Mouse positions go through
 * appMapInputPosition first; buttons then travel as key messages, with the button code in wParam
 * and the packed position in lParam. Typed characters must pass appIsCharAllowed, which reads
 * gAllowed, the one piece of state kept here. Without a game context a message is dropped.
 */
#include "engine/app/input.h"

#include <string>

#include "engine/core/app/game_context.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/convert.h"
#include "engine/media/render/renderer.h"
#include "engine/platform/window/messages.h"

namespace {

std::u16string gAllowed;  // empty: the default set

const std::u16string& DefaultCharset() {
    static const std::u16string set = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    return set;
}

}  // namespace

intptr_t appMapInputPosition(int x, int y) {
    sPoint logical;
    grScreenToLogic(logical, sPoint{x, y}, true);
    return platform::PackPoint(logical.x, logical.y);
}

void appRouteInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The engine's overlay window is never set in this program, so all input reaches the game.
    if (IQZEngineGameContext* context = appGetGameContext()) context->OnInput(message, wParam, lParam);
}

void appRouteTouch(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (IQZEngineGameContext* context = appGetGameContext()) context->OnInput(message, wParam, lParam);
}

void appInputKeyDown(int key, uint32_t keyData) {
    appRouteInput(WM_KEYDOWN, static_cast<uintptr_t>(key), keyData);
}
void appInputKeyUp(int key, uint32_t keyData) {
    appRouteInput(WM_KEYUP, static_cast<uintptr_t>(key), keyData);
}

// Only a result of 1 delivers the character; the caller gets 0 or -1 back and can tell a refused
// character from a control code.
int appInputChar(int character, uint32_t keyData) {
    const int allowed = appIsCharAllowed(character);
    if (allowed > 0) appRouteInput(WM_CHAR, static_cast<uintptr_t>(character), keyData);
    return allowed;
}

void appInputMouseDown(int button, int x, int y) {
    appRouteInput(WM_KEYDOWN, static_cast<uintptr_t>(button), appMapInputPosition(x, y));
}
void appInputMouseUp(int button, int x, int y) {
    appRouteInput(WM_KEYUP, static_cast<uintptr_t>(button), appMapInputPosition(x, y));
}
void appInputMouseMove(int keyState, int x, int y) {
    appRouteInput(WM_MOUSEMOVE, static_cast<uintptr_t>(keyState), appMapInputPosition(x, y));
}
void appInputMouseWheel(int delta, int x, int y) {
    // The cast keeps the shift within 32 bits: a delta of -120 becomes 0xFF880000, whose high half
    // reads back as a signed -120.
    const uintptr_t high = static_cast<uint32_t>(delta) << 16;
    appRouteInput(WM_MOUSEWHEEL, high, appMapInputPosition(x, y));
}

int appIsCharAllowed(int character) {
    if (character < 32) return -1;
    const std::u16string& set = gAllowed.empty() ? DefaultCharset() : gAllowed;
    // Only a leading star opens the filter to everything from 32 up; a star later in the set is an
    // ordinary allowed character.
    if (!set.empty() && set.front() == u'*') return 1;
    return set.find(static_cast<char16_t>(character)) != std::u16string::npos ? 1 : 0;
}

void appSetInputCharset(const char* utf8) {
    // Cleared before the null check, so null text restores the default set.
    gAllowed.clear();
    if (!utf8) return;
    char16_t* wide = nullptr;
    strToWide(&wide, utf8);
    if (wide) gAllowed = wide;
    memFree(wide);
}

void appSetInputCharsetW(const char16_t* text) {
    gAllowed = text ? text : u"";
}

void appSetKeyboardType(int keyboardType) {
    gAllowed.clear();
}
