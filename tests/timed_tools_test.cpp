// The beehive, fishing rod, mushroom farm and shrimp cage: placed from the tools menu, filling
// in real time, caught up across restarts, and collected with a tap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IslandPlay.h"
#include "core/Map.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Scene.h"
#include "tools/TimedHarvestTool.h"

namespace {

using Enums::ToolName;
using json = nlohmann::ordered_json;

struct ToolCase {
    ToolName tool;
    int x, y;  ///< a cell of the ground it is built on
    const char* product;
    int period;
    const char* timeKey;
    const char* unitsKey;
};

const ToolCase kTools[] = {
    {ToolName::Beehive, 2, 2, "Honey", 7200, "LastTimeHoneyCollected", "HoneyAvailable"},
    {ToolName::FishingRod, 0, -7, "Herring", 1800, "LastTimeHerringCollected", "HerringAvailable"},
    {ToolName::MushroomFarm, -2, 2, "Mushroom", 1200, "LastTimeMushroomCollected",
     "MushroomAvailable"},
    {ToolName::ShrimpCage, 2, -7, "Shrimp", 1200, "LastTimeShrimpCollected", "ShrimpAvailable"},
};

class TimedToolsTest : public IslandPlay {
  protected:
    /// Each placement tops the coins up again, as the first did.
    void Place(const ToolCase& c) {
        Prepare();
        IslandPlay::Place(c.tool, {c.x, c.y}, 2);
    }
    void Tap(const ToolCase& c) { TapCell({c.x, c.y}, 2); }
    /// The dump of the one tool of a kind.
    json Element(ToolName tool) { return IslandPlay::Element(Enums::Name(tool)); }
    /// Whole seconds until the tool's running timer yields; null when none runs.
    json SecondsToNext(ToolName tool) {
        for (const TimedHarvestTool* t : play.app().scene().FindObjectsOfType<TimedHarvestTool>()) {
            if (t->Name == tool) {
                return t->Producing() ? json(std::lround(t->SecondsToNextUnit())) : json(nullptr);
            }
        }
        return "no such tool";
    }
    int Stock(const char* product) { return play.Dump()["products"].value(product, 0); }
};

TEST_F(TimedToolsTest, EachToolFillsAfterItsPeriodAndATapCollectsOneUnit) {
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(Enums::Name(c.tool));
        Place(c);
        json tool = Element(c.tool);
        ASSERT_FALSE(tool.is_null());
        EXPECT_EQ(tool["filled"], 0);
        EXPECT_EQ(SecondsToNext(c.tool), c.period);
        // One of a kind: the menu offers no second one.
        EXPECT_EQ(SettingsManager::Instance->catalogues().tools[c.tool].currency,
                  Enums::Currency::NotForSale);

        // A tap while producing adds nothing and leaves the timer running; it says when the
        // next unit comes.
        const int before = Stock(c.product);
        Tap(c);
        EXPECT_EQ(Stock(c.product), before);
        EXPECT_EQ(SecondsToNext(c.tool), c.period);
        const std::string popup = Popup();
        EXPECT_TRUE(popup.ends_with("in " + Utils::TimeLeftText(c.period) + ".")) << popup;
        EXPECT_NE(popup.find(c.product), std::string::npos) << popup;
        play.Do("press HUD/InfoPopup/Panel/CloseButton");
        play.Do("frames 60");

        play.Do("run " + std::to_string(c.period));
        EXPECT_EQ(Element(c.tool)["filled"], 1);
        EXPECT_EQ(SecondsToNext(c.tool), nullptr) << "a full tool stands still";

        Tap(c);
        EXPECT_EQ(Stock(c.product), before + 1);
        EXPECT_EQ(Element(c.tool)["filled"], 0);
        EXPECT_EQ(SecondsToNext(c.tool), c.period);
        EXPECT_TRUE(Popup().is_null()) << "a collection needs no words";
    }
}

TEST_F(TimedToolsTest, AFishingRodRestartedMidCycleResumesWithTheRestOrStartsFull) {
    const ToolCase& rod = kTools[1];
    Place(rod);
    play.Do("run 600");  // 10 minutes into its half hour

    play.Do("clock advance 300");
    Restart();
    EXPECT_EQ(Element(rod.tool)["filled"], 0);
    EXPECT_EQ(SecondsToNext(rod.tool), 900);
    // Loaded, it is still in the ocean's container.
    ASSERT_EQ(Map::Instance->Ocean->childCount(), 1u);

    play.Do("clock advance 1500");
    Restart();
    EXPECT_EQ(Element(rod.tool)["filled"], 1);
    EXPECT_EQ(SecondsToNext(rod.tool), nullptr);
}

TEST_F(TimedToolsTest, ACollectionKeepsTheTimeBaseSoARestartCountsFromTheLastUnit) {
    const ToolCase& hive = kTools[0];
    Place(hive);
    play.Do("run 7200");            // a honey finishes at 11:00
    play.Do("clock advance 5400");  // collected at 12:30
    Tap(hive);
    EXPECT_EQ(Stock("Honey"), 1);
    play.Do("clock advance 2100");  // restarted at 13:05: 2 h 5 min after the last honey
    Restart();
    EXPECT_EQ(Element(hive.tool)["filled"], 1);
}

TEST_F(TimedToolsTest, AClockSetBackOrFarAheadNeitherTakesNorOverfills) {
    const ToolCase& farm = kTools[2];
    Place(farm);
    play.Do("run 600");
    play.Do("clock advance -86400");
    Restart();
    EXPECT_EQ(Element(farm.tool)["filled"], 0);
    EXPECT_EQ(SecondsToNext(farm.tool), farm.period - 600) << "a clock set back freezes the tool";
    EXPECT_EQ(Stock("Mushroom"), 0);

    // Back to where the game had been: the lost day gives nothing back.
    play.Do("clock advance 86400");
    Restart();
    EXPECT_EQ(SecondsToNext(farm.tool), farm.period - 600);

    play.Do("clock advance 31536000");  // a year
    Restart();
    EXPECT_EQ(Element(farm.tool)["filled"], 1);
    Tap(farm);
    EXPECT_EQ(Stock("Mushroom"), 1);
}

TEST_F(TimedToolsTest, ARecordMissingOrSpoilingItsPropertiesLoadsAsANewTool) {
    const ToolCase& cage = kTools[3];
    Place(cage);
    const std::string key = "elemprop" + std::to_string(cage.x) + "," + std::to_string(cage.y);
    struct Case {
        const char* name;
        json properties;
        int filled;
    };
    const Case cases[] = {
        {"no keys", {{"position", "\"2,-7\""}, {"type", "8"}}, 0},
        {"units out of range",
         {{"position", "\"2,-7\""},
          {"type", "8"},
          {cage.unitsKey, "5"},
          {cage.timeKey, "03/14/2026 09:00:00"}},
         1},
        {"negative units",
         {{"position", "\"2,-7\""},
          {"type", "8"},
          {cage.unitsKey, "-3"},
          {cage.timeKey, "not a date"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play.Do("store set " + key + " " + json(c.properties.dump()).dump());
        Restart();
        json tool = Element(cage.tool);
        ASSERT_FALSE(tool.is_null());
        EXPECT_EQ(tool["filled"], c.filled);
        EXPECT_EQ(Map::Instance->Ocean->childCount(), 1u);
    }
}

}  // namespace
