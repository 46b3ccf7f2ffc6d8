/*
 * Passes benchmark results through to the console report and remembers one CPU time per function
 * name, then prints each project figure beside its anchor. The benchmark library calls ReportRuns
 * for each batch of results and Finalize once at the end, so the map filled by the former is
 * complete when the latter reads it.
 */
#include "bench/anchor_reporter.h"

#include <cstdio>

namespace bench {

void AnchorReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        // Repeated runs are summed up by their median; a single run stands for itself.
        Figure& figure = figures_[run.run_name.function_name];
        // Once a median is stored, only another median may replace it.
        if (figure.median && !median) continue;
        const auto frame = run.counters.find("frame_ms");
        // The adjusted time is in the run's display unit; dividing by the unit's multiplier gives
        // seconds, so 250 us / 1e6 = 0.00025 s.
        figure = {run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                  frame == run.counters.end() ? 0.0 : frame->second.value, median};
    }
}

void AnchorReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const AnchorPair& pair : pairs_) {
        const auto project = figures_.find(pair.project), anchor = figures_.find(pair.anchor);
        // A command-line filter may leave out either side of a pair, which then prints nothing.
        if (project == figures_.end() || anchor == figures_.end() || anchor->second.seconds <= 0) continue;
        const double ratio = project->second.seconds / anchor->second.seconds;
        std::printf("%s %.3f ms CPU, anchor %s %.3f ms, ratio %.2f (goal: at most %.2f)\n",
                    pair.project.c_str(), project->second.seconds * 1e3, pair.anchor.c_str(),
                    anchor->second.seconds * 1e3, ratio, pair.goal);
        if (project->second.frameMs > 0 && anchor->second.frameMs > 0)
            std::printf("  whole frame %.3f ms CPU, anchor %.3f ms, ratio %.2f\n", project->second.frameMs,
                        anchor->second.frameMs, project->second.frameMs / anchor->second.frameMs);
    }
}

int RunWithAnchors(int argc, char** argv, std::vector<AnchorPair> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    AnchorReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
