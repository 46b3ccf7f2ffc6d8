// The per-frame work of an actor tree of 10,000 actors (one update step, one drawing pass) beside
// a walk over a std::vector of the same actors, and cloning a 200-actor template from the
// prototype cache beside copying a std::vector of 200 names. Each pair prints its ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "mflect/type_info.h"
#include "src/engine/game_render_visitor.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/transform_actor.h"

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 99;  // with the groups and the root: 10,000 actors
constexpr int kTemplateActors = 200;

// Builds a two-level tree and lists its nodes in creation order, each group followed by its
// leaves. The list holds 100 * (1 + 99) = 10,000 pointers; the root is not among them.
struct Tree {
    Engine::Actor root;
    std::vector<Engine::Actor*> all;
    Tree() {
        for (int g = 0; g < kGroups; ++g) {
            auto* group = new Engine::TransformActor();
            root.AddChild(group);
            all.push_back(group);
            for (int i = 0; i < kPerGroup; ++i) {
                auto* leaf = new Engine::TransformActor();
                leaf->Position = {static_cast<float>(i), static_cast<float>(g)};
                group->AddChild(leaf);
                all.push_back(leaf);
            }
        }
    }
};

// Built on the first call and shared by the three tree benchmarks, which fetch it before their
// timed loops so that building it is not measured.
Tree& SharedTree() {
    static Tree tree;
    return tree;
}

void VectorWalk(benchmark::State& state) {
    const std::vector<Engine::Actor*>& all = SharedTree().all;
    for (auto _ : state) {
        float sum = 0.0f;
        // Reads two things through each pointer, so the walk visits every actor and not just the
        // list.
        for (Engine::Actor* actor : all) sum += actor->Size.x + static_cast<float>(actor->GetChildCount());
        benchmark::DoNotOptimize(sum);
    }
}

void UpdateStep(benchmark::State& state) {
    Tree& tree = SharedTree();
    for (auto _ : state) tree.root.Update(0.016f);
}

void DrawingPass(benchmark::State& state) {
    Tree& tree = SharedTree();
    Engine::GameRenderVisitor visitor;
    Engine::RenderState base;
    base.Visitor = &visitor;
    for (auto _ : state) {
        tree.root.TraverseAsRoot(base);
        // The last leaf of the last group; reading its render state after the pass keeps the
        // result in use.
        benchmark::DoNotOptimize(tree.all.back()->GetRenderState().Position.x);
    }
}

// A template file of one root holding a 200-actor tree "Template" (ten groups of 19 leaves).
std::string TemplateFile() {
    // The initialiser runs once, so later calls return the same path without writing again. The
    // process id keeps concurrent runs apart, and the stream closes on return, before a caller can
    // read the file.
    static const std::string path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("wayforge-bench-" + std::to_string(getpid()) + ".json");
        std::ofstream out(file);
        out << R"({"@type": "Actor", "Children": [{"Name": "Template", "Children": [)";
        for (int g = 0; g < 10; ++g) {
            // The comma goes before each element but the first, as JSON allows none after the
            // last. Ten groups of 1 + 19 actors make the 200.
            out << (g ? "," : "") << R"({"@type": "TransformActor", "Name": "Group", "Children": [)";
            for (int i = 0; i < 19; ++i)
                out << (i ? "," : "")
                    << R"({"@type": "TransformActor", "Name": "Leaf", "Position": {"X": "1"}})";
            out << "]}";
        }
        out << "]}]}";
        return file.string();
    }();
    return path;
}

void NameVectorCopy(benchmark::State& state) {
    const std::vector<std::string> names(kTemplateActors, "Leaf");
    for (auto _ : state) {
        std::vector<std::string> copy = names;
        benchmark::DoNotOptimize(copy.data());
    }
}

// Times LoadActor on a reference made of the file's path, ">" and an actor's name. The first load,
// which reads the file, stays outside the loop.
void CloneFromCache(benchmark::State& state) {
    const std::string reference = TemplateFile() + ">Template";
    delete Engine::Utils::LoadActor(reference, false);  // fills the cache
    for (auto _ : state) {
        // The clone is deleted at the end of each iteration, so its destruction is timed too, as
        // is that of the copied vector in NameVectorCopy.
        std::unique_ptr<Engine::Actor> clone(Engine::Utils::LoadActor(reference, false));
        benchmark::DoNotOptimize(clone.get());
    }
}

// The report finds benchmarks by these function names, so renaming one means changing its string
// in main as well.
BENCHMARK(VectorWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawingPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(NameVectorCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(CloneFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    mflect::finalize_registry();
    // No pair sets a goal, so the report prints "-" in that column.
    bench::RunBesideAnchors(
        argc, argv,
        {{"UpdateStep", "VectorWalk"}, {"DrawingPass", "VectorWalk"}, {"CloneFromCache", "NameVectorCopy"}});
    Engine::Utils::ClearActorCache();
    // If CloneFromCache was filtered out, this call writes the file first and then removes it.
    std::filesystem::remove(TemplateFile());
    return 0;
}
