#pragma once

namespace platform {

// The horizontal dots per inch of the main display; 96 when video is not running or the
// display does not tell.
int ScreenDpi();

}  // namespace platform
