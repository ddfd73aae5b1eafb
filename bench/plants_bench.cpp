// What growing plants cost a frame: one logic frame of the game scene with 150 plants growing,
// against the same frame on an empty island.
#include <benchmark/benchmark.h>

#include <memory>

#include "KeptGame.h"
#include "Pairs.h"
#include "content/MainScene.h"
#include "plants/GrowableManager.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace {

constexpr float kFrame = 1.0f / 60;

/// The game scene on a memory store, with `plants` tea trees (the slowest to ripen) planted on
/// a grid of cells, all still growing while the benchmark runs.
class Island {
  public:
    explicit Island(int plants) {
        bench::KeptGame::End();
        services_.randomSeed = 7;
        BuildMainScene(*scene_);
        scene_->RunFrame(kFrame);
        for (int i = 0; i < plants; ++i) {
            const engine::Vector3 cell{static_cast<float>(i % 15 - 7), 0,
                                       static_cast<float>(i / 15 - 5)};
            GrowableManager::Instance->InstantiateGrowable(cell, Enums::GrowableName::TeaTree,
                                                           clock_.Now(), 0, true,
                                                           Enums::GrowableState::Ripe);
        }
        scene_->RunFrame(kFrame);
    }
    void Frame() { scene_->RunFrame(kFrame); }

  private:
    std::unique_ptr<engine::PreferenceStore> store_ = engine::MakeMemoryStore();
    engine::TestClock clock_{engine::DateTime::FromCivil(2026, 3, 14, 9)};
    engine::Services services_{*store_, clock_};
    std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>(services_);
};

void BM_FrameWith150Plants(benchmark::State& state) {
    Island island(150);
    for (auto _ : state) {
        island.Frame();
    }
}
BENCHMARK(BM_FrameWith150Plants);

void BM_FrameEmptyIsland(benchmark::State& state) {
    Island island(0);
    for (auto _ : state) {
        island.Frame();
    }
}
BENCHMARK(BM_FrameEmptyIsland);

const bench::PairRegistration pair{"BM_FrameWith150Plants", "BM_FrameEmptyIsland"};

}  // namespace
