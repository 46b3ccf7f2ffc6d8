/*
 * Keeps one down flag per virtual key, for codes 1 to 255. A change to a sided modifier sets that
 * side's flag and derives the generic one from both sides, so releasing left shift while right
 * shift is held leaves VK_SHIFT down.
 */
#include "engine/platform/window/key_state.h"

#include <array>

#include "engine/platform/window/messages.h"

namespace platform {
namespace {

std::array<bool, 256> gDown{};

// 0 is refused because it stands for no key.
bool InRange(int key) {
    return key > 0 && key < static_cast<int>(gDown.size());
}

void UpdateGeneric(int generic, int left, int right) {
    gDown[generic] = gDown[left] || gDown[right];
}

}  // namespace

bool IsKeyDown(int virtualKey) {
    return InRange(virtualKey) && gDown[virtualKey];
}

void SetKeyDown(int virtualKey, int sideKey, bool down) {
    if (InRange(sideKey)) {
        gDown[sideKey] = down;
        UpdateGeneric(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
        UpdateGeneric(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
        UpdateGeneric(VK_MENU, VK_LMENU, VK_RMENU);
        return;
    }
    if (InRange(virtualKey)) gDown[virtualKey] = down;
}

void ResetKeyState() {
    gDown.fill(false);
}

}  // namespace platform
