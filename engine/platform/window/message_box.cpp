/*
 * Shows a message box through SDL and answers the id of the chosen button. The low four bits of
 * the type choose the buttons and the next four the icon. When no box can be seen, or SDL fails to
 * show it, the text goes to stderr and the first button is the answer. While a box is open, a
 * BoxTermination watches for SIGTERM, which counts as closing the box.
 */
#include "engine/platform/window/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/window/box_termination.h"
#include "engine/platform/window/messages.h"
#include "engine/platform/window/sdl_window.h"

namespace platform {
namespace {

struct Button {
    int id;
    const char* text;
};

std::vector<Button> ButtonsOf(unsigned type) {
    switch (type & 0x0F) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "Yes"}, {IDNO, "No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
        case MB_CANCELTRYCONTINUE:
            return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"}};
        // Unlisted values land here too, so the list is never empty and ShowMessageBox may call
        // front on it.
        default:
            return {{IDOK, "OK"}};
    }
}

uint32_t IconFlagsOf(unsigned type) {
    switch (type & 0xF0) {
        case MB_ICONERROR:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONEXCLAMATION:
            return SDL_MESSAGEBOX_WARNING;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

bool HasDisplay() {
    // SDL names no current driver until video has started, so the driver asked for in the
    // environment is checked as well.
    if (IsScreenlessVideoDriver(SDL_GetCurrentVideoDriver())) return false;
    if (IsScreenlessVideoDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int AnswerUnattended(const char* caption, const char* text, const Button& first) {
    std::fprintf(stderr, "[message box] %s: %s -> %s\n", caption, text, first.text);
    return first.id;
}

}  // namespace

bool MessageBoxesHeadless() {
    const char* headless = std::getenv("WAYFORGE_HEADLESS");
    return (headless && std::strcmp(headless, "1") == 0) || !HasDisplay();
}

int ShowMessageBox(const char* caption, const char* text, unsigned type) {
    // Null texts become empty ones, as fprintf's %s needs a real string.
    caption = caption ? caption : "";
    text = text ? text : "";
    const std::vector<Button> buttons = ButtonsOf(type);
    if (MessageBoxesHeadless()) return AnswerUnattended(caption, text, buttons.front());

    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        uint32_t flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // Escape belongs to Cancel or to a lone button. A box with just Yes and No gives it to
        // neither.
        if (buttons[i].id == IDCANCEL || buttons.size() == 1)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(SDL_MessageBoxButtonData{flags, buttons[i].id, buttons[i].text});
    }
    const SDL_MessageBoxData box{IconFlagsOf(type) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 nullptr,
                                 caption,
                                 text,
                                 static_cast<int>(data.size()),
                                 data.data(),
                                 nullptr};
    int pressed = -1;
    // Must exist before the box is shown, since only children forked while it watches report their
    // ids.
    const BoxTermination termination;
    const bool shown = SDL_ShowMessageBox(&box, &pressed) == 0;
    // SIGTERM closes the box: the program then ends as the box's close leads, not by a signal.
    if (termination.Asked())
        pressed = -1;
    else if (!shown)
        return AnswerUnattended(caption, text, buttons.front());
    // Closing the box without a button counts as its escape button, as a system box does.
    if (pressed < 0) {
        // OK with Cancel gives IDCANCEL, a lone OK gives IDOK, and Yes with No gives 0, which is
        // no button's answer.
        for (const Button& button : buttons)
            if (button.id == IDCANCEL) return IDCANCEL;
        return buttons.size() == 1 ? buttons.front().id : 0;
    }
    return pressed;
}

}  // namespace platform
