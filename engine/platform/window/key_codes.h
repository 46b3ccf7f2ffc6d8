#pragma once
// The virtual-key code, scan code and extended flag of an SDL key.

namespace platform {

struct KeyCode {
    int virtualKey = 0;  // 0: a key the engine has no code for
    int scanCode = 0;    // PC keyboard scan code (bits 16-23 of the key data)
    bool extended = false;
};

// sdlScancode and sdlKeycode are SDL_Scancode and SDL_Keycode values. Letters and digits follow
// the keyboard layout (the key code); every other key follows its position (the scan code).
KeyCode TranslateKey(int sdlScancode, int sdlKeycode);

}  // namespace platform
