/*
 * Plays a comic page by page in one root layer. The constructor loads all pages, shows the first
 * and lays a coloured shade over it. From then on a page changes in two ways: OnUpdate calls
 * AdvancePage as soon as a page has ended, while Next goes through NextPage, which first fades the
 * shade to black. Both ways and Skip lead to Finish, which picks the next screen. page_ is the
 * index of the current page in pages_, and turning_ and finishing_ are the flags tested before a
 * page change.
 */
#include "src/shell/comix_screen.h"

#include <utility>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/media/sound/music.h"
#include "src/engine/animation/animate.h"
#include "src/engine/animation/animator.h"
#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/rich_text.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/level/current_level.h"
#include "src/shell/box_layout.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/profile.h"
#include "src/widgets/animation_player.h"

namespace {

constexpr const char* kLayout = "res/json/interface/comix.json";
constexpr float kFadeSeconds = 0.5f;
constexpr Engine::Color kBlack = Engine::Color::FromArgb(0xFF000000);
constexpr Engine::Color kClear = Engine::Color::FromArgb(0x00000000);
// The page's child index in the root layer: below the layout and the shade.
constexpr int kPageIndex = 2;

}  // namespace

ComixScreen::ComixScreen(std::string name) : name_(std::move(name)) {
    Engine::Utils::AnimateColor(GetDarkening(), kBlack, kClear, kFadeSeconds, Engine::kLinear, nullptr);
    GetRoot()->InsertChild(LoadLayout(kLayout, false), 0);
    appPlayMusic("music5", 1, 1, nullptr);
    Engine::Utils::PlaySoundEffect("res/sounds/m_scroll.ogg");
    LoadPages();
    caption_ = BoxLayout::ReplaceCaption(
        Engine::RequireLayoutObject<Engine::Button>(GetRoot(), kLayout, "Text"), kLayout);
    Deku2D::Vector2 shadeAt{0.0f, 0.0f};
    if (pages_.empty()) {
        logPrintf("ComixScreen: the comic %s has no pages\n", name_.c_str());
        // Without pages page_ stays 0 and never equals the count minus one, here -1, so Finish
        // marks no episode as shown.
        CloseWith([this] { Finish(); });
    } else {
        GetRoot()->InsertChild(pages_[0], 1);
        caption_->SetText(Localize(pages_[0]->Text));
        StartPage(pages_[0]);
        shadeAt = pages_[0]->GetPosition();
    }
    pageShade_ = new Engine::SpriteActor;
    pageShade_->SetSpriteId("IMG_SH_WND_DARKENING");
    pageShade_->SetColor(kClear);
    // Put in after the page, the shade takes index 1 and pushes the page to 2, which is
    // kPageIndex.
    GetRoot()->InsertChild(pageShade_, 1);
    pageShade_->SetScale({900.0f, 800.0f});
    pageShade_->SetPosition(shadeAt);
    SetClickHandler("Skip", [this](Engine::Button*) {
        if (!finishing_) CloseWith([this] { Finish(); });
    });
    SetClickHandler("Next", [this](Engine::Button*) {
        if (!finishing_ && !turning_) CloseWith([this] { NextPage(); });
    });
}

ComixScreen::~ComixScreen() {
    // A page in the tree is left to its parent; those not yet shown or already turned have no
    // parent and are freed here.
    for (Game::AnimationPlayer* page : pages_)
        if (page->GetParent() == nullptr) delete page;
}

void ComixScreen::LoadPages() {
    // The numbers must run without a gap: with files 1, 2 and 4 the comic has two pages.
    for (int i = 1;; ++i) {
        const std::string path = "res/json/comix/" + name_ + std::to_string(i) + ".json";
        if (!fileExists(path.c_str())) return;
        Engine::Actor* loaded = Engine::Utils::LoadActor(path, true);
        auto* page = static_cast<Game::AnimationPlayer*>(
            mflect::object_cast(loaded, Game::AnimationPlayer::StaticTypeInfo()));
        if (page == nullptr) {
            logPrintf("ComixScreen: %s holds no AnimationPlayer; the comic ends before it\n", path.c_str());
            delete loaded;
            return;
        }
        page->OverlayTop = page->OverlayBottom = page->OverlayLeft = page->OverlayRight = 0;
        pages_.push_back(page);
    }
}

void ComixScreen::StartPage(Game::AnimationPlayer* page) {
    const bool hasChildren = page->GetChildCount() > 0;
    // A page loaded paused is only released, not started; one that is neither paused nor has
    // children is left alone.
    if (!page->IsPaused() && hasChildren) page->Start();
    if (page->IsPaused() || hasChildren) page->SetPaused(false);
}

void ComixScreen::OnUpdate(float) {
    if (turning_ || finishing_ || page_ >= GetPageCount()) return;
    Game::AnimationPlayer* page = pages_[page_];
    // A page is over at key frame -1 or once paused; the next one then comes without the fade to
    // black.
    if (page->GetKeyFrame() == -1 || page->IsPaused()) AdvancePage();
}

void ComixScreen::NextPage() {
    if (page_ >= GetPageCount() - 1) {
        Finish();
        return;
    }
    // Holds back OnUpdate as well: a page that ended during the fade would otherwise be advanced
    // twice, and one page skipped.
    turning_ = true;
    Engine::Utils::AnimateColor(pageShade_, kClear, kBlack, kFadeSeconds, Engine::kLinear,
                                [this](Engine::Animator*) {
                                    turning_ = false;
                                    AdvancePage();
                                });
}

void ComixScreen::AdvancePage() {
    ++page_;
    if (page_ >= GetPageCount()) {
        Finish();
        return;
    }
    Engine::Utils::AnimateColor(pageShade_, kBlack, kClear, kFadeSeconds, Engine::kLinear, nullptr);
    // Detaches the old page without freeing it, as the destructor still reads every entry of
    // pages_.
    GetRoot()->RemoveChildAt(kPageIndex);
    Game::AnimationPlayer* page = pages_[page_];
    GetRoot()->InsertChild(page, kPageIndex);
    caption_->SetText(Localize(page->Text));
    StartPage(page);
}

void ComixScreen::Finish() {
    if (finishing_) return;
    finishing_ = true;
    Profile* profile = GetCurrentProfile();
    const int mode = static_cast<int>(profile->mode);
    // A mode whose first level is locked has level -1; its new player starts there too.
    if ((profile->level == 0 || profile->level == -1) && !profile->firstComixSeen[mode]) {
        profile->firstComixSeen[mode] = true;
        Engine::Utils::AnimateColor(GetDarkening(), kBlack, kClear, kFadeSeconds, Engine::kLinear,
                                    [this](Engine::Animator*) { CloseWith(OpenFirstLevel); });
        return;
    }
    // Index 9 gives episode 1 and index 19 episode 2; 0 to 8 give 0, which has no mark.
    const int episode = (CurrentLevelIndex + 1) / 10;
    // With three pages page_ must be 2 here: Next or Skip on the last page leaves it so, while
    // AdvancePage past the end has made it 3. Mode 1, episode 2 sets entry 5.
    if (page_ == GetPageCount() - 1 && episode >= 1 && episode <= 4)
        profile->ComixShowed[mode * 4 + episode - 1] = true;
    CloseWith([] { SetScreen(new MapScreen, false); });
}

void ComixScreen::OpenFirstLevel() {
    SetScreen(new LevelLoadingScreen("res/json/Levels/level1_01.json"), false);
}
