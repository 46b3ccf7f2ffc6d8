// The JSON object reader beside RapidJSON's in-place parse of the same text (the anchor: what
// the reader cannot avoid): the game's settings document, the same members ten times over (the
// cost should grow with the text) and a sprite of a thousand frames (elements created and
// handed over). Every read also counts its allocations.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "bench/anchor_report.h"
#include "mflect/json_reader.h"
#include "mflect/type_info.h"
#include "src/data/game_settings.h"
#include "src/engine/sprite.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The program's own operator new counts every allocation; g++ takes the pairing of these with
// malloc and free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace {

std::string SettingsDocument() {
    std::ifstream file(WAYFORGE_SOURCE_DIR "/assets/res/json/settings.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (text.str().empty()) std::abort();
    return std::move(text).str();
}

// The root's members written the given number of times: a read applies each copy in turn.
std::string Repeated(const std::string& document, int times) {
    const std::string members =
        document.substr(document.find('{') + 1, document.rfind('}') - document.find('{') - 1);
    std::string text = "{" + members;
    for (int i = 1; i < times; ++i) text += "," + members;
    return text + "}";
}

std::string SpriteDocument(int frames) {
    std::string text = R"({"Frames": [)";
    for (int i = 0; i < frames; ++i) {
        if (i > 0) text += ",";
        text +=
            R"({"Width": "32", "Height": "48", "U": "0.125", "V": "0.5", "USize": "0.0625", "VSize": "0.25"})";
    }
    text += R"(], "Sequences": [{"Loop": "true", "Frames": [)";
    for (int i = 0; i < frames; ++i) text += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\"";
    text += R"(]}], "SequenceIndex": "0", "Time": "0", "Stopped": "false"})";
    return text;
}

// Both sides parse a fresh copy in place, as the reader does.
void Finish(benchmark::State& state, const std::string& document, long allocationsBefore) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - allocationsBefore),
                                                  benchmark::Counter::kAvgIterations);
}

void Parse(benchmark::State& state, const std::string& document) {
    const long before = allocations;
    for (auto _ : state) {
        std::string buffer = document;
        rapidjson::Document parsed;
        parsed.ParseInsitu<rapidjson::kParseIterativeFlag>(buffer.data());
        benchmark::DoNotOptimize(parsed.IsObject());
    }
    Finish(state, document, before);
}

template <class Object>
void Read(benchmark::State& state, const std::string& document, const char* type) {
    const long before = allocations;
    for (auto _ : state) {
        std::string buffer = document;
        Object object;
        mflect::deserialize_string(&object, type, buffer.data());
        benchmark::DoNotOptimize(&object);
    }
    Finish(state, document, before);
}

template <class Object>
void RegisterPair(const std::string& name, const std::string& document, const char* type) {
    benchmark::RegisterBenchmark(("Reader/" + name).c_str(), Read<Object>, document, type)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("RapidJSONParse/" + name).c_str(), Parse, document)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    mflect::finalize_registry();
    const std::string settings = SettingsDocument();
    RegisterPair<Game::GameSettings>("settings", settings, "GameSettings");
    RegisterPair<Game::GameSettings>("settings_x10", Repeated(settings, 10), "GameSettings");
    RegisterPair<Engine::Sprite>("sprite_frames", SpriteDocument(1000), "Sprite");
    // Ten times the text should cost ten times as much, within a tenth.
    return bench::RunBesideAnchors(argc, argv,
                                   {{"Reader/settings", "RapidJSONParse/settings", 2.0},
                                    {"Reader/settings_x10", "RapidJSONParse/settings_x10", 2.0},
                                    {"Reader/sprite_frames", "RapidJSONParse/sprite_frames", 2.0},
                                    {"Reader/settings_x10", "Reader/settings", 11.0}});
}
