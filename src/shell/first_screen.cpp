/*
 * Builds a preview scene from a layout and adds samples made in code: a paragraph with icons, a
 * tooltip and a line of text. The constructor finds the layout's actors by name or by type and
 * sets them going, keeping a comic page in comic_. After that OnUpdate only restarts that page,
 * and OnRender draws the text with font_, which is held from constructor to destructor.
 */
#include "src/shell/first_screen.h"

#include "engine/media/font/text.h"
#include "mflect/type_info.h"
#include "src/engine/button.h"
#include "src/engine/particle_system.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/rich_text.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/transform_actor.h"
#include "src/grid/game_resources.h"
#include "src/grid/grid_object.h"
#include "src/shell/game_context.h"
#include "src/widgets/animation_player.h"
#include "src/widgets/tooltip.h"

namespace {

constexpr const char* kPreviewLayout = "res/json/interface/preview.json";
// Each braced part describes an actor set into the line, here a sprite and the frame to show.
constexpr const char* kSampleMarkup =
    "Get 5 {\"@type\": \"SpriteActor\", \"SpriteId\": \"IMG_II_TIPS_ICONS\", \"SpriteFrame\": \"9\"} "
    "and 4 {\"@type\": \"SpriteActor\", \"SpriteId\": \"IMG_II_TIPS_ICONS\", \"SpriteFrame\": \"4\"}\n"
    "for the first camp";
constexpr const char* kSampleFont = "res/fonts/10_white";
constexpr const char* kSampleText = "Wayforge";
constexpr const char* kSampleEffect = "sparks";
constexpr const char* kPlayButton = "Play";

// Checked cast through the reflection data: null when the actor is of another type, so callers
// test the result.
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
    // Alpha 00 makes the tooltip start out transparent; the caller runs FadeIn after placing it.
    tooltip->SetColor(Engine::Color::FromArgb(0x00FFFFFF));
    return tooltip;
}

}  // namespace

FirstScreen::FirstScreen() {
    Engine::Actor* preview = Engine::Utils::LoadActor(kPreviewLayout, true);
    GetRoot()->InsertChild(preview, 0);
    // The tree is a grid object: placing it starts its sway in the wind.
    if (auto* tree = As<Game::GridObject>(preview->FindChild("Tree", false))) tree->OnPlaced();
    preview->ForEachChild(
        [this](Engine::Actor* actor) {
            // The three tests are independent; with several comic pages the last one visited stays
            // in comic_.
            if (auto* sprite = As<Engine::SpriteActor>(actor); sprite != nullptr && sprite->Animate)
                sprite->StartAnimation();
            if (auto* sound = As<Engine::SoundActor>(actor)) sound->Play();
            if (auto* page = As<Game::AnimationPlayer>(actor)) comic_ = page;
            return true;
        },
        true);
    if (auto* effect = As<Engine::ParticleSystem>(preview->FindChild(kSampleEffect, false)))
        effect->SetStopped(false);
    // Registered by code and shown normal, as the layout loader will do.
    if (auto* play = As<Engine::Button>(preview->FindChild(kPlayButton, false))) {
        RegisterButton(play, 1);
        play->SetState("NORMAL", nullptr);
    }
    // Added after the walk above, which therefore does not touch the samples. Both go in at index
    // 0, which leaves the tooltip at 0 and the paragraph at 1.
    preview->InsertChild(MakeSampleParagraph(), 0);
    Game::Tooltip* tooltip = MakeSampleTooltip();
    preview->InsertChild(tooltip, 0);
    tooltip->ShowAt({120.0f, 330.0f});
    tooltip->FadeIn();
    font_ = grLoadFont(kSampleFont);
}

FirstScreen::~FirstScreen() {
    grReleaseFont(font_);
}

void FirstScreen::OnUpdate(float) {
    // Key frame -1 marks a page that is not playing, so the comic starts over whenever it ends.
    if (comic_ != nullptr && comic_->GetKeyFrame() == -1) comic_->Start();
}

void FirstScreen::OnRender() {
    // On a 1024 by 768 screen this is the point 512, 504.
    grDrawText(kTextDrawState, font_, VirtualScreenWidth / 2, VirtualScreenHeight / 2 + 120, 1.0f, 1.0f,
               kSampleText, 0xFFFFFFFF, 0, 0, -1);
}
