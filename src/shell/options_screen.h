#pragma once
// The modal options box: the sound and music sliders, the six on/off switches, the language
// button, Scores and Ok. Every switch and slider acts on the current profile and the sound
// categories at once; Ok applies the full-screen choice and saves, Esc and Enter only close.
#include "src/engine/window.h"

class Profile;

class OptionsScreen : public Engine::Window {
public:
    OptionsScreen();
    ~OptionsScreen() override;

    void OnKeyPressed(int key) override;

private:
    // Shows one button of a switch pair and hides the other, each with its children.
    void ShowSwitch(const char* shown, const char* hidden);
    void OnLanguageClicked();
    void OnOkClicked();

    // The display mode chosen here; applied at Ok.
    bool fullscreen_ = false;
    Profile* profile_ = nullptr;
};
