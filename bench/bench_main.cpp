// Runs every benchmark, repeated (five times unless told otherwise) with the repetitions of all
// benchmarks interleaved in random order, so that a change in the machine's load falls on a game
// measurement and its baseline alike; then prints each game measurement as a ratio of medians to
// its baseline. A benchmark that measures the game and its baseline in turn within each
// repetition reports its own "ratio", printed as the median over the repetitions.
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
double Median(std::vector<double> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, std::vector<double>> realTimeNs;
    /// Per benchmark, the counters of the one that measures game and baseline in turn.
    std::map<std::string, std::map<std::string, std::vector<double>>> inTurn;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                realTimeNs[run.benchmark_name()].push_back(run.real_accumulated_time * 1e9 /
                                                           static_cast<double>(run.iterations));
                if (run.counters.count("ratio") > 0) {
                    for (const auto& [counter, value] : run.counters) {
                        inTurn[run.benchmark_name()][counter].push_back(value.value);
                    }
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Median(const std::string& name) const {
        auto found = realTimeNs.find(name);
        return found == realTimeNs.end() ? -1 : bench::Median(found->second);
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
    for (const auto& [name, counters] : reporter.inTurn) {
        std::printf("ratio %s, frame by frame = %.2f (", name.c_str(),
                    bench::Median(counters.at("ratio")));
        const char* separator = "";
        for (const auto& [counter, values] : counters) {
            if (counter != "ratio") {
                std::printf("%s%s %.4g", separator, counter.c_str(), bench::Median(values));
                separator = ", ";
            }
        }
        std::printf("; medians of %zu repetitions)\n", counters.at("ratio").size());
    }
    return 0;
}
