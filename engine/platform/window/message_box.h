#pragma once
// Modal message boxes through SDL. With no display, or with WAYFORGE_HEADLESS=1, nothing is
// shown: the box goes to standard error and answers its first button at once, so nothing
// ever waits for a person who is not there.

namespace platform {

// True when boxes are answered without being shown.
bool MessageBoxesHeadless();

// Shows a box with the buttons of the message-box type (MB_OK ... MB_CANCELTRYCONTINUE in the
// low four bits, an MB_ICON value above them) and answers the button's ID (IDOK, IDYES, ...).
int ShowMessageBox(const char* caption, const char* text, unsigned type);

}  // namespace platform
