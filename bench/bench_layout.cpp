// The main menu's layout and screen on the offscreen OpenGL context: LoadLayout of the menu
// with the prototype cache warm, beside a deep copy of the tree it gives; one fixed 16 ms step
// of the main menu plus its draw submission, beside the same pictures and texts drawn by
// plain calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/anchor_report.h"
#include "bench/game_folder_renderer.h"
#include "bench/untimed_frame_end.h"
#include "engine/app/ui/ui_entry.h"
#include "engine/media/font/text.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/sprite.h"
#include "mflect/type_info.h"
#include "src/engine/game_render_visitor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/shell/main_menu_screen.h"
#include "src/shell/profile_manager.h"

namespace {

// Two pairs of benchmarks run over one live main menu, which the first benchmark to ask for it
// builds through SharedScene and the later ones reuse. The loading pair needs that scene only for
// its setup, then works on layout trees of its own. The drawing pair works on the shared screen
// itself: one side steps and renders the whole window tree, the other collects the visible sprites
// and texts once and replays them from the render states they hold. main then sets each measured
// benchmark beside its anchor.
constexpr const char* kMenuLayout = "res/json/interface/main-menu.json";

// The cast is checked at run time against the type's reflection record, and PlainMenuDraw relies
// on a null result to pass over actors of other types.
template <class Type>
Type* As(Engine::Actor* actor) {
    return static_cast<Type*>(mflect::object_cast(actor, Type::StaticTypeInfo()));
}

struct Scene {
    Scene() {
        // The zero keeps a driver already set in the environment. This has to come before the
        // renderer starts, since SDL reads the variable when it initialises video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // kMenuLayout is a relative path, so the working directory must be the asset folder before
        // anything is loaded.
        std::filesystem::current_path(WAYFORGE_ASSETS);
        bench::StartGameFolderRenderer(1024, 768);
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
        // A player exists, so the menu stands alone without the first-profile box.
        ProfileManager::names = {"BENCH"};
        screen = new MainMenuScreen;
        Engine::Window::SetScreen(screen, false);
        RootWindow->Render();  // loads what the first drawing loads
    }

    MainMenuScreen* screen = nullptr;
};

Scene& SharedScene() {
    // The function static is built on the first call only, so repeated runs of a benchmark do not
    // start the renderer again.
    static Scene scene;
    return scene;
}

void LoadMenuLayout(benchmark::State& state) {
    SharedScene();
    for (auto _ : state) {
        // Making the window is kept off the clock, so only LoadLayout is timed.
        state.PauseTiming();
        auto window = std::make_unique<Engine::Window>();
        state.ResumeTiming();
        std::unique_ptr<Engine::Actor> layout(window->LoadLayout(kMenuLayout, false));
        benchmark::DoNotOptimize(layout.get());
        state.PauseTiming();
        // The layout goes before the window that loaded it, and both are destroyed while the timer
        // is stopped.
        layout.reset();
        window.reset();
        state.ResumeTiming();
    }
}

void CopyMenuTree(benchmark::State& state) {
    SharedScene();
    Engine::Window window;
    // One load before the loop supplies the tree, so each iteration times a clone and its
    // destruction.
    std::unique_ptr<Engine::Actor> layout(window.LoadLayout(kMenuLayout, false));
    for (auto _ : state) {
        std::unique_ptr<Engine::Actor> copy(layout->Clone());
        benchmark::DoNotOptimize(copy.get());
    }
}

void MenuStepAndDraw(benchmark::State& state) {
    SharedScene();
    for (auto _ : state) {
        RootWindow->Update(16);
        if (!grBeginFrame()) state.SkipWithError("no frame");
        RootWindow->Render();
        grFlush();
        bench::EndFrameUntimed(state);
    }
}

// The pictures and texts the screen shows, drawn where it drew them.
void PlainMenuDraw(benchmark::State& state) {
    Scene& scene = SharedScene();
    std::vector<Engine::SpriteActor*> sprites;
    std::vector<Engine::TextActor*> texts;
    // The lists hold plain pointers into the screen's tree; they stay good because the loop below
    // neither updates nor changes that tree.
    scene.screen->GetRoot()->ForEachChild(
        [&](Engine::Actor* actor) {
            if (!actor->IsVisible()) return true;
            auto* sprite = As<Engine::SpriteActor>(actor);
            if (sprite != nullptr && !sprite->GetSpriteId().empty()) sprites.push_back(sprite);
            if (auto* text = As<Engine::TextActor>(actor)) texts.push_back(text);
            return true;
        },
        true);
    for (auto _ : state) {
        if (!grBeginFrame()) state.SkipWithError("no frame");
        for (Engine::SpriteActor* sprite : sprites) {
            CSprite* picture = sprite->GetSprite().GetCurrentFrame().GetTexture().Get();
            const auto* base = dynamic_cast<const CBaseSprite*>(picture);
            // The frame size comes from CBaseSprite, so a null picture or one of another class is
            // left out.
            if (base == nullptr) continue;
            const Engine::RenderState& at = sprite->GetRenderState();
            grDrawSpriteRectDefault(static_cast<int>(at.Position.x), static_cast<int>(at.Position.y),
                                    base->frameWidth, base->frameHeight, picture, 0, 0, base->frameWidth,
                                    base->frameHeight, 0);
        }
        for (Engine::TextActor* text : texts) {
            const Engine::RenderState& at = text->GetRenderState();
            grDrawText(kTextDrawState, text->GetGraphFont(), static_cast<int>(at.Position.x),
                       static_cast<int>(at.Position.y), 1.0f, 1.0f, text->GetDisplayText().c_str(),
                       0xFFFFFFFF, 0, -1, -1);
        }
        grFlush();
        bench::EndFrameUntimed(state);
    }
}

BENCHMARK(CopyMenuTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadMenuLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainMenuDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuStepAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The last number of a pair is the goal for its ratio: with a copy at 100 microseconds, a goal
    // of 2.0 allows the load 200.
    return bench::RunBesideAnchors(
        argc, argv, {{"LoadMenuLayout", "CopyMenuTree", 2.0}, {"MenuStepAndDraw", "PlainMenuDraw", 1.5}});
}
