// What the game window costs while the player only looks: the real game process on a (virtual)
// display, left alone on the island for a few seconds, and the processor time it uses in that
// time. Its baseline is the same window told to draw every frame, as it did before it learnt to
// wait for something to change. The reported time of each repetition is the processor time
// used in the measured wall seconds; `cpu_share` is that time per wall second.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AcceptedSave.h"
#include "BenchProcess.h"
#include "FullIsland.h"
#include "Pairs.h"
#include "SaveFolders.h"
#include "VirtualDisplay.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/Clock.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// Start-up, the loading scene and the first draws of every sprite stay out of the measurement.
constexpr auto kSettle = std::chrono::seconds(4);
constexpr auto kMeasured = std::chrono::seconds(4);

const bench::SaveMadeNow& NewIsland() {
    static const bench::SaveMadeNow save("idle", false);
    return save;
}
const bench::SaveMadeNow& FullIsland150() {
    static const bench::SaveMadeNow save("idle", true);
    return save;
}

/// The processor time a process has used so far, user and system, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The command's name is in parentheses and may hold spaces; the fields follow its end.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            utime = std::stoull(field);
        } else if (index == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Plays a copy of the save in the window, without input, and measures its processor time per
/// measured stretch; -1 when the game could not run.
double IdleCpu(const bench::SaveMadeNow& save, bool drawEveryFrame) {
    const fs::path dir = bench::MakeFolder("idle");
    fs::remove_all(dir);
    fs::copy(save.dir(), dir, fs::copy_options::recursive);
    const std::vector<std::string> argv = {bench::GamePath().string(), "--data-dir", dir.string()};
    std::vector<char*> args = bench::ArgumentList(argv);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).starts_with("VERDANIA_REDRAW=")) {
            continue;
        }
        environment.emplace_back(*entry);
    }
    if (drawEveryFrame) {
        environment.emplace_back("VERDANIA_REDRAW=always");
    }
    std::vector<char*> env;
    for (std::string& entry : environment) {
        env.push_back(entry.data());
    }
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    double used = -1;
    if (failed == 0) {
        std::this_thread::sleep_for(kSettle);
        const double before = CpuSeconds(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kMeasured);
        const double after = CpuSeconds(pid);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (before >= 0 && after >= 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            used = (after - before) * std::chrono::duration<double>(kMeasured).count() / wall;
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return used;
}

void Measure(benchmark::State& state, const bench::SaveMadeNow& save, bool drawEveryFrame) {
    static bench::VirtualDisplay display;
    if (!display.error().empty()) {
        state.SkipWithError(display.error().c_str());
        return;
    }
    double share = 0;
    for (auto _ : state) {
        const double used = IdleCpu(save, drawEveryFrame);
        if (used < 0) {
            state.SkipWithError("the game window did not run");
            return;
        }
        state.SetIterationTime(used);
        share = used / std::chrono::duration<double>(kMeasured).count();
    }
    state.counters["cpu_share"] = share;
}

void BM_IdleWindowNewIsland(benchmark::State& state) {
    Measure(state, NewIsland(), false);
}
void BM_IdleWindowNewIslandDrawingEveryFrame(benchmark::State& state) {
    Measure(state, NewIsland(), true);
}
void BM_IdleWindowFullIsland(benchmark::State& state) {
    Measure(state, FullIsland150(), false);
}
void BM_IdleWindowFullIslandDrawingEveryFrame(benchmark::State& state) {
    Measure(state, FullIsland150(), true);
}
BENCHMARK(BM_IdleWindowNewIsland)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWindowNewIslandDrawingEveryFrame)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWindowFullIsland)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWindowFullIslandDrawingEveryFrame)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

const bench::PairRegistration kNewIsland{"BM_IdleWindowNewIsland/iterations:1/manual_time",
                                         "BM_IdleWindowNewIslandDrawingEveryFrame/iterations:1/"
                                         "manual_time"};
const bench::PairRegistration kFullIsland{"BM_IdleWindowFullIsland/iterations:1/manual_time",
                                          "BM_IdleWindowFullIslandDrawingEveryFrame/iterations:1/"
                                          "manual_time"};

}  // namespace
