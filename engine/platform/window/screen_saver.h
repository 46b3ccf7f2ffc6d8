#pragma once
// The desktop's screen saver: allowed unless the engine asks to keep the display on.

namespace platform {

// True keeps the screen saver and display sleep away; false allows them again.
void InhibitScreenSaver(bool inhibit);
bool ScreenSaverInhibited();

}  // namespace platform
