#pragma once
// Runs a program's benchmarks and then prints each of the project's figures beside its anchor's
// (the same work done by a reference library or a plain loop, measured in the same run) with
// their ratio and the goal for it. A goal is reported, never enforced: a benchmark is a report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// A project figure and its anchor, as registered benchmark names, and the ratio aimed at (none
// when 0).
struct AnchorPair {
    std::string figure;
    std::string anchor;
    double goal = 0.0;
    // When above 0 the anchor is this fixed time, and `anchor` only its label (a frame's budget).
    double fixedAnchorMicros = 0.0;
};

// A benchmark that times its iterations one by one reports the fastest in this counter
// (microseconds), and the report takes it for the benchmark's time.
inline constexpr const char* kFastestPassCounter = "fastest_pass_us";

// The console report of the aggregates over the repetitions, keeping each benchmark's fastest
// repetition: CPU time per iteration (or its fastest iteration, kFastestPassCounter), and the
// "frame_ms" counter (CPU milliseconds of a whole frame) where a benchmark sets one. On a shared
// machine the fastest is the one least disturbed by other work, and the one that comes back from
// run to run.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto fastest = run.counters.find(kFastestPassCounter);
            Keep(times_, Name(run), fastest != run.counters.end() ? fastest->second.value : Micros(run));
            if (const auto frame = run.counters.find("frame_ms"); frame != run.counters.end())
                Keep(frameMs_, Name(run), frame->second.value);
        }
        if (!shown.empty()) benchmark::ConsoleReporter::ReportRuns(shown);
    }

    // The named benchmark's time in microseconds; negative when it did not run.
    double Micros(const std::string& name) const { return Find(times_, name); }
    // The named benchmark's whole-frame milliseconds; negative when it reports none.
    double FrameMs(const std::string& name) const { return Find(frameMs_, name); }

private:
    // The registered name, without the repetition count that Repetitions() adds.
    static std::string Name(const Run& run) {
        return run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
    }
    static double Micros(const Run& run) {
        return run.GetAdjustedCPUTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    static void Keep(std::map<std::string, double>& table, const std::string& name, double value) {
        const auto [entry, added] = table.emplace(name, value);
        if (!added) entry->second = std::min(entry->second, value);
    }
    static double Find(const std::map<std::string, double>& table, const std::string& name) {
        const auto found = table.find(name);
        return found == table.end() ? -1.0 : found->second;
    }

    std::map<std::string, double> times_;
    std::map<std::string, double> frameMs_;
};

inline void PrintBesideAnchors(const CollectingReporter& times, const std::vector<AnchorPair>& pairs) {
    std::printf("\n%-34s %12s   %-30s %12s %8s   %s\n", "figure", "best us", "anchor", "best us", "ratio",
                "goal");
    for (const AnchorPair& pair : pairs) {
        const double figure = times.Micros(pair.figure);
        const double anchor =
            pair.fixedAnchorMicros > 0.0 ? pair.fixedAnchorMicros : times.Micros(pair.anchor);
        if (figure < 0.0 || anchor <= 0.0) continue;
        const double ratio = figure / anchor;
        std::printf("%-34s %12.1f   %-30s %12.1f %7.3gx   ", pair.figure.c_str(), figure, pair.anchor.c_str(),
                    anchor, ratio);
        if (pair.goal > 0.0)
            std::printf("<= %.2fx %s\n", pair.goal, ratio <= pair.goal ? "met" : "NOT MET");
        else
            std::printf("-\n");
        const double frame = times.FrameMs(pair.figure), anchorFrame = times.FrameMs(pair.anchor);
        if (frame > 0.0 && anchorFrame > 0.0)
            std::printf("  whole frame %.3f ms CPU, anchor %.3f ms, ratio %.2fx\n", frame, anchorFrame,
                        frame / anchorFrame);
    }
}

enum class Interleaving { Shuffled, InOrder };

// Runs the benchmarks the command line selects, then prints the pairs whose two benchmarks both
// ran. Unless the command line says otherwise, each runs ten times, its repetitions shuffled
// among the others' so that a figure and its anchor meet the same load; benchmarks that share
// state set up once per run (a GL context) run in order instead.
inline int RunBesideAnchors(int argc, char** argv, const std::vector<AnchorPair>& pairs,
                            Interleaving interleaving = Interleaving::Shuffled) {
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_repetitions=10"),
                            const_cast<char*>("--benchmark_min_time=0.2"),
                            const_cast<char*>(interleaving == Interleaving::Shuffled
                                                  ? "--benchmark_enable_random_interleaving=true"
                                                  : "--benchmark_enable_random_interleaving=false")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintBesideAnchors(reporter, pairs);
    return 0;
}

}  // namespace bench
