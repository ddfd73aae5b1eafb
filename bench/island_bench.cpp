// What a built-up island costs: one logic frame with 60 working buildings and 150 growing
// plants against a frame on an empty island, and the game scene's start-up from that save
// against the start-up from an empty one.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "KeptGame.h"
#include "Pairs.h"
#include "content/MainScene.h"
#include "core/Map.h"
#include "core/MapElement.h"
#include "core/SharedReferences.h"
#include "plants/GrowableManager.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace {

using Enums::MapElementName;

constexpr float kFrame = 1.0f / 60;
// Fills ten whole rows of the 15-wide grid in FillIsland; a larger count would run plants into row
// 5, where the buildings start.
constexpr int kPlants = 150;
constexpr int kBuildings = 60;

// `type` holds a ToolName or a MachineName value, as `kind` tells, and Build uses it as the index
// into the matching prefab list.
struct Kind {
    MapElementName kind;
    int type;
};
/// The working buildings, built round-robin: every timed tool and both distillers.
constexpr std::array<Kind, 6> kKinds = {{
    {MapElementName::Tool, static_cast<int>(Enums::ToolName::Beehive)},
    {MapElementName::Tool, static_cast<int>(Enums::ToolName::MushroomFarm)},
    {MapElementName::Tool, static_cast<int>(Enums::ToolName::FishingRod)},
    {MapElementName::Tool, static_cast<int>(Enums::ToolName::ShrimpCage)},
    {MapElementName::Machine, static_cast<int>(Enums::MachineName::Distiller)},
    {MapElementName::Machine, static_cast<int>(Enums::MachineName::DistillerL2)},
}};

/// A store and a clock that outlive the game scenes started on them.
class Save {
  public:
    Save() { services_.randomSeed = 7; }
    // Each call builds a new scene on the same store and clock, so what an earlier scene saved is
    // there for the next. The first frame is run here too, so it counts in the start-up times.
    std::unique_ptr<engine::Scene> Start() {
        bench::KeptGame::End();
        auto scene = std::make_unique<engine::Scene>(services_);
        BuildMainScene(*scene);
        scene->RunFrame(kFrame);
        return scene;
    }
    engine::Clock& clock() { return clock_; }

  private:
    // The order of these members matters: services_ is built from *store_ and clock_, so both must
    // be declared before it.
    std::unique_ptr<engine::PreferenceStore> store_ = engine::MakeMemoryStore();
    engine::TestClock clock_{engine::DateTime::FromCivil(2026, 3, 14, 9)};
    engine::Services services_{*store_, clock_};
};

// Needs a scene from Start() that is still alive, since the prefabs and the map are reached
// through their static Instance pointers. `at` throws if the type lies outside its prefab list.
void Build(engine::Scene& scene, Kind what, Coord cell) {
    const SharedReferences& references = *SharedReferences::Instance;
    const engine::Template& prefab =
        what.kind == MapElementName::Tool
            ? references.PrefabTools.at(static_cast<size_t>(what.type))
            : references.PrefabMachines.at(static_cast<size_t>(what.type));
    Map& map = *Map::Instance;
    engine::SceneObject& building = scene.Instantiate(prefab, map.LandContainer());
    building.transform().SetPosition({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
    map.PutMapElementSize(what.kind, cell, cell, cell);
    if (auto* element = building.GetComponentInChildren<MapElement>(true)) {
        element->EnsureInitialized();
    }
}

/// Plants on a 15 × 10 grid and the buildings in the rows beyond it, all working.
void FillIsland(Save& save, engine::Scene& scene) {
    for (int i = 0; i < kPlants; ++i) {
        // Columns run from -7 to 7 and rows from -5 to 4: plant 0 stands at (-7, -5), plant 149 at
        // (7, 4).
        const engine::Vector3 cell{static_cast<float>(i % 15 - 7), 0,
                                   static_cast<float>(i / 15 - 5)};
        GrowableManager::Instance->InstantiateGrowable(cell, Enums::GrowableName::TeaTree,
                                                       save.clock().Now(), 0, true,
                                                       Enums::GrowableState::Ripe);
    }
    for (int i = 0; i < kBuildings; ++i) {
        // Sixty buildings over six kinds give ten of each. They take rows 5 to 8, just past the
        // last plant row: building 0 is at (-7, 5), building 59 at (7, 8).
        Build(scene, kKinds[static_cast<size_t>(i) % kKinds.size()], {i % 15 - 7, 5 + i / 15});
    }
    // The first frame after filling runs here, outside the timed loops.
    scene.RunFrame(kFrame);
}

void BM_FrameWith60BuildingsAnd150Plants(benchmark::State& state) {
    Save save;
    auto scene = save.Start();
    FillIsland(save, *scene);
    for (auto _ : state) {
        scene->RunFrame(kFrame);
    }
}
BENCHMARK(BM_FrameWith60BuildingsAnd150Plants);

void BM_FrameOnAnEmptyIsland(benchmark::State& state) {
    Save save;
    auto scene = save.Start();
    for (auto _ : state) {
        scene->RunFrame(kFrame);
    }
}
BENCHMARK(BM_FrameOnAnEmptyIsland);

void BM_StartUpFromAFullSave(benchmark::State& state) {
    Save save;
    {
        // The inner block destroys the filled scene before timing starts, leaving only the store
        // and clock to carry the island over.
        auto scene = save.Start();
        FillIsland(save, *scene);
    }
    for (auto _ : state) {
        // The scene dies at the end of each pass, so its teardown is timed along with the
        // start-up, here and in the empty baseline alike.
        auto scene = save.Start();
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_StartUpFromAFullSave);

void BM_StartUpFromAnEmptySave(benchmark::State& state) {
    Save save;
    for (auto _ : state) {
        auto scene = save.Start();
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_StartUpFromAnEmptySave);

// The strings repeat the benchmark function names, so a renamed function needs its string changed
// too.
const bench::PairRegistration framePair{"BM_FrameWith60BuildingsAnd150Plants",
                                        "BM_FrameOnAnEmptyIsland"};
const bench::PairRegistration startPair{"BM_StartUpFromAFullSave", "BM_StartUpFromAnEmptySave"};

}  // namespace
