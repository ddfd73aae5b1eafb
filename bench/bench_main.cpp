// Runs every benchmark, repeated (five times unless told otherwise) with the repetitions of all
// benchmarks interleaved in random order, so that a change in the machine's load falls on a game
// measurement and its baseline alike; then prints each game measurement as a ratio of medians to
// its baseline.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "Pairs.h"

namespace bench {

std::vector<Pair>& Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

namespace {

// Keeps the real time per iteration of every repetition while the console reporter prints as
// usual.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, std::vector<double>> realTimeNs;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                realTimeNs[run.benchmark_name()].push_back(run.real_accumulated_time * 1e9 /
                                                           static_cast<double>(run.iterations));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Median(const std::string& name) const {
        auto found = realTimeNs.find(name);
        if (found == realTimeNs.end() || found->second.empty()) {
            return -1;
        }
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
};

/// Other work on the machine skews every figure; the report says how busy it was.
void PrintLoad(const char* when) {
    double load[3] = {};
    if (getloadavg(load, 3) == 3) {
        std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
    }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // A flag given on the command line holds over its default here.
    auto byDefault = [&args](const char* flag, char* withValue) {
        const size_t length = std::strlen(flag);
        if (std::none_of(args.begin(), args.end(),
                         [&](const char* arg) { return std::strncmp(arg, flag, length) == 0; })) {
            args.push_back(withValue);
        }
    };
    static char defaultRepetitions[] = "--benchmark_repetitions=5";
    static char defaultInterleaving[] = "--benchmark_enable_random_interleaving=true";
    byDefault("--benchmark_repetitions", defaultRepetitions);
    byDefault("--benchmark_enable_random_interleaving", defaultInterleaving);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    bench::PrintLoad("before the run");
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintLoad("after the run");
    benchmark::Shutdown();
    std::printf("\nmedians of the repetitions:\n");
    for (const auto& [name, times] : reporter.realTimeNs) {
        std::printf("median %s = %.4f ms (%zu repetitions)\n", name.c_str(),
                    reporter.Median(name) / 1e6, times.size());
    }
    for (const bench::Pair& pair : bench::Pairs()) {
        const double game = reporter.Median(pair.game);
        const double baseline = reporter.Median(pair.baseline);
        if (game < 0 || baseline <= 0) {
            continue;  // filtered out of this run
        }
        std::printf("ratio %s / %s = %.2f\n", pair.game.c_str(), pair.baseline.c_str(),
                    game / baseline);
    }
    return 0;
}
