// Reading a sprite document of some seven thousand members into objects, beside what RapidJSON
// alone takes to parse the same text: the reader should cost little more than the parse.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

#include "mflect/json_reader.h"
#include "mflect/type_info.h"
#include "src/engine/sprite.h"

namespace {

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

const std::string& Document() {
    static const std::string text = SpriteDocument(1000);
    return text;
}

void ParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        std::string buffer = Document();
        rapidjson::Document document;
        document.ParseInsitu<rapidjson::kParseIterativeFlag>(buffer.data());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

void ReadIntoSprite(benchmark::State& state) {
    for (auto _ : state) {
        std::string buffer = Document();
        Engine::Sprite sprite;
        mflect::deserialize_string(&sprite, "Sprite", buffer.data());
        benchmark::DoNotOptimize(sprite.GetFrameCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

BENCHMARK(ParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadIntoSprite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    mflect::finalize_registry();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
