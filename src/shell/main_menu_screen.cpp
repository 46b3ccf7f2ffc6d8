/*
 * Builds the menu from its layout, ties the buttons to child windows, and on each update refreshes
 * the texts and moves the background. The constructor must load the layout first, since it and
 * OnUpdate work on buttons found there. While ProfileManager::names is empty the first-profile box
 * is opened; its answer goes to CreateProfile, and a refusal leads through the wrong-name box back
 * to OnUpdate, which asks again. Start runs a fade, then CloseWith, then StartGame, which picks
 * the next screen.
 */
#include "src/shell/main_menu_screen.h"

#include "engine/media/sound/music.h"
#include "src/engine/animation/animate.h"
#include "src/engine/animation/pulse_glow.h"
#include "src/engine/button.h"
#include "src/engine/localize.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/format.h"
#include "src/engine/utils/looping_sound.h"
#include "src/grid/grid.h"
#include "src/grid/template_path.h"
#include "src/shell/comix_screen.h"
#include "src/shell/confirm_exit_screen.h"
#include "src/shell/cursors.h"
#include "src/shell/map_screen.h"
#include "src/shell/new_profile_screen.h"
#include "src/shell/options_screen.h"
#include "src/shell/profile.h"
#include "src/shell/profile_changes.h"
#include "src/shell/profile_manager.h"
#include "src/shell/select_mode_screen.h"
#include "src/shell/select_profile_screen.h"
#include "src/shell/tutorial_manager.h"
#include "src/shell/wrong_name_screen.h"

float MenuBackgroundOffset = 0.5f;

namespace {

constexpr const char* kLayout = "res/json/interface/main-menu.json";
constexpr const char* kMenuButtons[] = {"Start", "Exit", "Options", "SelectMode", "SelectProfile"};
// Indexed by the number of the profile's mode, so the order must match the values of
// Game::EGameMode.
constexpr const char* kModeTexts[] = {"MODE_SELECT_HARD", "MODE_SELECT_NORMAL", "MODE_SELECT_EASY",
                                      "MODE_SELECT_RELAX"};
constexpr int kEsc = 27;
constexpr float kFadeSeconds = 0.5f;
constexpr float kScrollPerSecond = 0.003f;
const Engine::Color kBlack = Engine::Color::FromArgb(0xFF000000);
const Engine::Color kClear = Engine::Color::FromArgb(0x00000000);

// A translated text with the value in place of its first "%s": a translation is data, never a
// format of its own.
std::string Filled(const std::string& key, const std::string& value) {
    return Engine::Utils::FillFormat(Localize(key), "%s", value);
}

void Quit(Engine::Button*) {
    Engine::Window::SetScreen(nullptr, true);
}

}  // namespace

MainMenuScreen::MainMenuScreen() {
    GetRoot()->InsertChild(LoadLayout(kLayout, false), GetRoot()->GetChildCount());
    appPlayMusic("menu", 1, 1, nullptr);
    // The scrolling picture is optional: without the layer or its image the pointer stays null and
    // ScrollBackground does nothing.
    if (Engine::Actor* layer = GetRoot()->FindChild("layer_4", true))
        backgroundImage_ = Engine::Utils::FindNamed<Engine::SpriteActor>(*layer, "image");
    Engine::Utils::AnimateColor(GetDarkening(), kBlack, kClear, kFadeSeconds, 0, nullptr);
    Game::SetCursor(Game::CursorMain4);
    Engine::Utils::PulseGlow(this);
    UpdateModeText();
    UpdateGreeting();
    // The grid is looked for as the root's second child, so the order of the children matters
    // here. A child of another type gives null, and the menu then has no ambient sound.
    auto* grid =
        static_cast<Game::Grid*>(mflect::object_cast(GetRoot()->GetChild(1), Game::Grid::StaticTypeInfo()));
    if (grid != nullptr && !grid->LevelSettings.AmbientSound.empty()) {
        const std::string file = Game::TemplatePath("res/sounds/", grid->LevelSettings.AmbientSound);
        if (!file.empty()) {
            ambientSound_ = Engine::Utils::PlayLoopingSound(GetRoot(), file);
        }
    }
    if (ProfileManager::names.empty()) OpenFirstProfileBox();
    for (const char* name : kMenuButtons) {
        SetHoverEnterHandler(name, [](Engine::Button*) { Game::SetCursor(Game::CursorMain); });
        SetHoverLeaveHandler(name, [](Engine::Button*) { Game::SetCursor(Game::CursorMain4); });
    }
    // UpdateButtonTexts uses these pointers without a test, and it first runs from OnUpdate, after
    // the constructor has set them.
    exitButton_ = GetButton("Exit");
    optionsButton_ = GetButton("Options");
    selectModeButton_ = GetButton("SelectMode");
    selectProfileButton_ = GetButton("SelectProfile");
    SetClickHandler("Start", [this](Engine::Button* button) { OnStartClicked(button); });
    SetClickHandler("Exit", [this](Engine::Button* button) { OnExitClicked(button); });
    SetClickHandler("Options", [this](Engine::Button*) { AddChildWindow(new OptionsScreen); });
    SetClickHandler("SelectMode", [this](Engine::Button*) { AddChildWindow(new SelectModeScreen); });
    SetClickHandler("SelectProfile", [this](Engine::Button* button) { OnSelectProfileClicked(button); });
}

void MainMenuScreen::OpenFirstProfileBox() {
    // The box has no Cancel, so its answer is always a name to make the profile from.
    AddChildWindow(new NewProfileScreen(
        true, [this](const std::string& name, Game::EGameMode mode, bool) { CreateProfile(name, mode); }));
}

void MainMenuScreen::OnKeyPressed(int key) {
    if (key == kEsc) AddChildWindow(new ConfirmExitScreen("EXIT_TEXT", Quit));
}

void MainMenuScreen::OnUpdate(float dt) {
    // The texts are set anew on each update, so a change of mode, name or language made in a child
    // window shows without any message to the menu.
    UpdateModeText();
    UpdateGreeting();
    UpdateButtonTexts();
    ScrollBackground(dt);
    // After a refused first name the wrong-name box has closed: ask again.
    if (ProfileManager::names.empty() && GetChildWindowCount() == 0 && !IsClosing()) OpenFirstProfileBox();
}

void MainMenuScreen::UpdateModeText() {
    const int mode = static_cast<int>(GetCurrentProfile()->mode);
    // A mode outside 0 to 3 gives an empty name instead of reading past the table.
    const std::string modeText = mode >= 0 && mode < 4 ? Localize(kModeTexts[mode]) : "";
    GetButton("Mode_text")->SetText(Filled("MAIN_MENU_CURRENT_MODE", modeText));
}

void MainMenuScreen::UpdateGreeting() {
    // GetCurrentProfile is asked for a name only when there are profiles; before that the default
    // player name is greeted.
    const std::string name = ProfileManager::names.empty() ? Localize("MAIN_MENU_DEFAULT_PLAYER_NAME")
                                                           : GetCurrentProfile()->GetName();
    GetButton("GreetsText")->SetText(Filled("MAIN_MENU_GREETINGS", name));
}

void MainMenuScreen::UpdateButtonTexts() {
    exitButton_->SetText(Localize("MAIN_MENU_EXIT"));
    selectModeButton_->SetText(Localize("MAIN_MENU_CHANGE_MODE"));
    selectProfileButton_->SetText(Localize("MAIN_MENU_CHANGE_PROFILE"));
    optionsButton_->SetText(Localize("MAIN_MENU_SETTINGS"));
}

void MainMenuScreen::ScrollBackground(float dt) {
    if (backgroundImage_ == nullptr) return;
    // From 0.5 down to 0 at 0.003 a second, one pass takes about 167 seconds.
    MenuBackgroundOffset -= dt * kScrollPerSecond;
    // The sprite is a local copy, so the changed offset shows only after SetSprite. One without
    // frames goes back unchanged.
    Engine::Sprite sprite = backgroundImage_->GetSprite();
    if (sprite.GetFrameCount() > 0) sprite.Frames()[0].U = MenuBackgroundOffset;
    backgroundImage_->SetSprite(sprite);
    // The negative offset is shown once; the next update starts again from the middle.
    if (MenuBackgroundOffset < 0.0f) MenuBackgroundOffset = 0.5f;
}

void MainMenuScreen::CreateProfile(const std::string& name, Game::EGameMode mode) {
    // A negative result is no index but the reason for the refusal, which RefusedProfileText turns
    // into the box's words.
    if (const int index = CreateCurrentProfile(name, mode); index < 0) {
        AddChildWindow(new WrongNameScreen(RefusedProfileText(index)));
        return;
    }
    UpdateGreeting();
    // Loaded only once a profile has been made; a refused name returns above.
    TutorialManager::GetInstance().Load("res/tutorials/tutorial.xml");
}

void MainMenuScreen::OnStartClicked(Engine::Button*) {
    // The screen darkens for half a second first, and the switch is asked for only when the fade
    // ends.
    Engine::Utils::AnimateColor(GetDarkening(), kClear, kBlack, kFadeSeconds, 0, [this](Engine::Animator*) {
        // The second of two quick clicks finds the switch stored already.
        CloseWith([this] { StartGame(); });
    });
}

void MainMenuScreen::StartGame() {
    Profile* profile = GetCurrentProfile();
    const int mode = static_cast<int>(profile->mode);
    // The range test comes before the lookup, so a mode outside 0 to 3 never indexes the array and
    // counts as not seen, which leads to the comic.
    const bool seen = mode >= 0 && mode < 4 && profile->firstComixSeen[mode];
    // The cast gives both branches one type; pointers to two different screen classes have none in
    // common for the conditional operator.
    Engine::Window* next = seen ? static_cast<Engine::Window*>(new MapScreen) : new ComixScreen("start_0");
    Engine::Window::SetScreen(next, false);
}

void MainMenuScreen::OnExitClicked(Engine::Button*) {
    AddChildWindow(new ConfirmExitScreen("EXIT_TEXT", [](Engine::Button* button) {
        // Runs only when the player confirms, and saves the profiles before Quit takes the screen
        // away.
        ProfileManager::Save();
        Quit(button);
    }));
}

void MainMenuScreen::OnSelectProfileClicked(Engine::Button*) {
    // The callback refreshes the mode and the greeting, the two texts here that depend on the
    // chosen profile.
    AddChildWindow(new SelectProfileScreen([this] {
        UpdateModeText();
        UpdateGreeting();
    }));
}
