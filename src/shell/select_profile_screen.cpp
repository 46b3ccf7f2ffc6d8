/*
 * Shows the profile list as twelve slots and runs the boxes that add, rename and delete entries.
 * Each slot has two buttons: ShowSlot shows one of them, and ShowNames then hides both where the
 * list has no entry. ProfileManager holds the list and the current index, -1 for none; the
 * handlers change these and then bring the slots, New and the other buttons back in line. The
 * child boxes report through callbacks bound to this window, and a refused name only opens a
 * wrong-name box.
 */
#include "src/shell/select_profile_screen.h"

#include <utility>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/crash_report.h"
#include "mflect/type_info.h"
#include "src/engine/button.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid_object.h"
#include "src/shell/confirm_exit_screen.h"
#include "src/shell/enter_name_screen.h"
#include "src/shell/new_profile_screen.h"
#include "src/shell/profile_changes.h"
#include "src/shell/profile_manager.h"
#include "src/shell/profile_name.h"
#include "src/shell/tutorial_manager.h"
#include "src/shell/wrong_name_screen.h"

namespace {

constexpr const char* kLayout = "res/json/interface/select-profile.json";
constexpr const char* kOpenSound = "res/sounds/m_scroll.ogg";
constexpr const char* kTutorialFile = "res/tutorials/tutorial.xml";
// The layout must hold buttons "0" to "11" and "s_0" to "s_11"; the constructor asserts both for
// each slot.
constexpr int kSlots = 12;

int ProfileCount() {
    return static_cast<int>(ProfileManager::names.size());
}

std::string SlotName(int slot) {
    return std::to_string(slot);
}

std::string SelectedSlotName(int slot) {
    return "s_" + std::to_string(slot);
}

// A player's file that the list lacks (a damaged list lost it) is taken back with its records,
// as the first-profile box of the menu does; another listed profile's file never is.
bool IsNewProfileName(const std::string& name) {
    return ProfileManager::Find(name) == -1 &&
           (IsFreeProfileName(name) ||
            (IsUsableProfileName(name) && fileExists(UserFile(name + ".ini").c_str())));
}

}  // namespace

SelectProfileScreen::SelectProfileScreen(std::function<void()> onChanged) {
    GetRoot()->InsertChild(LoadLayout(kLayout, false), 0);
    Engine::Utils::PlaySoundEffect(kOpenSound);
    newButton_ = GetButton("New");
    editButton_ = GetButton("Edit");
    deleteButton_ = GetButton("Delete");
    okButton_ = GetButton("Ok");
    // Below twelve profiles the visibility that the layout gives New and FULL stands. The call
    // needs newButton_, so it follows the lookups.
    if (ProfileCount() == kSlots && FindObject("FULL") != nullptr) ShowNewOrFull();
    for (int slot = 0; slot < kSlots; ++slot) {
        Engine::Button* button = GetButton(SlotName(slot));
        Engine::Button* buttonSelected = GetButton(SelectedSlotName(slot));
        QZ_ASSERT(button != nullptr);
        QZ_ASSERT(buttonSelected != nullptr);
        button->SetLocalize(false);
        buttonSelected->SetLocalize(false);
        // With three profiles and index 1, slots 0 and 2 show their number buttons and slot 1
        // shows "s_1". Slots 3 to 11 show number buttons too, until ShowNames below hides them, so
        // it must run after this loop.
        ShowSlot(slot, slot == ProfileManager::currentIndex);
        // Only the number button gets a handler: the "s_" button stands for the profile that is
        // already current.
        SetClickHandler(SlotName(slot), [this, slot](Engine::Button*) { OnSlotClicked(slot); });
    }
    ShowNames();
    SetClickHandler("New", [this](Engine::Button* button) { OnNewClicked(button); });
    SetClickHandler("Edit", [this](Engine::Button*) { OnEditClicked(); });
    SetClickHandler("Delete", [this](Engine::Button*) { OnDeleteClicked(); });
    SetClickHandler("Ok",
                    [this, onChanged = std::move(onChanged)](Engine::Button*) { OnOkClicked(onChanged); });
    Engine::Actor* label = GetRoot()->FindChild("Label_1", true);
    QZ_ASSERT(label != nullptr);
    titleLabel_ = static_cast<Engine::TextActor*>(
        mflect::object_cast(label->FindChild("text", true), Engine::TextActor::StaticTypeInfo()));
    QZ_ASSERT(titleLabel_ != nullptr);
    ShowProfileButtons();
}

SelectProfileScreen::~SelectProfileScreen() = default;

// The first-profile box opens only while no child window is there, so two never stack and a
// wrong-name box is dismissed first. A closing window opens none.
void SelectProfileScreen::OnUpdate(float) {
    newButton_->SetText(Localize("PROFILE_SELECT_NEW"));
    editButton_->SetText(Localize("PROFILE_SELECT_EDIT"));
    deleteButton_->SetText(Localize("PROFILE_SELECT_DELETE"));
    okButton_->SetText(Localize("PROFILE_SELECT_OK"));
    titleLabel_->SetText(Localize("PROFILE_SELECT_TITLE"));
    // Nothing else leads out of the box without a profile: the first-profile box comes back
    // after every refused name.
    if (ProfileManager::names.empty() && GetChildWindowCount() == 0 && !IsClosing())
        AddChildWindow(
            new NewProfileScreen(true, [this](const std::string& name, Game::EGameMode mode, bool confirmed) {
                OnReplacementProfileDone(name, mode, confirmed);
            }));
}

void SelectProfileScreen::OnSlotClicked(int slot) {
    // The old slot is released before Select overwrites the index that names it.
    if (ProfileManager::currentIndex != -1) ShowSlot(ProfileManager::currentIndex, false);
    ProfileManager::Select(slot);
    ShowSlot(slot, true);
}

void SelectProfileScreen::OnNewClicked(Engine::Button*) {
    AddChildWindow(new NewProfileScreen(
        ProfileManager::names.empty(), [this](const std::string& name, Game::EGameMode mode, bool confirmed) {
            OnNewProfileDone(name, mode, confirmed);
        }));
}

void SelectProfileScreen::OnEditClicked() {
    if (ProfileManager::currentIndex == -1) return;
    AddChildWindow(
        new EnterNameScreen([this](bool confirmed, std::string name) { OnRenameDone(confirmed, name); }));
}

void SelectProfileScreen::OnDeleteClicked() {
    if (ProfileManager::currentIndex == -1) return;
    // Counted while the profile still exists; after the deletion the count would be one lower.
    const bool wasOnlyProfile = ProfileCount() == 1;
    AddChildWindow(new ConfirmExitScreen("CONFIRM_DELETE_PROFILE", [this, wasOnlyProfile](Engine::Button*) {
        OnDeleteConfirmed(wasOnlyProfile);
    }));
}

void SelectProfileScreen::OnOkClicked(const std::function<void()>& onChanged) {
    // The list is saved before onChanged runs, so the callback finds it already stored.
    ProfileManager::Save();
    if (onChanged) onChanged();
    Close();
}

void SelectProfileScreen::OnNewProfileDone(const std::string& name, Game::EGameMode mode, bool confirmed) {
    if (confirmed) CreateProfile(name, mode);
}

void SelectProfileScreen::OnReplacementProfileDone(const std::string& name, Game::EGameMode mode,
                                                   bool confirmed) {
    // A cancelled box changes nothing here; if the list is still empty, OnUpdate opens the next
    // one.
    if (confirmed) CreateProfile(name, mode);
}

void SelectProfileScreen::CreateProfile(const std::string& name, Game::EGameMode mode) {
    // The count is tested here as well because New stays visible in a layout without "FULL".
    if (!IsNewProfileName(name) || ProfileCount() >= kSlots) {
        AddChildWindow(new WrongNameScreen);
        return;
    }
    // Kept because creating the profile moves the current index, and the old slot must still be
    // released afterwards.
    const int previous = ProfileManager::currentIndex;
    const int index = CreateCurrentProfile(name, mode);
    // A negative index is a refusal code, which RefusedProfileText turns into the message. The
    // slots have not been touched yet, so nothing needs undoing.
    if (index < 0) {
        AddChildWindow(new WrongNameScreen(RefusedProfileText(index)));
        return;
    }
    ShowNewOrFull();
    if (previous != -1) ShowSlot(previous, false);
    // Needed for visibility as well as selection: ShowNames had hidden this slot while it was
    // empty, and it never shows one again.
    ShowSlot(index, true);
    ShowNames();
    ShowProfileButtons();
    TutorialManager::GetInstance().Load(kTutorialFile);
}

void SelectProfileScreen::OnRenameDone(bool confirmed, const std::string& name) {
    if (!confirmed || ProfileManager::currentIndex == -1) return;
    // A rename has no second way in through an existing file, as IsNewProfileName gives a new
    // profile.
    if (!IsFreeProfileName(name)) {
        AddChildWindow(new WrongNameScreen);
        return;
    }
    if (!RenameCurrentProfile(name)) {
        AddChildWindow(new WrongNameScreen("PROFILE_NAME_NOT_SAVED"));
        return;
    }
    ShowNames();
}

void SelectProfileScreen::OnDeleteConfirmed(bool wasOnlyProfile) {
    if (ProfileManager::currentIndex == -1) return;
    // Done while the index still names the deleted slot. If that was slot 2 of three, its number
    // button appears here, and ShowNames hides it again once the count is 2.
    ShowSlot(ProfileManager::currentIndex, false);
    DeleteCurrentProfileWithProgress();
    // The deletion is stored at once and does not wait for Ok.
    ProfileManager::Save();
    ShowNewOrFull();
    ShowNames();
    ShowProfileButtons();
    if (ProfileManager::currentIndex != -1) {
        ShowSlot(ProfileManager::currentIndex, true);
        TutorialManager::GetInstance().Load(kTutorialFile);
        return;
    }
    // This box counts as a child window, so OnUpdate does not add its own on top.
    AddChildWindow(new NewProfileScreen(
        wasOnlyProfile, [this](const std::string& name, Game::EGameMode mode, bool confirmed) {
            OnReplacementProfileDone(name, mode, confirmed);
        }));
}

void SelectProfileScreen::ShowSlot(int slot, bool selected) {
    GetButton(SlotName(slot))->SetVisible(!selected);
    GetButton(SelectedSlotName(slot))->SetVisible(selected);
}

void SelectProfileScreen::ShowNames() {
    for (int slot = 0; slot < kSlots; ++slot) {
        Engine::Button* button = GetButton(SlotName(slot));
        Engine::Button* buttonSelected = GetButton(SelectedSlotName(slot));
        if (slot < ProfileCount()) {
            button->SetText(ProfileManager::GetName(slot));
            buttonSelected->SetText(ProfileManager::GetName(slot));
        } else {
            button->SetVisible(false);
            buttonSelected->SetVisible(false);
        }
    }
}

void SelectProfileScreen::ShowNewOrFull() {
    Game::GridObject* full = FindObject("FULL");
    // Without a "FULL" object New is left as it is.
    if (full == nullptr) return;
    const bool isFull = ProfileCount() >= kSlots;
    full->SetVisible(isFull);
    newButton_->SetVisible(!isFull);
}

void SelectProfileScreen::ShowProfileButtons() {
    const bool hasProfile = ProfileManager::currentIndex != -1;
    okButton_->SetVisible(hasProfile);
    editButton_->SetVisible(hasProfile);
    deleteButton_->SetVisible(hasProfile);
}
