// What a player with a fully built island waits for: the whole game process starting from that
// save against a bare read of the same keys and against an empty save's start; start-up as the
// plants grow in number; the same save started many times; one harvest tap end to end against
// one bare WAL transaction. Every save is built by the headless game on the real SQLite store
// with its reminders wired.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AcceptedSave.h"
#include "BareSqlite.h"
#include "BenchProcess.h"
#include "FullIsland.h"
#include "KeptGame.h"
#include "Pairs.h"
#include "SaveFolders.h"
#include "TimedStore.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "plants/Growable.h"
#include "plants/GrowableManager.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
const engine::DateTime kBuilt = engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0);
/// The clock of every later start: five minutes on, every plant still growing.
constexpr const char* kStartClock = "2026-03-14 09:05:00";

AppOptions Options(const fs::path& dir, engine::DateTime clock) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 7;
    options.clock = clock;
    return options;
}

/// A data folder with a save in it: the island built by the game and closed; a new player's
/// island when `built` is false.
class SavedIsland {
  public:
    SavedIsland(int plants, int buildings, bool built = true) : dir_(bench::MakeFolder("bench")) {
        SeedAcceptedSave(dir_);
        bench::KeptGame::End();
        GameApp app(Options(dir_, kBuilt));
        app.RunFrame(kFrame);
        if (built) {
            built_ = FullIsland{plants, buildings}.Build(app.scene());
        }
    }
    ~SavedIsland() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const fs::path& dir() const { return dir_; }
    const FullIsland::Built& built() const { return built_; }
    /// Puts a copy of the save in `target`, replacing what is there.
    void CopyTo(const fs::path& target) const {
        fs::remove_all(target);
        fs::copy(dir_, target, fs::copy_options::recursive);
    }

  private:
    fs::path dir_;
    FullIsland::Built built_;
};

const SavedIsland& FullSave() {
    static const SavedIsland save(150, 60);
    return save;
}
const SavedIsland& EmptySave() {
    static const SavedIsland save(0, 0, false);
    return save;
}

/// A script that runs the first frame, in which the game starts up, and then prints one short
/// store entry: the first byte of output marks the end of the first frame.
const fs::path& FirstFrameScript() {
    static const fs::path script = [] {
        const fs::path file = fs::temp_directory_path() / "verdania-bench-first-frame.txt";
        std::ofstream(file) << "frames 1\nstore ppl\n";
        return file;
    }();
    return script;
}

void StartProcess(benchmark::State& state, const SavedIsland& save) {
    const std::vector<std::string> command = {bench::GamePath().string(),
                                              "--headless",
                                              "--data-dir",
                                              save.dir().string(),
                                              "--clock",
                                              kStartClock,
                                              "--seed",
                                              "7",
                                              FirstFrameScript().string()};
    // Timed from the spawn to the first frame's end; the orderly quit after it is not.
    for (auto _ : state) {
        const double seconds = bench::SecondsToFirstOutput(command);
        if (seconds < 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ProcessStartFullIsland(benchmark::State& state) {
    state.counters["plants"] = FullSave().built().plants;
    state.counters["buildings"] = FullSave().built().buildings;
    StartProcess(state, FullSave());
}
BENCHMARK(BM_ProcessStartFullIsland)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessStartEmptySave(benchmark::State& state) {
    StartProcess(state, EmptySave());
}
BENCHMARK(BM_ProcessStartEmptySave)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProcessBareReadFullIsland(benchmark::State& state) {
    const std::vector<std::string> command = {bench::BareReadPath().string(),
                                              (FullSave().dir() / "prefs.sqlite3").string()};
    for (auto _ : state) {
        if (bench::RunProcess(command) != 0) {
            state.SkipWithError("the bare read failed");
            return;
        }
    }
}
BENCHMARK(BM_ProcessBareReadFullIsland)->Unit(benchmark::kMillisecond);

/// One start in this process, as a restart makes it: the store opened, the scene built and
/// its first frame run.
void StartOnce(const fs::path& dir) {
    bench::KeptGame::End();
    GameApp app(Options(dir, *engine::DateTime::ParseIso(kStartClock)));
    app.RunFrame(kFrame);
}

/// All land bought and nothing else but the plants.
void BM_StartUpWithPlants(benchmark::State& state) {
    const SavedIsland save(static_cast<int>(state.range(0)), 0);
    state.counters["plants"] = save.built().plants;
    for (auto _ : state) {
        StartOnce(save.dir());
    }
}
BENCHMARK(BM_StartUpWithPlants)->Arg(0)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond);

/// The n-th start of the same full save in a row, timed alone.
void BM_NthStartOfTheSameSave(benchmark::State& state) {
    const fs::path dir = bench::MakeFolder("bench");
    for (auto _ : state) {
        state.PauseTiming();
        FullSave().CopyTo(dir);
        for (int64_t i = 1; i < state.range(0); ++i) {
            StartOnce(dir);
        }
        state.ResumeTiming();
        StartOnce(dir);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_NthStartOfTheSameSave)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

/// What of a harvest tap is timed: all of it, its store calls alone, or the rest.
enum class TapPart { Whole, Store, BesidesStore };

size_t RipePlants(const engine::Scene& scene) {
    size_t ripe = 0;
    for (const Growable* plant : scene.FindObjectsOfType<Growable>()) {
        ripe += plant->State == Enums::GrowableState::Ripe ? 1 : 0;
    }
    return ripe;
}

/// Whether a tap at a canvas point reaches the plant: no UI is over it, and the plant's collider
/// is the nearest the tap's ray meets, as a building standing in front would be otherwise.
bool TapReaches(const engine::Scene& scene, const engine::Camera& camera, engine::Vector2 point,
                const Growable& plant) {
    const engine::EventSystem* events = engine::EventSystem::Current(scene);
    if (events == nullptr || events->RaycastUi(point) != nullptr) {
        return false;
    }
    const engine::Ray ray =
        camera.ScreenPointToRay(engine::Canvas::CanvasToScreen(point, scene.screenSize));
    const auto hit = engine::Physics::Raycast(scene, ray, camera.farClipPlane,
                                              scene.layers().GetMask({"default"}));
    return hit && hit->collider->sceneObject().GetComponent<Growable>() == &plant;
}

/// One harvest tap on a ripe plant of the full island, from the press to the plant saved. The
/// game starts three hours after planting, when most kinds have ripened; each tap takes another
/// ripe plant that a tap reaches, and a frame runs between taps, untimed, after which the plant
/// must be harvested. The store's calls are timed apart, so a tap's own work and its store's are
/// reported each.
void HarvestTaps(benchmark::State& state, TapPart part) {
    const fs::path dir = bench::MakeFolder("bench");
    FullSave().CopyTo(dir);
    double storeSeconds = 0;
    AppOptions options = Options(dir, kBuilt.AddSeconds(3 * 3600));
    options.wrapStore = [&storeSeconds](std::unique_ptr<engine::PreferenceStore> store) {
        return std::make_unique<bench::TimedStore>(std::move(store), storeSeconds);
    };
    bench::KeptGame::End();
    GameApp app(options);
    app.RunFrame(kFrame);
    engine::Scene& scene = app.scene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    std::vector<engine::Vector2> ripe;
    for (Growable* plant : scene.FindObjectsOfType<Growable>()) {
        if (plant->State != Enums::GrowableState::Ripe || camera == nullptr) {
            continue;
        }
        const engine::Vector3 screen = camera->WorldToScreenPoint(
            {static_cast<float>(plant->Position.x), 0, static_cast<float>(plant->Position.y)});
        const engine::Vector2 point =
            engine::Canvas::ScreenToCanvas({screen.x, screen.y}, scene.screenSize);
        if (screen.z > 0 && TapReaches(scene, *camera, point, *plant)) {
            ripe.push_back(point);
        }
    }
    state.counters["ripeOnScreen"] = static_cast<double>(ripe.size());
    size_t next = 0;
    for (auto _ : state) {
        if (next == ripe.size()) {
            state.SkipWithError("no ripe plant left that a tap reaches");
            break;
        }
        const size_t ripeBefore = RipePlants(scene);
        storeSeconds = 0;
        const auto start = std::chrono::steady_clock::now();
        app.PointerDown(ripe[next]);
        app.PointerUp(ripe[next]);
        const double whole =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++next;
        state.SetIterationTime(part == TapPart::Whole   ? whole
                               : part == TapPart::Store ? storeSeconds
                                                        : whole - storeSeconds);
        app.RunFrame(kFrame);
        if (RipePlants(scene) + 1 != ripeBefore) {
            state.SkipWithError("a tap harvested nothing");
            break;
        }
    }
    fs::remove_all(dir);
}

void BM_HarvestTap(benchmark::State& state) {
    HarvestTaps(state, TapPart::Whole);
}
BENCHMARK(BM_HarvestTap)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HarvestTapStore(benchmark::State& state) {
    HarvestTaps(state, TapPart::Store);
}
BENCHMARK(BM_HarvestTapStore)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HarvestTapBesidesStore(benchmark::State& state) {
    HarvestTaps(state, TapPart::BesidesStore);
}
BENCHMARK(BM_HarvestTapBesidesStore)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

const bench::PairRegistration kStartVsBareRead{"BM_ProcessStartFullIsland/manual_time",
                                               "BM_ProcessBareReadFullIsland"};
const bench::PairRegistration kStartVsEmpty{"BM_ProcessStartFullIsland/manual_time",
                                            "BM_ProcessStartEmptySave/manual_time"};
const bench::PairRegistration kPlants600Vs150{"BM_StartUpWithPlants/600",
                                              "BM_StartUpWithPlants/150"};
const bench::PairRegistration kPlants150Vs0{"BM_StartUpWithPlants/150", "BM_StartUpWithPlants/0"};
const bench::PairRegistration kTwentiethVsFirst{"BM_NthStartOfTheSameSave/20",
                                                "BM_NthStartOfTheSameSave/1"};
const bench::PairRegistration kTapStoreVsTransaction{"BM_HarvestTapStore/iterations:10/manual_time",
                                                     "BM_BareSqliteWalTransaction/3/150/40"};
const bench::PairRegistration kTapVsTransaction{"BM_HarvestTap/iterations:10/manual_time",
                                                "BM_BareSqliteWalTransaction/3/150/40"};

}  // namespace
