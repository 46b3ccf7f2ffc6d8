#pragma once
// The main menu's glows: three actors under a window's root layer that fade out at their own
// pace and then swing between transparent and opaque for as long as the window lives.

namespace Engine {
class Window;
}

namespace Engine::Utils {

// "Glow_0" over 2 s, "Glow_2" over 3 s, "Glow_1" over 4 s, then 3 s swings; a missing glow is
// fatal.
void PulseGlow(Window* window);

}  // namespace Engine::Utils
