// Both message-box calls map the button pressed to their callback values; unattended boxes
// answer their first button at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/app/app.h"
#include "engine/platform/window/messages.h"

namespace {

// Record has no other way to hand back its result: the callback is a plain function, so it fills
// this global, which a test must clear before counting.
std::vector<int> gAnswers;
void Record(int result) {
    gAnswers.push_back(result);
}

TEST(MessageBoxResults, ShowMessageBoxMapsByType) {
    struct Case {
        unsigned type;
        int button;
        int result;
    };
    // A result is the button's zero-based place in its box, so IDNO gives 1 in MB_YESNOCANCEL, and
    // -1 stands for a button the box does not have. Type 7 matches no box and gives -1 too. The
    // last case adds icon bits, which must be masked off before the type is looked up.
    const Case cases[] = {
        {MB_OK, IDOK, 0},
        {MB_OK, IDCANCEL, -1},
        {MB_OKCANCEL, IDOK, 0},
        {MB_OKCANCEL, IDCANCEL, 1},
        {MB_ABORTRETRYIGNORE, IDABORT, 0},
        {MB_ABORTRETRYIGNORE, IDRETRY, 1},
        {MB_ABORTRETRYIGNORE, IDIGNORE, 2},
        {MB_ABORTRETRYIGNORE, IDOK, -1},
        {MB_YESNOCANCEL, IDYES, 0},
        {MB_YESNOCANCEL, IDNO, 1},
        {MB_YESNOCANCEL, IDCANCEL, 2},
        {MB_YESNO, IDYES, 0},
        {MB_YESNO, IDNO, 1},
        {MB_YESNO, IDCANCEL, -1},
        {MB_RETRYCANCEL, IDRETRY, 0},
        {MB_RETRYCANCEL, IDCANCEL, 1},
        {MB_CANCELTRYCONTINUE, IDCANCEL, 0},
        {MB_CANCELTRYCONTINUE, IDTRYAGAIN, 1},
        {MB_CANCELTRYCONTINUE, IDCONTINUE, 2},
        {7, IDOK, -1},
        {MB_YESNO | MB_ICONERROR, IDNO, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(appMapMessageBoxResult(c.type, c.button), c.result)
            << "type " << c.type << " button " << c.button;
}

TEST(MessageBoxResults, UnattendedBoxesAnswerTheFirstButton) {
    gAnswers.clear();
    appShowMessageBox("Retry?", "Caption", MB_RETRYCANCEL, Record);  // Retry: 0
    appShowMessageBox("Text", "Caption", MB_CANCELTRYCONTINUE, Record);
    // Without a second label there is nothing to choose between, so this path gives -1 where the
    // table above maps IDOK to 0.
    appMessageBox("Caption", "Text", "Continue", nullptr, Record);  // an OK box answers -1
    appMessageBox("Caption", "Text", "Yes", "No", Record);
    appMessageBoxEx("Caption", "Text", "Yes", "No", "Cancel", Record);
    EXPECT_EQ(gAnswers, (std::vector<int>{0, 0, -1, 0, 0}));
}

}  // namespace
