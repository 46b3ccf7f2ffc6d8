// The engine's two message-box calls over the window layer's boxes.
#include "engine/platform/window/message_box.h"

#include "engine/core/app/app.h"
#include "engine/core/log/log.h"
#include "engine/platform/window/messages.h"

namespace {

// Null strings become empty because both go through %s and on to the window layer. The answer is
// the window layer's button id.
int ShowBox(const char* caption, const char* text, unsigned type) {
    caption = caption ? caption : "";
    text = text ? text : "";
    if (platform::MessageBoxesHeadless()) logPrintfLevel(4, "Message box \"%s\": %s", caption, text);
    return platform::ShowMessageBox(caption, text, type);
}

}  // namespace

// Turns a button id into its place in the box, counted from 0. The low four bits of type pick the
// row, so icon flags don't matter: MB_YESNOCANCEL is 3, and IDNO there gives 1. A button the row
// lacks gives -1.
int appMapMessageBoxResult(unsigned type, int buttonId) {
    static constexpr int kNone = 0;
    static constexpr int kSets[7][3] = {
        {IDOK, kNone, kNone},
        {IDOK, IDCANCEL, kNone},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, kNone},
        {IDRETRY, IDCANCEL, kNone},
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    };
    const unsigned kind = type & 0x0F;
    // kNone pads the short rows, so a zero id must stop here; with MB_OK it would otherwise match
    // position 1.
    if (kind >= 7 || buttonId == kNone) return -1;
    for (int position = 0; position < 3; ++position)
        if (kSets[kind][position] == buttonId) return position;
    return -1;
}

void appShowMessageBox(const char* text, const char* caption, unsigned type, appMessageBoxCallback callback) {
    const int button = ShowBox(caption, text, type);
    if (callback) callback(appMapMessageBoxResult(type, button));
}

void appMessageBox(const char* caption, const char* text, const char* first, const char* second,
                   appMessageBoxCallback callback) {
    appMessageBoxEx(caption, text, first, second, nullptr, callback);
}

void appMessageBoxEx(const char* caption, const char* text, const char* first, const char* second,
                     const char* third, appMessageBoxCallback callback) {
    // The names only choose the type; the buttons carry the system's own texts.
    unsigned type = MB_OK;
    // A third text counts only together with the first two; any other mix without both first and
    // second leaves MB_OK.
    if (first && second && third)
        type = MB_YESNOCANCEL;
    else if (first && second)
        type = MB_YESNO;
    const int button = ShowBox(caption, text, type);
    if (!callback) return;
    switch (button) {
        case IDYES:
            callback(0);
            break;
        case IDNO:
            callback(1);
            break;
        case IDCANCEL:
            callback(2);
            break;
        // IDOK lands here too, so a one-button box answers -1.
        default:
            callback(-1);
            break;
    }
}
