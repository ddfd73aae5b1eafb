// The first minute of the game, played as a player plays it: open the seeds menu, pick a seed,
// tap the island, wait (also with the game closed), harvest, water, harvest again; and the taps
// that are refused. Each story runs on a fresh island through the headless driver.
#include <gtest/gtest.h>

#include <string>

#include "PlaySession.h"
#include "building/BaseClickHandler.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/MapElement.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace {

using json = nlohmann::ordered_json;

class PlayableLoopTest : public ::testing::Test {
  protected:
    PlaySession play;

    void SetUp() override { play.Do("frames 2"); }

    /// Presses the shown UI element whose path ends with `name` ("SeedsButton",
    /// "SeedsContent/AloeVera"), as a finger on it would.
    void Press(const std::string& name) {
        for (const json& node : play.Ui()) {
            const std::string path = node["path"];
            if (node.value("active", false) && path.size() >= name.size() &&
                path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                (path.size() == name.size() || path[path.size() - name.size() - 1] == '/')) {
                play.Do("press " + path);
                play.Do("frames 60");  // the menus slide
                return;
            }
        }
        ADD_FAILURE() << "nothing shown is called " << name;
    }
    void SelectSeed(const std::string& seed) {
        Press("SeedsButton");
        Press("SeedsContent/" + seed);
        ASSERT_EQ(play.Dump()["hud"]["state"], "SeedSelected");
    }
    /// Starts the game again on a save changed as an older game would have left it.
    void RestartWith(const std::string& key, const std::string& value) {
        play.Do("store set " + key + " " + value);
        play.Do("restart");
        play.Do("frames 2");
    }
    json Plant(size_t i = 0) { return play.Dump()["plants"][i]; }
    json Record(const std::string& cell) {
        return json::parse(play.app().store().GetString("elemprop" + cell), nullptr, false);
    }
    engine::Vector2 CameraOffset() {
        const BaseClickHandler& clicks = *BaseClickHandler::Instance;
        const engine::Vector3 local = clicks.Target->transform().localPosition();
        return engine::Vector2{local.x, local.y} - clicks.AnchorPoint;
    }
};

TEST_F(PlayableLoopTest, ASeedPlantedOnFreeLandIsPaidForStoredAndFoundAgainAfterARestart) {
    SelectSeed("AloeVera");
    play.Do("tap-cell 2 2");

    const json dump = play.Dump();
    EXPECT_EQ(dump["resources"]["money"], 990);
    EXPECT_EQ(dump["resources"]["experience"], 1);
    EXPECT_EQ(dump["elements"],
              json::parse(R"([{"kind":"Growable","name":"AloeVera","position":"2,2"}])"));
    EXPECT_EQ(Plant(), json::parse(R"({"kind":"AloeVera","cell":"2,2","state":"Young",
                                       "harvests":0,"secondsLeft":60})"));
    EXPECT_TRUE(Map::Instance->IsCellOccupied({2, 2}));
    EXPECT_EQ(Record("2,2")["harvestedTimes"], "0");
    // The seed stays selected for the next one.
    EXPECT_EQ(dump["hud"]["state"], "SeedSelected");

    play.Do("restart");
    play.Do("frames 1");
    const json after = play.Dump();
    EXPECT_EQ(after["resources"], dump["resources"]);
    EXPECT_EQ(after["elements"], dump["elements"]);
    EXPECT_EQ(after["plants"], dump["plants"]);
}

TEST_F(PlayableLoopTest, APlantRipensWhileTheGameIsClosed) {
    SelectSeed("AloeVera");
    play.Do("tap-cell 2 2");
    play.Do("clock advance 61");
    play.Do("restart");
    play.Do("frames 1");
    EXPECT_EQ(Plant()["state"], "Ripe");
    EXPECT_EQ(Plant()["secondsLeft"], 0);
}

TEST_F(PlayableLoopTest, HarvestingARipeTreeAddsCo2ExperienceAndItsFruit) {
    RestartWith("EXPERIENCE", "\"20\"");
    ASSERT_GE(play.Dump()["levels"]["experience"], 3);  // which offers the apple tree
    SelectSeed("AppleTree");
    play.Do("tap-cell 2 2");
    play.Do("clock advance 1801");
    play.Do("restart");
    play.Do("frames 1");
    const json before = play.Dump()["resources"];

    play.Do("tap-cell 2 2");
    play.Do("frames 120");  // the apple flies to the shed

    const json dump = play.Dump();
    EXPECT_EQ(dump["resources"]["co2"], before["co2"].get<int>() + 2);
    EXPECT_EQ(dump["resources"]["experience"], before["experience"].get<int>() + 1);
    EXPECT_EQ(dump["products"]["Apple"], 1);
    // A tree grows again at once; its record counts the harvest.
    EXPECT_EQ(Plant()["state"], "Young");
    EXPECT_EQ(Plant()["harvests"], 1);
    EXPECT_EQ(Record("2,2")["harvestedTimes"], "1");
}

TEST_F(PlayableLoopTest, APlantDiesAfterItsLastHarvest) {
    SelectSeed("AloeVera");
    play.Do("tap-cell 2 2");
    play.Do("run 61");
    ASSERT_EQ(Plant()["state"], "Ripe");

    play.Do("tap-cell 2 2");  // the first harvest: it dries
    EXPECT_EQ(Plant()["state"], "Dry");
    play.Do("tap-cell 2 2");  // watered: it grows again
    EXPECT_EQ(play.Dump()["resources"]["water"], Constants::DEFAULT_WATER - 1);
    play.Do("run 61");
    play.Do("tap-cell 2 2");  // the second and last harvest

    EXPECT_EQ(Plant()["state"], "Dead");
    EXPECT_EQ(Plant()["harvests"], 2);
    EXPECT_EQ(Record("2,2")["harvestedTimes"], "2");
    play.Do("restart");
    play.Do("frames 1");
    EXPECT_EQ(Plant()["state"], "Dead");
}

TEST_F(PlayableLoopTest, RefusedTapsChangeNothing) {
    // Occupied land, shore and ocean refuse a seed without a word; a seed the coins cannot pay
    // for opens the shop.
    struct Case {
        const char* where;
        std::string tap;
        bool poor;
        json state;
    };
    const Case cases[] = {
        {"the cell just planted, tapped again", "tap-cell 2 2", false, "SeedSelected"},
        {"the water tank", "tap-cell 0 0", false, "SeedSelected"},
        {"the shore", "tap-cell 4 0", false, "SeedSelected"},
        {"the ocean", "tap-cell 0 -7", false, "SeedSelected"},
        {"free land without coins", "tap-cell -2 2", true, "IAPMenu"},
    };
    SelectSeed("AloeVera");
    play.Do("tap-cell 2 2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.poor) {
            // Fifteen coins pay for one more seed and leave five.
            RestartWith("MONEY", "\"15\"");
            SelectSeed("AloeVera");
            play.Do("tap-cell 2 -2");
            ASSERT_EQ(play.Dump()["resources"]["money"], 5);
        }
        const json before = play.Dump();
        play.Do(c.tap);
        const json after = play.Dump();
        EXPECT_EQ(after["hud"]["state"], c.state);
        EXPECT_TRUE(after["popup"].is_null());
        EXPECT_EQ(after["resources"], before["resources"]);
        EXPECT_EQ(after["elements"], before["elements"]);
        EXPECT_EQ(after["plants"], before["plants"]);
    }
}

TEST_F(PlayableLoopTest, ADragPansTheCameraAndPlantsNothing) {
    SelectSeed("AloeVera");
    play.Do("drag 300 1000 700 900");
    EXPECT_GT(CameraOffset().Magnitude(), 0.5f);
    EXPECT_TRUE(play.Dump()["plants"].empty());
    EXPECT_EQ(play.Dump()["resources"]["money"], 1000);
}

TEST_F(PlayableLoopTest, BuyingLandLetsTheCameraPanFurther) {
    // Level 2 and one CO2 earn the first expansion, bought with the land button.
    play.Do("store set EXPERIENCE \"5\"");
    RestartWith("CO2", "\"1\"");
    play.Do("drag 540 960 1080 960 20");
    EXPECT_NEAR(CameraOffset().Magnitude(), 1.0f, 1e-4f);

    Press("LendMenuButton");
    Press("BuyUpgradeButton");
    ASSERT_EQ(play.Dump()["levels"]["land"], 1);
    // The purchase finishes the task "Expand land once": its reward is collected first.
    Press("TaskCompletePopup/Panel/CollectButton");
    Press("TaskPopup/Panel/CloseButton");
    play.Do("frames 60");
    play.Do("drag 540 960 1080 960 20");
    play.Do("drag 540 960 1080 960 20");
    EXPECT_NEAR(CameraOffset().Magnitude(), 2.0f, 1e-4f);
}

/// A workshop of the test's own: it registers its anchor when newly built.
class TestWorkshop : public MapElement {
  public:
    void Save() override {
        Map::Instance->RegisterElement(MapElementType, Position, {},
                                       static_cast<int>(Enums::WorkshopName::Bottling));
    }

  protected:
    void Start() override {
        MapElementType = Enums::MapElementName::Workshop;
        Initialize();
    }
};

TEST_F(PlayableLoopTest, ATwoByTwoWorkshopTappedAtFiveFiveStandsWithItsTopLeftAtFiveFour) {
    RestartWith(std::string(Constants::KEY_CURRENT_LAND_LEVEL), "7");  // (6, 5) is land by now
    SharedReferences::Instance->PrefabWorkshops[0] = [](engine::SceneObject& root) {
        root.AddComponent<TestWorkshop>();
    };
    // No workshop's own behaviour is in the game yet, so its menu item is locked: the test
    // selects it as the item would.
    HUDManager::Instance->SelectWorkshop(static_cast<int>(Enums::WorkshopName::Bottling), nullptr);
    ASSERT_EQ(play.Dump()["hud"]["state"], "WorkshopSelected");

    play.Do("tap-cell 5 5");
    play.Do("frames 2");

    const json dump = play.Dump();
    EXPECT_EQ(dump["resources"]["money"], 950);
    EXPECT_EQ(dump["elements"],
              json::parse(R"([{"kind":"Workshop","name":"Bottling","position":"5,4"}])"));
    for (Coord cell : {Coord{5, 4}, Coord{6, 4}, Coord{5, 5}, Coord{6, 5}}) {
        EXPECT_TRUE(Map::Instance->IsCellOccupied(cell)) << cell.ToString();
    }
    const engine::SceneObject& built = *Map::Instance->LandContainer()->child(0);
    EXPECT_EQ(Utils::Vector3ToCoord(built.transform().position()), (Coord{5, 4}));
    EXPECT_EQ(dump["hud"]["state"], "Initialized");
}

}  // namespace
