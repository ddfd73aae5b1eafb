// One player action, one transaction: whatever a tap or a click changes reaches the save in a
// single commit, and an action the game refuses commits nothing at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlaySession.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "plants/GrowableManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace {

using Enums::Product;

/// Passes everything to the game's real store and counts what reaches the disk as one commit:
/// the outermost batch that wrote something, or a write made outside any batch.
class CountingStore final : public engine::PreferenceStore {
  public:
    // Takes over the real store but keeps only a reference to the counter, so the int passed in
    // has to outlive this store.
    CountingStore(std::unique_ptr<engine::PreferenceStore> inner, int& commits)
        : inner_(std::move(inner)), commits_(commits) {}

    void SetInt(const std::string& k, int32_t v) override {
        Wrote([&] { inner_->SetInt(k, v); });
    }
    void SetFloat(const std::string& k, float v) override {
        Wrote([&] { inner_->SetFloat(k, v); });
    }
    void SetString(const std::string& k, const std::string& v) override {
        Wrote([&] { inner_->SetString(k, v); });
    }
    void DeleteKey(const std::string& k) override {
        Wrote([&] { inner_->DeleteKey(k); });
    }
    int32_t GetInt(const std::string& k, int32_t f) const override { return inner_->GetInt(k, f); }
    float GetFloat(const std::string& k, float f) const override { return inner_->GetFloat(k, f); }
    std::string GetString(const std::string& k, const std::string& f) const override {
        return inner_->GetString(k, f);
    }
    bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }
    std::optional<engine::StoredValue> Get(const std::string& k) const override {
        return inner_->Get(k);
    }
    std::vector<std::string> Keys() const override { return inner_->Keys(); }
    void BeginBatch() override {
        ++depth_;
        inner_->BeginBatch();
    }
    void EndBatch() override {
        inner_->EndBatch();
        // Batches nest, and a commit is counted when the outermost one closes. Begin, Begin,
        // SetInt, End leaves the depth at 1 and counts nothing; the second End brings it to 0 and
        // adds one. A batch without a write adds nothing, and clearing the flag keeps an empty
        // batch that follows from being counted.
        if (--depth_ == 0 && wroteInBatch_) {
            wroteInBatch_ = false;
            ++commits_;
        }
    }

  private:
    // Each setter and DeleteKey goes through here, so a new writing method has to do the same or
    // its writes go uncounted. Inside a batch a write only raises the flag; outside, it is a
    // commit of its own. Writing a value equal to the stored one counts as well.
    template <class Write>
    void Wrote(Write write) {
        write();
        if (depth_ > 0) {
            wroteInBatch_ = true;
        } else {
            ++commits_;
        }
    }

    std::unique_ptr<engine::PreferenceStore> inner_;
    int& commits_;
    int depth_ = 0;
    bool wroteInBatch_ = false;
};

// The lambda holds the counter by reference and hands it on to the store it builds, so the counter
// must live as long as the session that uses these options.
AppOptions Counting(int& commits) {
    AppOptions options;
    options.wrapStore = [&commits](std::unique_ptr<engine::PreferenceStore> store) {
        return std::make_unique<CountingStore>(std::move(store), commits);
    };
    return options;
}

class TransactionTest : public ::testing::Test {
  protected:
    // Declared before the session on purpose: members are built in this order and destroyed in
    // reverse, so the counter exists before the store refers to it and is still there when the
    // session goes.
    int commits = 0;
    PlaySession play{PlaySession::kSeed, Counting(commits)};

    void SetUp() override { play.Do("frames 2"); }

    ScoreManager& score() { return *ScoreManager::Instance; }
    /// How many commits one driver line makes.
    int CommitsOf(const std::string& line) {
        // Zeroing here drops the commits of the start-up and of earlier steps. Only writes made
        // while this one line runs are counted, not those of later frames.
        commits = 0;
        play.Do(line);
        return commits;
    }
    // Leaves the workshop selected but not yet placed; the caller's next tap on a cell builds it,
    // so that tap can be counted by itself.
    void PlaceBottling() {
        play.Do("press HUD/WorkshopsButton");
        play.Do("run 1");
        play.Do("press HUD/WorkshopsMenu/WorkshopsContent/Bottling");
        play.Do("run 1");
    }
    // Expects a workshop already standing on cell 2 2. A failed ASSERT returns from this helper
    // alone, and the calling test carries on.
    void OpenBottlingMenu() {
        play.Do("tap-cell 2 2");
        play.Do("run 1");
        ASSERT_EQ(HUDManager::Instance->State(), Enums::HUDState::BuilderMenu);
    }
};

TEST_F(TransactionTest, AHarvestTapCommitsOnce) {
    GrowableManager::Instance->InstantiateGrowable({2, 0, 2}, Enums::GrowableName::Tomato,
                                                   play.app().clock().Now(), 0, true,
                                                   Enums::GrowableState::Ripe);
    play.Do("run 61");
    // Read after the run, so that the rise checked below can come only from the tap.
    const int tomatoes = score().ProductScore(Product::Tomato);
    EXPECT_EQ(CommitsOf("tap-cell 2 2"), 1);
    EXPECT_GT(score().ProductScore(Product::Tomato), tomatoes) << "the tap harvested";
}

TEST_F(TransactionTest, APlacementAndAnOrderEachCommitOnce) {
    PlaceBottling();
    EXPECT_EQ(CommitsOf("tap-cell 2 2"), 1) << "price, claim and first record together";
    play.Do("run 1");
    // The ingredients are given before the counted press, so their own writes stay out of its
    // count. Two apples going to 0 shows that the order really took them.
    score().SetProduct(Product::CleanGlass, 1, true);
    score().SetProduct(Product::Apple, 2, true);
    OpenBottlingMenu();
    EXPECT_EQ(CommitsOf("press HUD/BuilderMenu/Panel/CreateButton"), 1)
        << "ingredients, run, experience and record together";
    EXPECT_EQ(score().ProductScore(Product::Apple), 0) << "the order was taken";
}

TEST_F(TransactionTest, ALandPurchaseCommitsOnce) {
    SettingsManager::Instance->UpdateExperienceLevel(2);
    score().SetCo2(1);
    ASSERT_TRUE(SettingsManager::Instance->ElibigleForMoreLand());
    play.Do("press HUD/LendMenuButton");
    play.Do("run 1");
    const int land = SettingsManager::Instance->LandLevel();
    EXPECT_EQ(CommitsOf("press HUD/UpgradeMenu/Panel/BuyUpgradeButton"), 1);
    EXPECT_EQ(SettingsManager::Instance->LandLevel(), land + 1);
}

TEST_F(TransactionTest, ARefusedActionCommitsNothing) {
    // A workshop the coins cannot pay for, then an order with its ingredients missing.
    const float money = score().Money();
    // SetMoney is used here as a change to the balance, not a new balance: minus the whole amount
    // leaves nothing to pay with, and the same amount added further down restores it.
    score().SetMoney(-money);
    play.Do("press HUD/WorkshopsButton");
    play.Do("run 1");
    EXPECT_EQ(CommitsOf("press HUD/WorkshopsMenu/WorkshopsContent/Bottling"), 0);
    ASSERT_EQ(HUDManager::Instance->State(), Enums::HUDState::IAPMenu) << "the shop opened";
    HUDManager::Instance->HideIAPMenu();
    play.Do("run 1");

    score().SetMoney(money);
    // Closing the shop has to lead back to the workshops menu, because the next press picks the
    // workshop there without opening the menu again.
    ASSERT_EQ(HUDManager::Instance->State(), Enums::HUDState::WorkshopsMenu);
    play.Do("press HUD/WorkshopsMenu/WorkshopsContent/Bottling");
    play.Do("run 1");
    play.Do("tap-cell 2 2");
    play.Do("run 1");
    OpenBottlingMenu();
    EXPECT_EQ(CommitsOf("press HUD/BuilderMenu/Panel/CreateButton"), 0);
}

}  // namespace
