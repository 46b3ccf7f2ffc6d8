#pragma once
// Turns SDL events into the window messages the engine's window procedure expects.
#include <SDL.h>

#include <deque>

#include "engine/platform/window/messages.h"

namespace platform {

// Appends the messages that one SDL event becomes (none, one, or several: a key press that
// types characters gives the key message and then one WM_CHAR per UTF-16 unit). Updates the
// layer's key and button state as it goes.
void TranslateEvent(const SDL_Event& event, std::deque<WindowMessage>& out);

}  // namespace platform
