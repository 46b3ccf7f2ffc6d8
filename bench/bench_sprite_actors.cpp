// One frame of 2,000 animated sprite actors in one tree (an update step, then the drawing pass
// submitted through the batcher) on the offscreen OpenGL context, beside the same 2,000 quads
// handed to grDrawSpriteQuad in a plain loop. Prints the ratio, and the draw calls of the frame
// beside the goal: the distinct textures the sprites use, plus 2.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "bench/game_folder_renderer.h"
#include "bench/untimed_frame_end.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/sprite.h"
#include "src/engine/game_render_visitor.h"
#include "src/engine/utils/sprite_actors.h"

namespace {

// The two benchmarks share one scene, built on first use: it writes a throwaway game folder with
// four generated pictures, starts the renderer there and fills a root actor with animated sprites.
// SpriteActorFrame steps and traverses that tree and leaves its latest frame's draw-call count in
// the scene. PlainQuadLoop takes the actors' current pictures and submits quads at the same grid
// positions without the tree. The closing report compares the stored count with the textures
// behind the pictures; the count stays 0 unless SpriteActorFrame has run.
constexpr int kActors = 2000;
constexpr const char* kColours[] = {"red", "lime", "blue", "orange"};

struct Scene {
    std::filesystem::path folder;
    Engine::Actor root;
    std::vector<Engine::SpriteActor*> actors;
    int drawCalls = 0;

    Scene() {
        // The last argument, 0, keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        folder =
            std::filesystem::temp_directory_path() / ("wayforge-bench-sprites-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "res/t");
        std::filesystem::create_directories(folder / "res/json");
        // The relative res/ paths of the manifest and pictures below resolve against this folder,
        // so the change must come first.
        std::filesystem::current_path(folder);
        std::ofstream manifest("res/json/resources.json");
        manifest << R"({"ResourceSections": [{"Elements": [{"@type": "SetDefaults", "Path": "res/t"})";
        for (const char* colour : kColours) {
            // Appends four 32 x 32 tiles into one 128 x 32 strip, matching the four columns the
            // manifest gives each picture.
            const std::string command = std::string("convert -size 32x32 xc:") + colour +
                                        " xc:white xc:" + colour + " xc:black +append PNG24:res/t/" + colour +
                                        ".png";
            if (std::system(command.c_str()) != 0) std::abort();
            manifest << R"(, {"@type": "Image", "Id": ")" << colour << R"(", "Path": ")" << colour
                     << R"(", "Cols": "4", "Mode": "hor", "FrameDelay": "5", "Anim": "loop"})";
        }
        manifest << "]}]}";
        // Closing writes out the buffered text before the renderer starts.
        manifest.close();
        bench::StartGameFolderRenderer(1366, 768);
        // Integer division in i * 4 / kActors gives each colour 500 consecutive actors: 0 to 499
        // take red, 500 to 999 lime, and 1999 still gives index 3.
        for (int i = 0; i < kActors; ++i) {
            // Each picture in a run of its own, as the actors of one kind of object are.
            Engine::SpriteActor* actor = Engine::Utils::CreateSpriteActor(kColours[i * 4 / kActors], 0);
            // Fifty actors a row, forty rows. Steps of 27 and 19 are smaller than a 32-pixel
            // picture, so neighbours overlap; the last actor lies at 1323, 741.
            actor->SetPosition({static_cast<float>(i % 50) * 27, static_cast<float>(i / 50) * 19});
            actor->StartAnimation();
            root.AddChild(actor);
            actors.push_back(actor);
        }
    }
    ~Scene() {
        // Steps out of the folder first, so the process isn't left in a deleted working directory.
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder);
    }

    // The textures the sprites' pictures live in.
    int DistinctTextures() const {
        // The set counts a texture once however many tiles share it: four pictures on one page
        // would give 1.
        std::set<const void*> textures;
        for (const Engine::SpriteActor* actor : actors) {
            const auto* picture =
                dynamic_cast<const CBaseSprite*>(actor->GetSprite().GetCurrentFrame().GetTexture().Get());
            for (const sSpriteFrame& frame : picture->frames)
                for (const sSpriteTile& tile : frame) textures.insert(tile.GetTexture());
        }
        return static_cast<int>(textures.size());
    }
};

Scene& SharedScene() {
    static Scene scene;
    return scene;
}

void SpriteActorFrame(benchmark::State& state) {
    Scene& scene = SharedScene();
    Engine::GameRenderVisitor visitor;
    Engine::RenderState base;
    base.Visitor = &visitor;
    for (auto _ : state) {
        scene.root.Update(0.016f);
        if (!grBeginFrame()) state.SkipWithError("no frame");
        scene.root.TraverseAsRoot(base);
        // Submits the quads still batched before the draw calls are read.
        grFlush();
        scene.drawCalls = grGetStats().drawCalls;
        bench::EndFrameUntimed(state);
    }
    state.counters["draw_calls"] = scene.drawCalls;
}

void PlainQuadLoop(benchmark::State& state) {
    Scene& scene = SharedScene();
    std::vector<CSprite*> textures;
    // Gathered once before timing, so the loop measures only quad submission and every iteration
    // draws the same pictures.
    for (const Engine::SpriteActor* actor : scene.actors)
        textures.push_back(actor->GetSprite().GetCurrentFrame().GetTexture().Get());
    const sDrawState drawState = Engine::SpriteDrawState(0);
    const uint32_t colours[4] = {~0u, ~0u, ~0u, ~0u}, speculars[4] = {};
    const sFloatPoint texels[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    for (auto _ : state) {
        if (!grBeginFrame()) state.SkipWithError("no frame");
        for (int i = 0; i < kActors; ++i) {
            // The same grid as the scene's actors, so both benchmarks cover the same places.
            const float x = static_cast<float>(i % 50) * 27, y = static_cast<float>(i / 50) * 19;
            const sFloatPoint corners[4] = {{x, y}, {x + 32, y}, {x + 32, y + 32}, {x, y + 32}};
            grDrawSpriteQuad(drawState, corners, textures[static_cast<size_t>(i)], texels, colours, speculars,
                             0);
        }
        grFlush();
        bench::EndFrameUntimed(state);
    }
}

BENCHMARK(PlainQuadLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteActorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RunBesideAnchors(argc, argv, {{"SpriteActorFrame", "PlainQuadLoop"}});
    const Scene& scene = SharedScene();
    // At least 2 even with no textures, so the ratio below never divides by zero.
    const int goal = scene.DistinctTextures() + 2;
    std::printf("draw calls of a frame: %d, goal (distinct textures + 2): %d, ratio %.2f\n", scene.drawCalls,
                goal, static_cast<double>(scene.drawCalls) / goal);
    return 0;
}
