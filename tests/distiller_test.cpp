// The solar and second-level distillers: water while below capacity, salt always, caught up
// across restarts, and the electric upgrade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IslandPlay.h"
#include "core/Coord.h"
#include "core/Map.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "machines/Distiller.h"
#include "machines/DistillerL2.h"
#include "platform/Scene.h"

namespace {

using Enums::MachineName;
using json = nlohmann::ordered_json;

class DistillerTest : public IslandPlay {
  protected:
    /// Each placement tops the coins up again, as the first did.
    void Place(MachineName machine, int x = 2, int y = 2) {
        Prepare();
        IslandPlay::Place(machine, {x, y});
    }
    json Element(MachineName machine) { return IslandPlay::Element(Enums::Name(machine)); }
    int64_t Water() { return score().Water(); }
    // SetWater takes a change and not a new level, so UseWater(2) on the full tank of 10 leaves 8.
    void UseWater(int units) { score().SetWater(-units); }
    /// Whole seconds until the distiller's running water timer yields; null when none runs.
    json SecondsToWater(const DistillerBase& d) {
        // Rounding hides the fraction of a second that frames leave behind. Null keeps "no timer"
        // apart from a timer that has reached 0, and lets one comparison cover both.
        return d.ProducingWater() ? json(std::lround(d.WaterSecondsLeft())) : json(nullptr);
    }
    // Dereferences the search result, so a distiller of this kind must have been placed. It is
    // looked up on each call, so tests can use it again after Restart.
    DistillerL2& SecondLevel() { return *play.app().scene().FindObjectOfType<DistillerL2>(); }
    Distiller& Solar() { return *play.app().scene().FindObjectOfType<Distiller>(); }
};

// Traced through: 10 units less 2 leaves 8, an hour makes it 9, and one unit from elsewhere fills
// the tank.
TEST_F(DistillerTest, APlacedDistillerMakesWaterOnlyBelowCapacity) {
    Place(MachineName::Distiller);
    ASSERT_FALSE(Element(MachineName::Distiller).is_null());
    EXPECT_EQ(Element(MachineName::Distiller)["state"], "Idle") << "the tank starts full";
    EXPECT_EQ(SettingsManager::Instance->catalogues().machines[MachineName::Distiller].currency,
              Enums::Currency::NotForSale);

    UseWater(2);
    EXPECT_EQ(SecondsToWater(Solar()), 3600);
    play.Do("run 3600");
    EXPECT_EQ(Water(), 9);
    // Filled by another source, the timer stops; the next use starts a full period.
    ScoreManager::Instance->SetWater(1);
    EXPECT_EQ(Element(MachineName::Distiller)["state"], "Idle");
    // These 1200 s pass with a full tank and must not count. A timer that had kept running would
    // show 2400 s at the check below instead of 3600.
    play.Do("run 1200");
    UseWater(1);
    EXPECT_EQ(SecondsToWater(Solar()), 3600);
}

// Water takes 3600 s a unit and salt 18000 s. In 12600 s closed, that is three water with 1800 s
// left, and no salt with 5400 s left. In 39600 s it is two salt, and 3600 s into the third leaves
// 14400.
TEST_F(DistillerTest, ARestartCreditsTheWaterAndSaltMadeWhileClosed) {
    struct Case {
        int water;
        int closedSeconds;
        int64_t water_after;
        // JSON and not a number, so that a case can expect null when no timer runs.
        json secondsToWater;
        int salt;
        int secondsToSalt;
    };
    const Case cases[] = {
        {5, 12600, 8, 1800, 0, 5400},       // 3.5 h: 3 water, the half hour left running
        {8, 12600, 10, nullptr, 0, 5400},   // the tank fills and no timer runs
        {5, 39600, 10, nullptr, 2, 14400},  // 11 h: 2 salt, the next 4 h later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.water) + " water, closed " + std::to_string(c.closedSeconds));
        for (const std::string& key : play.app().store().Keys()) {
            // The prefix takes in the per-cell records, such as the elemprop4,2 written in a later
            // test.
            if (key.starts_with("elem")) {
                play.app().store().DeleteKey(key);  // the last case's distiller
            }
        }
        play.Do("store delete mapkeys");
        play.Do("store delete MAP_ALLOCATIONS");
        play.Do("store delete MAP_AREAS");
        play.Do("store delete PRODUCT_SCORES");
        // Loads the game from the cleaned store, so that the new distiller finds cell 2,2 free and
        // the salt count begins at zero.
        Restart();
        Place(MachineName::Distiller);
        // Works from whatever level the last case left: the difference is used up, or added if it
        // is negative.
        UseWater(static_cast<int>(Water()) - c.water);
        // Moves the clock without playing the time through. The restart that follows has to credit
        // the gap from the saved times.
        play.Do("clock advance " + std::to_string(c.closedSeconds));
        Restart();
        EXPECT_EQ(Water(), c.water_after);
        EXPECT_EQ(SecondsToWater(Solar()), c.secondsToWater);
        // A product never made may be missing from the dump, which counts as 0.
        EXPECT_EQ(play.Dump()["products"].value("Salt", 0), c.salt);
        EXPECT_EQ(std::lround(Solar().SaltSecondsLeft()), c.secondsToSalt);
    }
}

// The jump is 365 days. Counted as time closed, one forward jump would be worth 31536000 / 18000 =
// 1752 salt, so even a single wrongly credited round shows. Restarting on both sides makes the
// game load and save at the earlier time as well.
TEST_F(DistillerTest, SettingTheClockBackAndForwardAgainMakesNoSalt) {
    Place(MachineName::Distiller);
    const double saltSecondsLeft = Solar().SaltSecondsLeft();
    for (int round = 0; round < 5; ++round) {
        play.Do("clock advance -31536000");
        Restart();
        play.Do("clock advance 31536000");
        Restart();
    }
    EXPECT_EQ(play.Dump()["products"].value("Salt", 0), 0);
    // Only the few frames run after each restart have passed.
    EXPECT_NEAR(Solar().SaltSecondsLeft(), saltSecondsLeft, 0.5);

    // A running game set back a year still shows the cycle's own time left.
    play.Do("clock advance -31536000");
    play.Do("run 60");
    // The two bounds together say that the minute played came off the timer and the year did not:
    // the time left has not grown, and has fallen by at most the 60 s run plus a second for
    // frames.
    EXPECT_LE(Solar().SaltSecondsLeft(), saltSecondsLeft);
    EXPECT_GE(Solar().SaltSecondsLeft(), saltSecondsLeft - 61);
}

TEST_F(DistillerTest, TheUpgradeHalvesTheCycleUnderWayAndTheLaterOnes) {
    Place(MachineName::Distiller);
    UseWater(1);
    play.Do("run 2400");  // 40 minutes into the hour
    play.Do("tap-cell 2 2");
    EXPECT_EQ(play.Dump()["hud"]["state"], "UpgradeMenu");

    // Short of coins: the shop opens and nothing changes.
    const float money = ScoreManager::Instance->Money();
    // SetMoney adds its argument, so taking away all the money and adding 50 leaves exactly 50,
    // too little for the upgrade.
    ScoreManager::Instance->SetMoney(-money + 50);
    Solar().BuyUpgrade();
    EXPECT_EQ(play.Dump()["hud"]["state"], "IAPMenu");
    EXPECT_FALSE(Solar().Upgraded);

    ScoreManager::Instance->SetMoney(100);
    Solar().BuyUpgrade();
    EXPECT_TRUE(Solar().Upgraded);
    // 50 coins and the 100 added make 150, and the upgrade takes 100 of them.
    EXPECT_EQ(ScoreManager::Instance->Money(), 50);
    // 2400 of the 3600 s had passed, so 1200 are left. The shorter period of 1800 s shows up in
    // the cycle after this one.
    EXPECT_EQ(SecondsToWater(Solar()), 1200);
    // Leaves 7 units, so the one that comes next makes 8 and another cycle starts. Without this
    // the tank would go from 9 to 10, and no timer would be left to read.
    UseWater(2);
    play.Do("run 1200");
    EXPECT_EQ(SecondsToWater(Solar()), 1800);

    Restart();  // the upgrade is kept
    EXPECT_TRUE(Solar().Upgraded);
    EXPECT_EQ(Element(MachineName::Distiller)["waterGenerationTime"], 1800);
}

// The tank of 10 grows to 30, so the 10 units held are below capacity and the timer starts at
// once. Later, 1500 s closed are two cycles of 600 s and 300 s of a third, taking the water from
// 11 to 13.
TEST_F(DistillerTest, TheSecondLevelDistillerAddsCapacityAndMakesWaterEveryTenMinutes) {
    Place(MachineName::DistillerL2);
    EXPECT_EQ(SettingsManager::Instance->MaxWaterCapacity(), 30);
    EXPECT_EQ(SecondsToWater(SecondLevel()), 600);
    play.Do("run 600");
    EXPECT_EQ(Water(), 11);

    play.Do("clock advance 1500");  // 2 more units and half a cycle
    Restart();
    EXPECT_EQ(SettingsManager::Instance->MaxWaterCapacity(), 30) << "added once per start";
    EXPECT_EQ(Water(), 13);

    play.Do("clock advance -86400");  // set back: nothing made, nothing lost
    Restart();
    EXPECT_EQ(Water(), 13);
    EXPECT_EQ(Element(MachineName::DistillerL2)["state"], "Producing");
}

TEST_F(DistillerTest, TheDistillerFollowsTheLandOutwardAndALostFlagLoadsBasic) {
    Place(MachineName::Distiller, 3, 2);
    // Two expansions make the island 1.24 times wider: the cell 3,2 moves out to 4,2.
    for (int bought = 0; bought < 2; ++bought) {
        ScoreManager::Instance->SetCo2(10000);
        ScoreManager::Instance->SetMoney(100000);
        ASSERT_TRUE(SettingsManager::Instance->ExpandLand());
    }
    const json distiller = Element(MachineName::Distiller);
    ASSERT_FALSE(distiller.is_null());
    EXPECT_EQ(distiller["position"], "4,2");
    EXPECT_EQ(Solar().Position, (Coord{4, 2}));
    // Moving must not leave a second record behind under the old cell.
    EXPECT_EQ(play.Dump()["elements"].size(), 1u);

    // The inner dump turns the record into text and the outer one quotes that text as a JSON
    // string, the form in which "store set" accepts a text value. The record deliberately has no
    // upgrade flag.
    play.Do("store set elemprop4,2 " +
            json(json({{"position", "\"4,2\""}, {"type", "0"}}).dump()).dump());
    Restart();
    EXPECT_EQ(Solar().Position, (Coord{4, 2}));
    EXPECT_FALSE(Solar().Upgraded) << "a record without its flag is a basic distiller";
}

TEST_F(DistillerTest, BelowLevelThreeATapOffersNoUpgradeButTellsWhatTheDistillerIsDoing) {
    Place(MachineName::Distiller);
    SettingsManager::Instance->UpdateExperienceLevel(2);
    // Takes the tank below capacity, since a full one has no running timer and the message would
    // have no next water to announce.
    ScoreManager::Instance->SetWater(-5);
    play.Do("tap-cell 2 2");
    EXPECT_EQ(play.Dump()["hud"]["state"], "InfoPopup");
    EXPECT_EQ(Popup(), "Water Distiller\nNext water in 1h 00m.\nNext salt in 5h 00m.");
}

TEST_F(DistillerTest, ASecondLevelDistillerTappedSaysWhenItsWaterComesOrThatTheTankIsFull) {
    Place(MachineName::DistillerL2);
    // The popup has to be closed, and given 60 frames to go, before the next tap can reach the
    // cell. Those frames are one second of game time.
    auto tapAndClose = [this] {
        play.Do("tap-cell 2 2");
        const nlohmann::json said = Popup();
        play.Do("press HUD/InfoPopup/Panel/CloseButton");
        play.Do("frames 60");
        return said;
    };
    EXPECT_EQ(tapAndClose(), "Distiller L2\nNext water in 10m 00s.");
    // The second spent closing the popup and these 59 make a full minute, so 600 s have become
    // 540, shown as 9m 00s.
    play.Do("run 59");
    EXPECT_EQ(tapAndClose(), "Distiller L2\nNext water in 9m 00s.");
    ScoreManager& score = *ScoreManager::Instance;
    // Adds exactly the missing units, as SetWater takes a change.
    score.SetWater(static_cast<int>(SettingsManager::Instance->MaxWaterCapacity() - score.Water()));
    EXPECT_EQ(tapAndClose(), "Distiller L2\nThe water tank is full.");
}

}  // namespace

TEST_F(DistillerTest, AGameKilledRightAfterThePlacementKeepsTheDistillerAndItsPrice) {
    SettingsManager::Instance->UpdateExperienceLevel(20);
    ScoreManager::Instance->SetMoney(1000);
    const int price =
        SettingsManager::Instance->catalogues().machines[MachineName::Distiller].price;
    const float paid = ScoreManager::Instance->Money() - static_cast<float>(price);
    // Selects and places the machine through the HUD and a tap, as a player does, and not through
    // the fixture's Place, which would top the coins up.
    HUDManager::Instance->SelectMachine(static_cast<int>(MachineName::Distiller), nullptr);

    play.Do("tap-cell 2 2");
    Restart();  // killed before the distiller's own start-up ran

    // Money, object and map cell are checked together, because a save caught halfway could keep
    // one without the others, such as a price paid for a distiller that is gone.
    EXPECT_EQ(ScoreManager::Instance->Money(), paid);
    EXPECT_NE(play.app().scene().FindObjectOfType<Distiller>(), nullptr);
    EXPECT_TRUE(Map::Instance->IsCellOccupied({2, 2}));
}
