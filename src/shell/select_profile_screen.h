#pragma once
// The modal box in which the player manages the profiles: up to twelve slots in list order,
// the current one selected; a click on another slot makes it current, New, Edit and Delete
// create, rename and remove profiles through their boxes, Ok saves the list and closes. While
// no profile exists, Ok, Edit and Delete are hidden and the first-profile box comes back until
// a name is taken.
#include <functional>
#include <string>

#include "src/engine/window.h"
#include "src/shell/game_mode.h"

namespace Engine {
class TextActor;
}

class SelectProfileScreen : public Engine::Window {
public:
    // onChanged runs when the box is closed with Ok.
    explicit SelectProfileScreen(std::function<void()> onChanged);
    ~SelectProfileScreen() override;

    // The translated texts, every update; and the first-profile box while no profile exists.
    void OnUpdate(float dt) override;

    void OnSlotClicked(int slot);
    void OnNewClicked(Engine::Button* newButton);
    void OnEditClicked();
    void OnDeleteClicked();
    void OnOkClicked(const std::function<void()>& onChanged);

    void OnNewProfileDone(const std::string& name, Game::EGameMode mode, bool confirmed);
    void OnRenameDone(bool confirmed, const std::string& name);
    void OnDeleteConfirmed(bool wasOnlyProfile);
    void OnReplacementProfileDone(const std::string& name, Game::EGameMode mode, bool confirmed);

private:
    // The number button hidden and the "s_" button shown, or the opposite.
    void ShowSlot(int slot, bool selected);
    // Both buttons of every slot carry its profile's name; slots without a profile are hidden.
    void ShowNames();
    // "FULL" in place of New while every slot is taken.
    void ShowNewOrFull();
    // Ok, Edit and Delete act on the current profile: hidden while there is none.
    void ShowProfileButtons();
    // Adds, selects and saves the profile of a name the player confirmed; a taken name opens
    // the wrong-name box instead.
    void CreateProfile(const std::string& name, Game::EGameMode mode);

    Engine::Button* newButton_ = nullptr;
    Engine::Button* editButton_ = nullptr;
    Engine::Button* deleteButton_ = nullptr;
    Engine::Button* okButton_ = nullptr;
    Engine::TextActor* titleLabel_ = nullptr;
};
