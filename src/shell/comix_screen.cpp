#include "src/shell/comix_screen.h"

#include "src/shell/level_loading_screen.h"
#include "src/shell/profile.h"

void ComixScreen::OnDismiss() {
    Profile* profile = GetCurrentProfile();
    profile->firstComixSeen[static_cast<int>(profile->mode)] = true;
    // The opening comic leads into the same first level in every mode.
    CloseWith(
        [] { Engine::Window::SetScreen(new LevelLoadingScreen("res/json/Levels/level1_01.json"), false); });
}
