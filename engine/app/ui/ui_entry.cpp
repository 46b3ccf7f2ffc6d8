/*
 * Offers input to the registered windows and then to uiActiveWindow. uiForwardMessage picks the
 * entry point for a message, and the entry points share Dispatch, which walks the list and purges
 * it afterwards. Windows leave through uiUnregisterWindow, which their destructor calls, so a
 * window may be destroyed while it handles a message.
 */
#include "engine/app/ui/ui_entry.h"

#include <algorithm>

#include "engine/app/ui/ui_flags.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/platform/window/messages.h"

std::vector<UIWnd*>& uiWindowList() {
    static std::vector<UIWnd*> list;
    return list;
}

void uiUnregisterWindow(UIWnd* window) {
    std::vector<UIWnd*>& list = uiWindowList();
    auto entry = std::find(list.begin(), list.end(), window);
    // The slot is emptied rather than erased, because erasing during a dispatch would shift the
    // next window into a place already passed.
    if (entry != list.end()) *entry = nullptr;
}

void uiPurgeWindowList() {
    std::vector<UIWnd*>& list = uiWindowList();
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

namespace {

// Registered windows first (by index, since a call may unregister any of them), then the
// active window when none of them took the message.
template <class Call>
int Dispatch(Call call) {
    // The walk does not stop at a window that answers: answers of 5, 0 and 7 give 7, since zero
    // never overwrites.
    int result = 0;
    std::vector<UIWnd*>& list = uiWindowList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] != nullptr)
            if (int answer = call(list[i]); answer != 0) result = answer;
    uiPurgeWindowList();
    if (result != 0) return result;
    // Read only after the walk, as a handler may have destroyed the active window and so cleared
    // the pointer.
    return uiActiveWindow != nullptr ? call(uiActiveWindow) : 0;
}

}  // namespace

int uiOnKeyDown(uintptr_t key, intptr_t lParam) {
    return Dispatch([&](UIWnd* window) { return window->OnKeyDown(key, lParam); });
}

int uiOnKeyUp(uintptr_t key, intptr_t lParam) {
    return Dispatch([&](UIWnd* window) { return window->OnKeyUp(key, lParam); });
}

int uiOnChar(uintptr_t code, intptr_t lParam) {
    return Dispatch([&](UIWnd* window) { return window->OnChar(code, lParam); });
}

int uiOnMouseMove(uintptr_t wParam, intptr_t lParam) {
    // Set before the dispatch, so handlers of the very first move already see it.
    uiPointerMoved = true;
    return Dispatch([&](UIWnd* window) { return window->OnMouseMove(wParam, lParam); });
}

int uiOnMouseWheel(float notches, uintptr_t wParam, intptr_t lParam) {
    return Dispatch([&](UIWnd* window) { return window->OnMouseWheel(notches, wParam, lParam); });
}

int uiForwardMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_KEYDOWN:
            return uiOnKeyDown(wParam, lParam);
        case WM_KEYUP:
            return uiOnKeyUp(wParam, lParam);
        case WM_CHAR:
            return uiOnChar(wParam, lParam);
        case WM_MOUSEMOVE:
            return uiOnMouseMove(wParam, lParam);
        case WM_MOUSEWHEEL:
            // The signed cast keeps the direction: a high half of 0xFF88 is -120, which gives -1.0
            // notch.
            return uiOnMouseWheel(static_cast<int16_t>(wParam >> 16) / 120.0f, wParam, lParam);
        default:
            return 0;
    }
}
