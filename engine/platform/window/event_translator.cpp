/*
 * Picks a translation by the SDL event's type and appends the resulting messages to the caller's
 * queue; events without a counterpart append nothing. Key and button events first update the
 * shared key state, and the messages are then built from that state. Events must therefore be
 * translated in the order they came: typed text reuses the key data of the last press, and mouse
 * messages report the buttons and modifiers recorded so far.
 */
#include "engine/platform/window/event_translator.h"

#include "engine/platform/window/key_codes.h"
#include "engine/platform/window/key_state.h"
#include "engine/platform/window/sdl_window.h"

namespace platform {
namespace {

// Key data of the last key press: characters typed by it carry the same data.
uint32_t gLastKeyDownData = 1;

void Push(std::deque<WindowMessage>& out, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    out.push_back(WindowMessage{message, wParam, lParam});
}

// The 0 for other keys makes SetKeyDown record the key under its plain virtual-key code.
int SideKeyOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT:
            return VK_LSHIFT;
        case SDL_SCANCODE_RSHIFT:
            return VK_RSHIFT;
        case SDL_SCANCODE_LCTRL:
            return VK_LCONTROL;
        case SDL_SCANCODE_RCTRL:
            return VK_RCONTROL;
        case SDL_SCANCODE_LALT:
            return VK_LMENU;
        case SDL_SCANCODE_RALT:
            return VK_RMENU;
        default:
            return 0;
    }
}

// The character a key types that SDL does not report as text.
int ControlCharacterOf(int virtualKey) {
    switch (virtualKey) {
        case VK_BACK:
            return 8;
        case VK_TAB:
            return 9;
        case VK_RETURN:
            return 13;
        case VK_ESCAPE:
            return 27;
        default:
            return 0;
    }
}

// Records the key's new state and packs the key data that goes into lParam. A first press of a
// plain key with scan code 0x1E and no Alt gives 0x001E0001: repeat count 1 in the low bits and
// the scan code from bit 16.
void TranslateKeyEvent(const SDL_KeyboardEvent& event, std::deque<WindowMessage>& out) {
    const KeyCode key = TranslateKey(event.keysym.scancode, event.keysym.sym);
    if (key.virtualKey == 0) return;
    const bool down = event.type == SDL_KEYDOWN;
    // Must be read before SetKeyDown overwrites it; a press of a key that was already down counts
    // as a repeat.
    const bool wasDown = IsKeyDown(key.virtualKey);
    SetKeyDown(key.virtualKey, SideKeyOf(event.keysym.scancode), down);
    // Read after the change, so pressing Alt already counts as held, while releasing it does not
    // unless the other Alt key is still down.
    const bool alt = IsKeyDown(VK_MENU);

    uint32_t data = 1;  // repeat count
    data |= static_cast<uint32_t>(key.scanCode & 0xFF) << 16;
    if (key.extended) data |= KF_EXTENDED_BIT;
    if (alt) data |= KF_ALTDOWN_BIT;
    // The bit says that the key was down before this event, so a release carries it too.
    if (!down || wasDown || event.repeat) data |= KF_REPEAT_BIT;
    if (!down) data |= KF_UP_BIT;

    // While Alt is held (and for Alt itself) the keys arrive as the "system" variants.
    const bool system = alt || key.virtualKey == VK_MENU;
    if (down) {
        // Kept for the text event that may follow this press, since SDL's text event has no key
        // data of its own.
        gLastKeyDownData = data;
        Push(out, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<uintptr_t>(key.virtualKey), data);
        // The character follows its key message directly: Return gives WM_KEYDOWN and then WM_CHAR
        // with 13. With Alt held, no character is sent.
        if (const int character = ControlCharacterOf(key.virtualKey); character && !system)
            Push(out, WM_CHAR, static_cast<uintptr_t>(character), data);
    } else {
        Push(out, system ? WM_SYSKEYUP : WM_KEYUP, static_cast<uintptr_t>(key.virtualKey), data);
    }
}

// Converts the text to UTF-16 and sends one WM_CHAR per unit, so a character above U+FFFF arrives
// as two messages, its high and then its low surrogate.
void TranslateText(const SDL_TextInputEvent& event, std::deque<WindowMessage>& out) {
    const size_t bytes = SDL_strlen(event.text);
    if (bytes == 0) return;
    // The extra byte takes in the closing zero, which becomes the zero unit that ends the loop
    // below.
    char* converted = SDL_iconv_string("UTF-16LE", "UTF-8", event.text, bytes + 1);
    if (!converted) return;
    const auto* units = reinterpret_cast<const unsigned char*>(converted);
    for (size_t i = 0;; i += 2) {
        // Each unit is joined from its low and high byte, so the bytes 0xE9 0x00 give 0x00E9
        // whatever the machine's own byte order.
        const uint16_t unit = static_cast<uint16_t>(units[i] | (units[i + 1] << 8));
        if (unit == 0) break;
        Push(out, WM_CHAR, unit, gLastKeyDownData);
    }
    SDL_free(converted);
}

// Builds the button and modifier mask of a mouse message. The generic shift and control entries
// are enough here, as they cover the left and the right key.
uintptr_t MouseKeyState() {
    uintptr_t state = 0;
    if (IsKeyDown(VK_LBUTTON)) state |= MK_LBUTTON;
    if (IsKeyDown(VK_RBUTTON)) state |= MK_RBUTTON;
    if (IsKeyDown(VK_SHIFT)) state |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL)) state |= MK_CONTROL;
    if (IsKeyDown(VK_MBUTTON)) state |= MK_MBUTTON;
    if (IsKeyDown(VK_XBUTTON1)) state |= MK_XBUTTON1;
    if (IsKeyDown(VK_XBUTTON2)) state |= MK_XBUTTON2;
    return state;
}

void TranslateButton(const SDL_MouseButtonEvent& event, std::deque<WindowMessage>& out) {
    struct ButtonRow {
        uint8_t button;
        int virtualKey;
        uint32_t downMessage;  // up is +1, double click +2
    };
    static constexpr ButtonRow kButtons[] = {
        {SDL_BUTTON_LEFT, VK_LBUTTON, WM_LBUTTONDOWN},
        {SDL_BUTTON_RIGHT, VK_RBUTTON, WM_RBUTTONDOWN},
        {SDL_BUTTON_MIDDLE, VK_MBUTTON, WM_MBUTTONDOWN},
        {SDL_BUTTON_X1, VK_XBUTTON1, 0},
        {SDL_BUTTON_X2, VK_XBUTTON2, 0},
    };
    for (const ButtonRow& row : kButtons) {
        if (row.button != event.button) continue;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The state changes before MouseKeyState is read, so a press has its own button in the
        // mask and a release does not.
        SetKeyDown(row.virtualKey, 0, down);
        if (row.downMessage == 0) return;  // the engine reads no messages of the side buttons
        // Every second click of a series is the double click; the third starts a new pair.
        const bool doubleClick = down && event.clicks >= 2 && event.clicks % 2 == 0;
        // Clicks 1, 2, 3 and 4 of a series give down, double click, down and double click, each
        // followed by the up message when the button is released.
        const uint32_t message = row.downMessage + (down ? (doubleClick ? 2 : 0) : 1);
        Push(out, message, MouseKeyState(), PackPoint(event.x, event.y));
        return;
    }
}

void TranslateWheel(const SDL_MouseWheelEvent& event, std::deque<WindowMessage>& out) {
    int notches = event.y;
    // SDL reports a flipped wheel with the opposite sign, so negating it brings back the usual
    // direction.
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == 0) return;
    // The wheel message carries the pointer in screen coordinates.
    int x = event.mouseX, y = event.mouseY;
    ClientToScreen(MainWindow(), x, y);
    // The casts keep a negative distance as its 16-bit pattern. With a WHEEL_DELTA of 120, one
    // notch down is -120, or 0xFF88, which then goes above the 16 bits of the key mask.
    const uint32_t delta = static_cast<uint16_t>(static_cast<int16_t>(notches * WHEEL_DELTA));
    Push(out, WM_MOUSEWHEEL, (static_cast<uintptr_t>(delta) << 16) | MouseKeyState(), PackPoint(x, y));
}

// Reads the window's present size, or gives 0 by 0 when there is no window.
intptr_t PackSize(SDL_Window* window) {
    int width = 0, height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    return PackPoint(width, height);
}

void TranslateWindowEvent(const SDL_WindowEvent& event, std::deque<WindowMessage>& out) {
    // This is null when SDL no longer knows the id, so the cases below that use the window allow
    // for that.
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetInputFocus(true);
            Push(out, WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetInputFocus(false);
            Push(out, WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Push(out, WM_SIZE, SIZE_MINIMIZED, PackSize(window));
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            Push(out, WM_SIZE, SIZE_MAXIMIZED, PackSize(window));
            break;
        case SDL_WINDOWEVENT_RESTORED:
            Push(out, WM_SIZE, SIZE_RESTORED, PackSize(window));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // A maximise or minimise also reports the size; only plain resizes are "restored".
            const uint32_t flags = window ? SDL_GetWindowFlags(window) : 0;
            if (!(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
                Push(out, WM_SIZE, SIZE_RESTORED, PackPoint(event.data1, event.data2));
            break;
        }
        // The new place travels in the message's position member, while wParam and lParam stay 0.
        // The event brings only x and y, so the size is asked of the window.
        case SDL_WINDOWEVENT_MOVED: {
            WindowMessage message{WM_WINDOWPOSCHANGED, 0, 0};
            message.position.x = event.data1;
            message.position.y = event.data2;
            if (window) SDL_GetWindowSize(window, &message.position.width, &message.position.height);
            out.push_back(message);
            break;
        }
        case SDL_WINDOWEVENT_ENTER:
            Push(out, WM_NCHITTEST, 0, 0);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            Push(out, WM_NCMOUSEMOVE, 0, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Push(out, WM_PAINT, 0, 0);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Push(out, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

}  // namespace

void TranslateEvent(const SDL_Event& event, std::deque<WindowMessage>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKeyEvent(event.key, out);
            break;
        case SDL_TEXTINPUT:
            TranslateText(event.text, out);
            break;
        case SDL_MOUSEMOTION:
            Push(out, WM_MOUSEMOVE, MouseKeyState(), PackPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(event.button, out);
            break;
        case SDL_MOUSEWHEEL:
            TranslateWheel(event.wheel, out);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, out);
            break;
        case SDL_DISPLAYEVENT:
            Push(out, WM_DISPLAYCHANGE, 0, 0);
            break;
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED:
            Push(out, WM_DEVICECHANGE, 0, 0);
            break;
        // The window manager's close, SIGINT and SIGTERM: close the window the normal way.
        case SDL_QUIT:
            // Without a main window nothing could handle WM_CLOSE, so WM_QUIT goes out directly.
            Push(out, MainWindow() ? WM_CLOSE : WM_QUIT, 0, 0);
            break;
        default:
            // The type comes from a call and so cannot be a case label. The test against 0 keeps
            // an unset type from matching. The event's code carries the message, data1 the wParam
            // and data2 the lParam.
            if (event.type == PostedMessageEventType() && PostedMessageEventType() != 0)
                Push(out, static_cast<uint32_t>(event.user.code),
                     reinterpret_cast<uintptr_t>(event.user.data1),
                     reinterpret_cast<intptr_t>(event.user.data2));
            break;
    }
}

}  // namespace platform
