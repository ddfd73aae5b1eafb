// Start-up of a fully built island: what it writes and commits, and the reminders it leaves.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "FullIsland.h"
#include "GameFixture.h"
#include "content/MainScene.h"
#include "plants/GrowableManager.h"
#include "platform/ReminderQueue.h"
#include "platform/Scene.h"
#include "production/Producer.h"

namespace {

/// A store that counts what reaches it: commits (a batch with writes, or a write outside any
/// batch) and writes that leave a key as it was.
class CountingStore : public engine::PreferenceStore {
  public:
    // Every write outside a batch counts as one, and a batch counts as one however many writes it
    // holds.
    int commits = 0;
    std::set<std::string> unchangedWrites;
    std::set<std::string> changedKeys;

    void SetInt(const std::string& key, int32_t value) override { Write(key, value); }
    void SetFloat(const std::string& key, float value) override { Write(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
    int32_t GetInt(const std::string& key, int32_t fallback) const override {
        return inner_->GetInt(key, fallback);
    }
    float GetFloat(const std::string& key, float fallback) const override {
        return inner_->GetFloat(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        return inner_->GetString(key, fallback);
    }
    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    std::optional<engine::StoredValue> Get(const std::string& key) const override {
        return inner_->Get(key);
    }
    std::vector<std::string> Keys() const override { return inner_->Keys(); }
    void DeleteKey(const std::string& key) override {
        // Counted before the deletion, while the key can still be looked up. Deleting a key that
        // is absent changes nothing and so counts as an unchanged write.
        Count(key, !inner_->HasKey(key));
        inner_->DeleteKey(key);
    }
    void BeginBatch() override { ++depth_; }
    void EndBatch() override {
        // Batches nest, and only the outermost end commits: Begin, Begin, SetInt, End, End gives
        // one commit. A batch without writes gives none.
        if (--depth_ == 0 && batchWrote_) {
            ++commits;
            batchWrote_ = false;
        }
    }
    // Leaves the batch depth and its write flag alone, so it belongs between batches.
    void ResetCounts() {
        commits = 0;
        unchangedWrites.clear();
        changedKeys.clear();
    }

  private:
    void Write(const std::string& key, engine::StoredValue value) {
        // Compares with the old value, so it must run before the write below. The type counts as
        // well: an absent key, or the same number stored as another type, is a change.
        Count(key, inner_->Get(key) == value);
        std::visit(
            [&](auto&& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>) {
                    inner_->SetInt(key, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    inner_->SetFloat(key, v);
                } else {
                    inner_->SetString(key, v);
                }
            },
            value);
    }
    // An unchanged write still counts towards the commits. A key can end up in both sets when it
    // is changed once and later written again with the same value.
    void Count(const std::string& key, bool unchanged) {
        (unchanged ? unchangedWrites : changedKeys).insert(key);
        if (depth_ > 0) {
            batchWrote_ = true;
        } else {
            ++commits;
        }
    }

    std::unique_ptr<engine::PreferenceStore> inner_ = engine::MakeMemoryStore();
    int depth_ = 0;
    bool batchWrote_ = false;
};

class NoDesktop : public engine::DesktopNotifier {
  public:
    // The queue needs a notifier, but these tests look at the stored reminders and not at what is
    // shown.
    void Show(const engine::NotificationChannel&, const std::string&, const std::string&) override {
    }
};

/// The full island's save, started as the app starts it: reminders restored, scene built, first
/// frame run.
class FullIslandStartTest : public ::testing::Test {
  protected:
    CountingStore store;
    engine::TestClock clock{engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0)};
    // Refers to the store and the clock, so both are declared before it.
    engine::Services services{store, clock};
    NoDesktop desktop;
    std::unique_ptr<engine::ReminderQueue> reminders;
    std::unique_ptr<engine::Scene> scene;
    FullIsland::Built built;

    void SetUp() override {
        // A fixed seed makes random choices repeat from run to run. It is set before the first
        // scene is built.
        services.randomSeed = 7;
        services.assetsDir = VERDANIA_ASSETS_DIR;
        StartGame();
        // The island is built into a running game and reaches the store from there, so each later
        // StartGame loads it as a saved game.
        built = FullIsland{}.Build(*scene);
    }
    void TearDown() override { scene.reset(); }

    void StartGame() {
        // Closed first, while the queue that services.notifications points at still exists.
        scene.reset();
        reminders = std::make_unique<engine::ReminderQueue>(store, clock, desktop);
        services.notifications = reminders.get();
        scene = std::make_unique<engine::Scene>(services);
        BuildMainScene(*scene);
        scene->RunFrame(1 / 60.0f);
    }
    // Looks at every slot of every producer in the current scene, so the result holds only until
    // the next StartGame.
    int ProducingSlots() const {
        int producing = 0;
        for (Producer* producer : scene->FindObjectsOfType<Producer>()) {
            for (const auto& [product, slot] : producer->ProductionLine) {
                producing += slot->IsProducing() ? 1 : 0;
            }
        }
        return producing;
    }
};

TEST_F(FullIslandStartTest, TheIslandIsFullyBuilt) {
    EXPECT_EQ(built.landLevel, 9);
    EXPECT_EQ(built.plants, 150);
    EXPECT_GE(built.buildings, 55);
    EXPECT_GE(built.queuedSlots, 15);
}

TEST_F(FullIslandStartTest, TwentyRestartsLeaveOneReminderPerGrowingPlantAndProductionSlot) {
    // Twenty starts 7 seconds apart move the clock by 140 seconds. Each start must replace the
    // reminders of the one before; adding to them would give about twenty times as many.
    for (int start = 0; start < 20; ++start) {
        clock.Advance(7);
        StartGame();
    }
    const size_t growing = GrowableManager::Instance->GrowableObjects.size();
    ASSERT_EQ(growing, 150u);
    const auto stored =
        nlohmann::json::parse(store.GetString(engine::ReminderQueue::KEY_REMINDERS, "[]"));
    // Read from the store and not from the queue, so it checks what the next start would find.
    ASSERT_EQ(stored.size(), growing + static_cast<size_t>(ProducingSlots()));
    // Each plant's reminder is due when it ripens.
    std::multiset<int64_t> ripening;
    for (const GrowableObject& plant : GrowableManager::Instance->GrowableObjects) {
        ripening.insert(plant.PlantedOn.AddSeconds(plant.TimeToMature).ticksMs);
    }
    // A multiset, because plants may ripen at the same moment and each still needs its own
    // reminder. Comparing the two sets ignores the order in which they were stored.
    std::multiset<int64_t> plantReminders;
    for (const nlohmann::json& reminder : stored) {
        // The ending of the text tells plant reminders from those for production.
        if (reminder.at("text").get<std::string>().ends_with(" has grown.")) {
            plantReminders.insert(reminder.at("at").get<int64_t>());
        }
    }
    EXPECT_EQ(plantReminders, ripening);
}

TEST_F(FullIslandStartTest, AStartCommitsOnceAndRewritesNoUnchangedKey) {
    StartGame();  // the first start after building may settle what building left
    // Clears the counts of building and of the settling start, so only the start below is
    // measured.
    store.ResetCounts();
    clock.Advance(5);
    StartGame();
    // A start with nothing to save may commit nothing at all, so zero passes too. More than one
    // means that writes happened outside a shared batch; the message lists the keys that changed.
    EXPECT_LE(store.commits, 1) << nlohmann::json(store.changedKeys).dump();
    EXPECT_TRUE(store.unchangedWrites.empty())
        << "rewritten unchanged: " << nlohmann::json(store.unchangedWrites).dump();
}

}  // namespace
