#pragma once
// A console reporter that keeps the time per iteration of every run and prints one benchmark's
// time as a multiple of another's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const std::string& name, const std::string& anchor) const {
        const auto measured = times_.find(name), base = times_.find(anchor);
        if (measured == times_.end() || base == times_.end() || base->second <= 0) return;
        std::printf("%s / %s: %.2f\n", name.c_str(), anchor.c_str(), measured->second / base->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace bench
