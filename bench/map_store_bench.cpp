// What one element's save costs the player: Map.RegisterElement on the real SQLite store,
// against one bare SQLite transaction writing the same rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BareSqlite.h"
#include "Pairs.h"
#include "core/Map.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace {

// A beehive's record, about the size of a working building's.
const Properties kRecord = {{"collectedOn", "03/14/2026 09:00:00"},
                            {"level", "2"},
                            {"stored", "7"},
                            {"queue", R"([{"product":17,"started":"03/14/2026 09:00:00"}])"}};
constexpr Coord kCell{3, -2};
constexpr int kType = 6;

// A scene holding only the map, on a store in a fresh folder.
class MapOnDisk {
  public:
    MapOnDisk() {
        map_ = &scene_->CreateObject("Map").AddComponent<Map>();
        scene_->RunFrame(0);
    }
    ~MapOnDisk() {
        scene_.reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    Map& map() { return *map_; }
    engine::PreferenceStore& store() { return *store_; }

  private:
    static std::string NewFolder() {
        char pattern[] = "/tmp/verdania-bench-map-XXXXXX";
        return mkdtemp(pattern);
    }

    std::string folder_ = NewFolder();
    std::unique_ptr<engine::PreferenceStore> store_ =
        engine::OpenSqliteStore(folder_ + "/prefs.sqlite3");
    engine::TestClock clock_{engine::DateTime::FromCivil(2026, 3, 14, 9)};
    engine::Services services_{*store_, clock_};
    std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>(services_);
    Map* map_ = nullptr;
};

void BM_RegisterElement(benchmark::State& state) {
    MapOnDisk game;
    for (auto _ : state) {
        game.map().RegisterElement(Enums::MapElementName::Tool, kCell, kRecord, kType);
    }
}
BENCHMARK(BM_RegisterElement);

// The same three rows the registration writes, taken from the store after one registration.
void BM_BareTransactionOfARegistration(benchmark::State& state) {
    std::vector<bench::BareRow> rows;
    {
        MapOnDisk game;
        game.map().RegisterElement(Enums::MapElementName::Tool, kCell, kRecord, kType);
        const std::string key = Map::ElementKey(kCell);
        for (const std::string& name : {"elem" + key, "elemprop" + key, std::string("mapkeys")}) {
            rows.emplace_back(name, *game.store().Get(name));
        }
    }
    bench::BareSqliteFile file;
    for (auto _ : state) {
        file.WriteTransaction(rows);
    }
}
BENCHMARK(BM_BareTransactionOfARegistration);

const bench::PairRegistration kPair{"BM_RegisterElement", "BM_BareTransactionOfARegistration"};

}  // namespace
