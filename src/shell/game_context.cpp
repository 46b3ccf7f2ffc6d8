#include "src/shell/game_context.h"

#include <algorithm>

#include "engine/core/app/app.h"
#include "engine/media/font/text.h"
#include "engine/media/particles/pyro.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/delayed_release.h"
#include "engine/media/sound/sound.h"
#include "engine/media/sprite/sprite.h"
#include "engine/platform/window/messages.h"
#include "mflect/type_info.h"
#include "src/engine/game_render_visitor.h"
#include "src/engine/particle_system.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/rich_text.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/grid/game_resources.h"
#include "src/grid/grid_object.h"
#include "src/shell/cursors.h"
#include "src/widgets/animation_player.h"
#include "src/widgets/resource_front_end.h"
#include "src/widgets/tooltip.h"

int VirtualScreenWidth = 1024;
int VirtualScreenHeight = 768;
bool FullscreenToggleRequested = false;
bool AppActive = false;

namespace {

// What the interim frame shows until the screens exist: the preview scene of sprite actors,
// texts, a sound and a comic page, a paragraph with inline pictures, a tooltip and a line of
// text.
constexpr const char* kPreviewLayout = "res/json/interface/preview.json";
constexpr const char* kSampleMarkup =
    "Get 5 {\"@type\": \"SpriteActor\", \"SpriteId\": \"IMG_II_TIPS_ICONS\", \"SpriteFrame\": \"9\"} "
    "and 4 {\"@type\": \"SpriteActor\", \"SpriteId\": \"IMG_II_TIPS_ICONS\", \"SpriteFrame\": \"4\"}\n"
    "for the first camp";
constexpr const char* kSampleFont = "res/fonts/10_white";
constexpr const char* kSampleText = "Wayforge";
constexpr const char* kSampleEffect = "sparks";
// The scene advances in fixed steps; a long stall is caught up only this far.
constexpr float kStepMilliseconds = 16.0f;
constexpr float kMaxElapsedMilliseconds = 300.0f;

Engine::Actor* preview = nullptr;
Game::AnimationPlayer* comic = nullptr;
Engine::GameRenderVisitor previewVisitor;
float unsteppedMilliseconds = 0.0f;
CGraphFont* sampleFont = nullptr;

template <class Type>
Type* As(Engine::Actor* actor) {
    return static_cast<Type*>(mflect::object_cast(actor, Type::StaticTypeInfo()));
}

Engine::RichText* MakeSampleParagraph() {
    auto* paragraph = new Engine::RichText();
    paragraph->SetPosition({600, 400});
    paragraph->SetFont("10_tips");
    paragraph->SetText(kSampleMarkup);
    return paragraph;
}

// A building's tooltip as the level screen fills one: title, lines, a resource row and the
// time of the job.
Game::Tooltip* MakeSampleTooltip() {
    auto* tooltip = new Game::Tooltip;
    tooltip->SetStyle(2);
    tooltip->SetTitle("Farm");
    tooltip->AddText("Feeds the camp\nwhile a worker tends it", Engine::Color::FromArgb(0xFF3A1000));
    tooltip->AddRowBreak();
    Game::GameResources(5, 3, 0, 10, 0).AddToTooltip(tooltip, Engine::Color::FromArgb(0xFF000000));
    tooltip->AddRowBreak();
    auto* bar = new Engine::ProgressBar;
    bar->duration_ = 6.0f;
    tooltip->AddProgressBar(bar);
    tooltip->SetColor(Engine::Color::FromArgb(0x00FFFFFF));
    return tooltip;
}

void LoadSamples() {
    preview = Engine::Utils::LoadActor(kPreviewLayout, true);
    // The tree is a grid object: placing it starts its sway in the wind.
    if (auto* tree = As<Game::GridObject>(preview->FindChild("Tree", false))) tree->OnPlaced();
    preview->ForEachChild(
        [](Engine::Actor* actor) {
            if (auto* sprite = As<Engine::SpriteActor>(actor); sprite != nullptr && sprite->Animate)
                sprite->StartAnimation();
            if (auto* sound = As<Engine::SoundActor>(actor)) sound->Play();
            if (auto* page = As<Game::AnimationPlayer>(actor)) comic = page;
            return true;
        },
        true);
    if (auto* effect = static_cast<Engine::ParticleSystem*>(mflect::object_cast(
            preview->FindChild(kSampleEffect, false), Engine::ParticleSystem::StaticTypeInfo())))
        effect->SetStopped(false);
    preview->InsertChild(MakeSampleParagraph(), 0);
    Game::Tooltip* tooltip = MakeSampleTooltip();
    preview->InsertChild(tooltip, 0);
    tooltip->ShowAt({120.0f, 330.0f});
    tooltip->FadeIn();
    sampleFont = grLoadFont(kSampleFont);
}

void ReleaseSamples() {
    grReleaseFont(sampleFont);
    sampleFont = nullptr;
    delete preview;
    preview = nullptr;
    comic = nullptr;
}

void UpdateSamples(float elapsedMilliseconds) {
    unsteppedMilliseconds += std::min(elapsedMilliseconds, kMaxElapsedMilliseconds);
    for (; unsteppedMilliseconds >= kStepMilliseconds; unsteppedMilliseconds -= kStepMilliseconds) {
        if (comic != nullptr && comic->GetKeyFrame() == -1) comic->Start();
        preview->Update(kStepMilliseconds / 1000.0f);
    }
}

void DrawSamples() {
    Engine::RenderState base;
    base.Visitor = &previewVisitor;
    preview->TraverseAsRoot(base);
    grDrawText(kTextDrawState, sampleFont, VirtualScreenWidth / 2, VirtualScreenHeight / 2 + 120, 1.0f, 1.0f,
               kSampleText, 0xFFFFFFFF, 0, 0, -1);
}

void StartRenderer(int fullscreenWord) {
    UpdateVirtualScreenSize();
    grInit(VirtualScreenWidth, VirtualScreenHeight, 32, fullscreenWord, 1, nullptr);
}

}  // namespace

void UpdateVirtualScreenSize() {
    int width = 0, height = 0;
    grGetDesktopSize(width, height);
    VirtualScreenHeight = 768;
    VirtualScreenWidth = width >= 1366 ? 1366 : 1024;
}

bool GameContext::OnInit() {
    AppActive = appIsActive() != 0;
    // Made before anything can play, so the list outlives the sound effects' cache, whose actors
    // hand their sounds to it at exit.
    GetDelayedSoundReleases();
    grInitPyro();
    mflect::finalize_registry();
    Game::ResourceFrontEnd::GetManifest().Load();
    StartRenderer(appIsFullscreen());
    sndInit();
    Game::CreateCursors();
    LoadSamples();
    return true;
}

void GameContext::OnExit() {
    ReleaseSamples();
    Game::DestroyCursors();
    Engine::Utils::ClearActorCache();
    sndDone();
    grDonePyro();
    grDone(false);
}

bool GameContext::OnFrame() {
    UpdateSamples(appGetDeltaTime());
    UpdateDelayedSoundReleases(1.0f / 60.0f);
    AppActive = appIsActive() != 0;
    RenderFrame();
    return false;
}

void GameContext::RenderFrame() {
    if (FullscreenToggleRequested) {
        StartRenderer(appIsFullscreen() ^ 1);
        FullscreenToggleRequested = false;
        return;
    }
    if (grBeginFrame()) {
        DrawSamples();
        grEndFrame(nullptr, nullptr);
    }
}

bool GameContext::OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kInputNotification && wParam == kNotifyMaximised && !(appIsFullscreen() & 1))
        FullscreenToggleRequested = true;
    if (message == WM_KEYDOWN && wParam == VK_RETURN && (lParam & KF_ALTDOWN_BIT))
        FullscreenToggleRequested = true;
    return false;
}

bool GameContext::OnMessage(int code, const void* first, const void* second) {
    return true;
}

bool GameContext::IsWeakDevice() {
    return false;
}
