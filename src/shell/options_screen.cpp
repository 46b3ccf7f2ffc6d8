/*
 * Drives the options box: the constructor loads the layout, takes the current profile, adds the
 * two volume sliders, sets each switch pair to the state it finds and wires the clicks. A switch
 * is two buttons of which ShowSwitch leaves one visible, and the visible one's handler flips the
 * setting. The sound handlers keep three things together: the profile's flag and volume, the
 * slider's value and the category volume, which the profile's setters send on. Full screen is the
 * exception, being held in the box until Ok compares it with the real display mode.
 */
#include "src/shell/options_screen.h"

#include "engine/core/app/app.h"
#include "engine/media/sound/sound.h"
#include "src/engine/button.h"
#include "src/engine/localize.h"
#include "src/engine/slider.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/cursors.h"
#include "src/shell/game_context.h"
#include "src/shell/profile.h"
#include "src/shell/profile_manager.h"
#include "src/shell/scoreboard_screen.h"
#include "src/shell/tutorial_manager.h"

namespace {

constexpr const char* kLayout = "res/json/interface/options.json";
constexpr const char* kOpenSound = "res/sounds/m_scroll.ogg";
constexpr int kEnter = 13;
constexpr int kEsc = 27;

// Value 0 at the bottom of a track, 1 at its top, in the root layer's coordinates.
constexpr float kTrackBottom = 541.0f;
constexpr float kTrackTop = 249.0f;
constexpr float kSoundTrackX = 725.0f;
constexpr float kMusicTrackX = 293.0f;

// The master switch gates both categories: while it is off they stay silent.
void SetCategoryVolume(const Profile& profile, float volume, int category) {
    sndSetCategoryVolume(profile.isMaster ? volume : 0.0f, category);
}

// A switch turned off by hand forgets its volume, as the profile's own switches do.
void TurnMusicOff(Profile& profile, Engine::Slider& slider) {
    // The setter zeroes the profile's volume and silences the category, but the profile knows
    // nothing of the slider, so its value is set here.
    profile.SetMusicEnabled(false);
    slider.value_ = 0.0f;
}

void TurnSoundOff(Profile& profile, Engine::Slider& slider) {
    profile.SetSoundEnabled(false);
    slider.value_ = 0.0f;
}

// Climbs the parent links to the outermost window; a window without a parent is its own top.
Engine::Window* TopWindow(Engine::Window* window) {
    while (window->GetParentWindow() != nullptr) window = window->GetParentWindow();
    return window;
}

// Every open window below this one, the boxes a box opened too (the options box opened from the
// in-game menu is one).
void RelocalizeChildWindows(Engine::Window& window) {
    // The window passed in does not get its own texts redone here, just those of its descendants;
    // the caller handles its root.
    for (int i = 0; i < window.GetChildWindowCount(); ++i) {
        Engine::Window* child = window.GetChildWindow(i);
        RelocalizeTextActors(child->GetRoot());
        RelocalizeChildWindows(*child);
    }
}

}  // namespace

OptionsScreen::OptionsScreen() {
    GetRoot()->InsertChild(LoadLayout(kLayout, false), 0);
    Engine::Utils::PlaySoundEffect(kOpenSound);
    profile_ = GetCurrentProfile();
    // Bit 0 alone tells whether the display is full screen, so the other bits are masked out.
    fullscreen_ = (appIsFullscreen() & 1) != 0;

    auto* soundSlider = new Engine::Slider({kSoundTrackX, kTrackBottom}, {kSoundTrackX, kTrackTop});
    soundSlider->Name = "SoundSlider";
    // A switch that is off puts the slider at the bottom, whatever volume the profile still holds
    // from its file.
    soundSlider->value_ = profile_->isSound ? profile_->sound : 0.0f;
    soundSlider->onChange_ = [this](Engine::Slider* slider) {
        // The enabling call must come first: on the way from off to on it sets the volume to 1.0
        // and sends that to the category. The next two steps then replace it with the slider's
        // value. A drag from 0 to 0.4 thus passes through 1.0 and ends at 0.4 in both places; in
        // the other order the profile would keep 1.0.
        profile_->SetSoundEnabled(slider->value_ != 0.0f);
        SetCategoryVolume(*profile_, slider->value_, kSndCategoryEffects);
        profile_->sound = slider->value_;
        profile_->isSound ? ShowSwitch("EnableSound", "DisableSound")
                          : ShowSwitch("DisableSound", "EnableSound");
    };
    GetRoot()->InsertChild(soundSlider, 0);
    AddSlider(soundSlider);

    auto* musicSlider = new Engine::Slider({kMusicTrackX, kTrackBottom}, {kMusicTrackX, kTrackTop});
    musicSlider->Name = "MusicSlider";
    musicSlider->value_ = profile_->isMusic ? profile_->music : 0.0f;
    musicSlider->onChange_ = [this](Engine::Slider* slider) {
        // Same order as for sound, with 0.7 as the restored volume that the slider's value then
        // replaces.
        profile_->SetMusicEnabled(slider->value_ != 0.0f);
        SetCategoryVolume(*profile_, slider->value_, kSndCategoryMusic);
        profile_->music = slider->value_;
        profile_->isMusic ? ShowSwitch("EnableMusic", "DisableMusic")
                          : ShowSwitch("DisableMusic", "EnableMusic");
    };
    GetRoot()->InsertChild(musicSlider, 0);
    AddSlider(musicSlider);

    SetClickHandler("Ok", [this](Engine::Button*) { OnOkClicked(); });
    SetClickHandler("Scores", [this](Engine::Button*) { AddChildWindow(new Game::ScoreboardScreen); });
    // With a single language there is nothing to switch to, so the button and its cover, if the
    // layout has one, are hidden and no handler is set.
    if (GetLanguageCount() > 1) {
        SetClickHandler("Lang", [this](Engine::Button*) { OnLanguageClicked(); });
    } else {
        GetButton("Lang")->SetVisible(false);
        if (Game::GridObject* cover = FindObject("LangCover")) cover->SetVisible(false);
    }

    // Audio switches show the state they are in; the others show what a click does.
    const Profile& p = *profile_;
    p.isMusic ? ShowSwitch("EnableMusic", "DisableMusic") : ShowSwitch("DisableMusic", "EnableMusic");
    p.isSound ? ShowSwitch("EnableSound", "DisableSound") : ShowSwitch("DisableSound", "EnableSound");
    p.isAudio ? ShowSwitch("EnableSound1", "DisableSound1") : ShowSwitch("DisableSound1", "EnableSound1");
    p.customCursor ? ShowSwitch("DisableCursor", "EnableCursor")
                   : ShowSwitch("EnableCursor", "DisableCursor");
    fullscreen_ ? ShowSwitch("DisableFullscreen", "EnableFullscreen")
                : ShowSwitch("EnableFullscreen", "DisableFullscreen");
    p.effectsEnabled ? ShowSwitch("DisableEffects", "EnableEffects")
                     : ShowSwitch("EnableEffects", "DisableEffects");

    // The button named EnableMusic is the one seen while music is on, so clicking it turns music
    // off; the sound pairs work the same way.
    SetClickHandler("EnableMusic", [this, musicSlider](Engine::Button*) {
        ShowSwitch("DisableMusic", "EnableMusic");
        TurnMusicOff(*profile_, *musicSlider);
    });
    SetClickHandler("DisableMusic", [this, musicSlider](Engine::Button*) {
        ShowSwitch("EnableMusic", "DisableMusic");
        profile_->SetMusicEnabled(true);
        // Read after the setter, which has just restored the volume: the slider goes to 0.7, not
        // to the 0 left by turning music off.
        musicSlider->value_ = profile_->music;
    });
    SetClickHandler("EnableSound", [this, soundSlider](Engine::Button*) {
        ShowSwitch("DisableSound", "EnableSound");
        TurnSoundOff(*profile_, *soundSlider);
    });
    SetClickHandler("DisableSound", [this, soundSlider](Engine::Button*) {
        ShowSwitch("EnableSound", "DisableSound");
        profile_->SetSoundEnabled(true);
        soundSlider->value_ = profile_->sound;
    });
    SetClickHandler("EnableSound1", [this, soundSlider, musicSlider](Engine::Button*) {
        ShowSwitch("DisableSound1", "EnableSound1");
        // The flag by itself changes no volume; the silence comes from turning both categories off
        // below, and their own switches have to follow.
        profile_->isAudio = false;
        TurnSoundOff(*profile_, *soundSlider);
        TurnMusicOff(*profile_, *musicSlider);
        ShowSwitch("DisableMusic", "EnableMusic");
        ShowSwitch("DisableSound", "EnableSound");
    });
    SetClickHandler("DisableSound1", [this, soundSlider, musicSlider](Engine::Button*) {
        ShowSwitch("EnableSound1", "DisableSound1");
        profile_->isAudio = true;
        // The setters restore a volume only on the way from off to on. If sound was already
        // switched back on and set to 0.4 while music stayed off, sound keeps 0.4 and music gets
        // 0.7.
        profile_->SetSoundEnabled(true);
        profile_->SetMusicEnabled(true);
        ShowSwitch("EnableMusic", "DisableMusic");
        ShowSwitch("EnableSound", "DisableSound");
        soundSlider->value_ = profile_->sound;
        musicSlider->value_ = profile_->music;
    });
    // Changing the flag shows nothing until a cursor is set, so the last custom cursor is set
    // again, or CursorMain4 when there was none yet. The handlers below capture this lambda by
    // value because it is a local that ends with the constructor.
    const auto setCustomCursor = [this](bool on) {
        profile_->customCursor = on;
        Game::SetCursor(Game::LastCustomCursor != nullptr ? Game::LastCustomCursor : Game::CursorMain4);
    };
    SetClickHandler("DisableCursor", [this, setCustomCursor](Engine::Button*) {
        ShowSwitch("EnableCursor", "DisableCursor");
        setCustomCursor(false);
    });
    SetClickHandler("EnableCursor", [this, setCustomCursor](Engine::Button*) {
        ShowSwitch("DisableCursor", "EnableCursor");
        setCustomCursor(true);
    });
    SetClickHandler("DisableFullscreen", [this](Engine::Button*) {
        ShowSwitch("EnableFullscreen", "DisableFullscreen");
        // Only remembered: leaving by Esc or Enter drops the choice with the box.
        fullscreen_ = false;
    });
    SetClickHandler("EnableFullscreen", [this](Engine::Button*) {
        ShowSwitch("DisableFullscreen", "EnableFullscreen");
        fullscreen_ = true;
    });
    SetClickHandler("DisableEffects", [this](Engine::Button*) {
        ShowSwitch("EnableEffects", "DisableEffects");
        profile_->effectsEnabled = false;
        // The tutorial switch is a global outside the profile and is moved together with the
        // effects flag here and in the handler below.
        tutorialEnabled = false;
    });
    SetClickHandler("EnableEffects", [this](Engine::Button*) {
        ShowSwitch("DisableEffects", "EnableEffects");
        profile_->effectsEnabled = true;
        tutorialEnabled = true;
    });
}

OptionsScreen::~OptionsScreen() = default;

void OptionsScreen::OnKeyPressed(int key) {
    // Closing this way writes no file, but the changes already made stay in the profile object,
    // since the handlers write straight into it.
    if (key == kEsc || key == kEnter) Close();
}

// Both names must exist in the layout, as the buttons are used without a null check.
void OptionsScreen::ShowSwitch(const char* shown, const char* hidden) {
    GetButton(shown)->SetVisible(true);
    GetButton(hidden)->SetVisible(false);
}

void OptionsScreen::OnLanguageClicked() {
    const int count = GetLanguageCount();
    // Steps to the next language and wraps after the last: with three languages 0, 1, 2, then 0
    // again.
    profile_->lang = profile_->lang < count - 1 ? profile_->lang + 1 : 0;
    Engine::Window* top = TopWindow(this);
    RelocalizeChildWindows(*top);
    // The top window is a game screen only when the box was opened over a level; then the task
    // list and level caption are rebuilt in the new language before the top window's own texts are
    // redone.
    if (auto* level = dynamic_cast<GameScreen*>(top); level != nullptr && level->hud_ != nullptr) {
        level->RefreshHudTasks();
        level->hud_->UpdateLevelCaption();
    }
    RelocalizeTextActors(top->GetRoot());
}

void OptionsScreen::OnOkClicked() {
    // A toggle is requested only when the choice differs from the real mode; requesting it
    // regardless would flip a display that is already right.
    if (((appIsFullscreen() & 1) != 0) != fullscreen_) FullscreenToggleRequested = true;
    profile_->ApplyVolumes();
    ProfileManager::Save();
    profile_->Save();
    Close();
}
