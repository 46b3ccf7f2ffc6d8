#pragma once
// Prints each benchmark of the project beside its anchor: the console report, then one line per
// pair with both CPU times, their ratio and the goal the ratio is held against; and the same for
// the whole frame where both report a "frame_ms" counter (CPU milliseconds of a whole frame).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

struct AnchorPair {
    std::string project;  // benchmark names as registered
    std::string anchor;
    double goal;  // the ratio the project should stay within
};

class AnchorReporter : public benchmark::ConsoleReporter {
public:
    explicit AnchorReporter(std::vector<AnchorPair> pairs) : pairs_(std::move(pairs)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        double seconds = 0;  // CPU time per iteration
        double frameMs = 0;  // the "frame_ms" counter, 0 without one
        bool median = false;
    };
    std::vector<AnchorPair> pairs_;
    std::map<std::string, Figure> figures_;
};

// The whole main of a benchmark program with anchors.
int RunWithAnchors(int argc, char** argv, std::vector<AnchorPair> pairs);

}  // namespace bench
