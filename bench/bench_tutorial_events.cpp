// One tutorial event through TutorialManager::OnEvent over a level of 40 steps, each waiting
// on an AND of a numeric wood condition and an OR group of two clicks (none becomes ready, so
// every event walks every tree and writes the level's steps back), beside a plain loop that
// compares the same 120 condition names and reads the number once per numeric condition.
#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "src/shell/tutorial_manager.h"

namespace {

constexpr int kSteps = 40;

std::string TutorialText() {
    std::string text = "<tutorial><level index=\"0\">";
    for (int id = 1; id <= kSteps; ++id)
        text += "<step id=\"" + std::to_string(id) +
                "\"><Conditions type=\"AND\"><condition type=\"resource_wood\" value=\"&gt;=50\"/>"
                "<Conditions type=\"OR\"><condition type=\"ObjectClick\" value=\"Tree_" +
                std::to_string(id) + "\"/><condition type=\"ObjectClick\" value=\"Bush_" +
                std::to_string(id) + "\"/></Conditions></Conditions></step>";
    return text + "</level></tutorial>";
}

void OnEventOver40Steps(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_tutorial.xml";
    std::ofstream(file) << TutorialText();
    TutorialManager& manager = TutorialManager::GetInstance();
    if (!manager.Load(file.string())) state.SkipWithError("the tutorial did not load");
    std::filesystem::remove(file);
    int wood = 0;
    for (auto _ : state) manager.OnEvent({"resource_wood", std::to_string(wood++ % 40)});
    manager.Load("");
}

void PlainConditionWalk(benchmark::State& state) {
    struct Condition {
        std::string type, value;
        bool numeric, satisfied = false;
    };
    std::vector<Condition> conditions;
    for (int id = 1; id <= kSteps; ++id) {
        conditions.push_back({"resource_wood", ">=50", true});
        conditions.push_back({"ObjectClick", "Tree_" + std::to_string(id), false});
        conditions.push_back({"ObjectClick", "Bush_" + std::to_string(id), false});
    }
    int wood = 0;
    for (auto _ : state) {
        const std::string name = "resource_wood", value = std::to_string(wood++ % 40);
        for (Condition& condition : conditions) {
            if (condition.type != name) continue;
            float number = 0.0f;
            std::from_chars(value.data(), value.data() + value.size(), number);
            condition.satisfied = condition.numeric ? number >= 50.0f : condition.value == value;
        }
        benchmark::DoNotOptimize(conditions.data());
    }
}

BENCHMARK(PlainConditionWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(OnEventOver40Steps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBesideAnchors(argc, argv, {{"OnEventOver40Steps", "PlainConditionWalk"}});
}
