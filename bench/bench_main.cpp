// Runs every benchmark, then prints each game measurement as a ratio to its baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "Pairs.h"

namespace bench {

std::vector<Pair>& Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

namespace {

// Keeps the real time per iteration of each run while the console reporter prints as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> realTimeNs;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                realTimeNs[run.benchmark_name()] =
                    run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const bench::Pair& pair : bench::Pairs()) {
        auto game = reporter.realTimeNs.find(pair.game);
        auto baseline = reporter.realTimeNs.find(pair.baseline);
        if (game == reporter.realTimeNs.end() || baseline == reporter.realTimeNs.end()) {
            continue;  // filtered out of this run
        }
        std::printf("ratio %s / %s = %.2f\n", pair.game.c_str(), pair.baseline.c_str(),
                    game->second / baseline->second);
    }
    return 0;
}
