// The plough and the composting bin on the real game scene: dead plants fill a bin, a full bin
// composts for two hours (also while the game is closed), compost fertilizes a ploughed patch and
// a crop sown there replaces the patch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "IslandPlay.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "plants/Growable.h"
#include "plants/GrowableManager.h"
#include "plants/GrowableProperties.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "tools/CompostingBin.h"
#include "tools/Plough.h"

namespace {

using Enums::GrowableName;
using Enums::HUDState;
using Enums::Product;
using Enums::ToolName;
using json = nlohmann::json;

class ToolsCompostTest : public IslandPlay {
  protected:
    void AfterRestart() override { Prepare(); }

    Catalogues& catalogues() { return settings().catalogues(); }
    int Compost() { return score().ProductScore(Product::Compost); }
    void Place(ToolName tool, Coord cell) {
        IslandPlay::Place(tool, cell, 1);
        if (hud().State() == HUDState::ToolSelected) {
            hud().UnselectTool();  // the plough stays selected
        }
        play.Do("frames 1");
    }
    CompostingBin* BinAt(Coord cell) {
        for (CompostingBin* bin : scene().FindObjectsOfType<CompostingBin>()) {
            if (bin->Position == cell) {
                return bin;
            }
        }
        return nullptr;
    }
    Plough* PatchAt(Coord cell) {
        for (Plough* patch : scene().FindObjectsOfType<Plough>()) {
            if (patch->Position == cell) {
                return patch;
            }
        }
        return nullptr;
    }
    /// A plant that died after its last harvest.
    void DeadPlant(GrowableName name, Coord cell) {
        GrowableManager::Instance->InstantiateGrowable(
            {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)}, name,
            scene().services().clock().Now(), 2, true, Enums::GrowableState::Dead);
    }
};

const Coord kBin{2, 2};
const Coord kPatch{-2, 2};

TEST_F(ToolsCompostTest, FromADeadPlantToACropOnAFertilizedPatch) {
    Place(ToolName::CompostingBin, kBin);
    ASSERT_NE(BinAt(kBin), nullptr);
    int fieldsPloughed = 0;
    UnifiedEvents::Instance->OnFieldPloughed.Add([&] { ++fieldsPloughed; });
    const int64_t xpBeforePatch = score().ExperienceTotal();
    Place(ToolName::Plough, kPatch);
    ASSERT_NE(PatchAt(kPatch), nullptr);
    EXPECT_EQ(fieldsPloughed, 1);
    EXPECT_EQ(score().ExperienceTotal(), xpBeforePatch + 1);
    EXPECT_EQ(Record(kPatch)["Fertilized"], "False");

    // No compost yet: the patch asks for some, whatever the HUD is doing.
    TapCell(kPatch);
    EXPECT_EQ(Popup(), Constants::MESSAGE_NO_COMPOST);
    hud().HideInfoPopup();
    play.Do("run 1");

    // A dead plant goes into the bin; nine more fill it and it starts composting.
    DeadPlant(GrowableName::AloeVera, {0, 2});
    TapCell({0, 2});
    EXPECT_FALSE(Map::Instance->IsCellOccupied({0, 2}));
    CompostingBin& bin = *BinAt(kBin);
    EXPECT_EQ(bin.Filled, 1);
    ASSERT_TRUE(bin.AddPlant(9));
    EXPECT_TRUE(bin.CompostingStarted);
    EXPECT_TRUE(Record(kBin).contains("COMPOSTING_STARTED_AT"));
    play.Do("run 7201");
    EXPECT_EQ(Compost(), CompostingBin::COMPOST_MADE);
    EXPECT_EQ(bin.Filled, 0);
    EXPECT_FALSE(Record(kBin).contains("COMPOSTING_STARTED_AT"));

    // A seed selected and an unfertilized patch: the tap fertilizes it.
    hud().SelectSeed(static_cast<int>(GrowableName::Cucumber), nullptr);
    ASSERT_EQ(hud().State(), HUDState::SeedSelected);
    TapCell(kPatch);
    EXPECT_TRUE(PatchAt(kPatch)->Fertilized);
    EXPECT_EQ(Record(kPatch)["Fertilized"], "True");
    EXPECT_EQ(Compost(), CompostingBin::COMPOST_MADE - 1);

    // A flower seed on the fertilized patch does nothing and costs nothing.
    hud().SelectSeed(static_cast<int>(GrowableName::AloeVera), nullptr);
    const float money = score().Money();
    TapCell(kPatch);
    EXPECT_EQ(score().Money(), money);
    EXPECT_NE(PatchAt(kPatch), nullptr);
    EXPECT_TRUE(Popup().is_null());

    // The cucumber replaces the patch and is paid for.
    hud().SelectSeed(static_cast<int>(GrowableName::Cucumber), nullptr);
    TapCell(kPatch);
    play.Do("frames 2");
    EXPECT_EQ(score().Money(),
              money - static_cast<float>(GrowableProperties::Get(GrowableName::Cucumber).price));
    EXPECT_EQ(PatchAt(kPatch), nullptr);
    EXPECT_EQ(Record(kPatch)["type"], std::to_string(static_cast<int>(GrowableName::Cucumber)));
    EXPECT_EQ(store().GetInt("elem" + kPatch.ToString()),
              static_cast<int>(Enums::MapElementName::Growable));
    EXPECT_TRUE(Popup().is_null()) << "the ground behind the patch took no tap";

    // The crop stands on a copy of the patch that never starts: after a restart there is still
    // no patch and no second record.
    Restart();
    EXPECT_TRUE(scene().FindObjectsOfType<Plough>().empty());
    EXPECT_EQ(Record(kPatch)["type"], std::to_string(static_cast<int>(GrowableName::Cucumber)));
    EXPECT_EQ(fieldsPloughed, 1);
}

TEST_F(ToolsCompostTest, ABinTakesPlantsOnlyWhileTheyFit) {
    struct Case {
        int filled;
        int amount;
        bool accepted;
        bool composting;
    };
    Place(ToolName::CompostingBin, kBin);
    CompostingBin& bin = *BinAt(kBin);
    for (const Case& c : {Case{9, 1, true, true}, Case{9, 2, false, false}, Case{8, 2, true, true},
                          Case{0, 2, true, false}, Case{10, 1, false, true}}) {
        bin.Filled = c.filled;
        bin.CompostingStarted = c.filled >= CompostingBin::CAPACITY;
        const int64_t xp = score().ExperienceTotal();
        EXPECT_EQ(bin.AddPlant(c.amount), c.accepted) << c.filled << " + " << c.amount;
        EXPECT_EQ(bin.CompostingStarted, c.composting) << c.filled << " + " << c.amount;
        EXPECT_EQ(score().ExperienceTotal(), xp + (c.accepted ? c.amount : 0));
        if (c.accepted) {
            EXPECT_EQ(Record(kBin)["FILLED"], std::to_string(c.filled + c.amount));
        }
    }
}

TEST_F(ToolsCompostTest, CompostingGoesOnWhileTheGameIsClosed) {
    Place(ToolName::CompostingBin, kBin);
    ASSERT_TRUE(BinAt(kBin)->AddPlant(10));
    play.Do("run 600");

    // Closed for an hour: an hour and ten minutes have passed when it comes back.
    play.Do("clock advance 3600");
    Restart();
    ASSERT_NE(BinAt(kBin), nullptr);
    EXPECT_TRUE(BinAt(kBin)->CompostingStarted);
    EXPECT_NEAR(BinAt(kBin)->SecondsLeft(), 7200 - 4200, 2);
    EXPECT_EQ(Compost(), 0);

    // Closed for three more hours: done in its start step.
    play.Do("clock advance 10800");
    Restart();
    EXPECT_EQ(Compost(), CompostingBin::COMPOST_MADE);
    EXPECT_EQ(BinAt(kBin)->Filled, 0);
    EXPECT_FALSE(Record(kBin).contains("COMPOSTING_STARTED_AT"));
    EXPECT_EQ(ElementAt(kBin)["state"], "Collecting");
    EXPECT_EQ(ElementAt(kBin)["filled"], 0);
}

TEST_F(ToolsCompostTest, ARestartFindsTheTimeLeftAsItWas) {
    Place(ToolName::CompostingBin, kBin);
    play.Do("frames 50");  // the plants go in late in a second
    ASSERT_NE(BinAt(kBin), nullptr);
    ASSERT_TRUE(BinAt(kBin)->AddPlant(10));
    play.Do("run 30.5");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const double left = BinAt(kBin)->SecondsLeft();
        const json shown = ElementAt(kBin)["secondsLeft"];
        play.Do("restart");
        play.Do("frames 1");
        ASSERT_NE(BinAt(kBin), nullptr);
        EXPECT_NEAR(BinAt(kBin)->SecondsLeft(), left - 1.0 / 60, 0.002);
        EXPECT_EQ(ElementAt(kBin)["secondsLeft"], shown);
        play.Do("frames 37");
    }
}

TEST_F(ToolsCompostTest, StoredRecordsAreReadAsInputAndMended) {
    Place(ToolName::CompostingBin, kBin);
    Place(ToolName::Plough, kPatch);
    // A full bin that never began composting, and records missing their own properties.
    json bin = Record(kBin);
    bin["FILLED"] = "10";
    bin.erase("COMPOSTING_STARTED_AT");
    store().SetString("elemprop" + kBin.ToString(), bin.dump());
    json patch = Record(kPatch);
    patch.erase("Fertilized");
    store().SetString("elemprop" + kPatch.ToString(), patch.dump());
    Restart();
    ASSERT_NE(BinAt(kBin), nullptr);
    EXPECT_TRUE(BinAt(kBin)->CompostingStarted);
    EXPECT_TRUE(Record(kBin).contains("COMPOSTING_STARTED_AT"));
    ASSERT_NE(PatchAt(kPatch), nullptr);
    EXPECT_FALSE(PatchAt(kPatch)->Fertilized);

    bin = Record(kBin);
    bin.erase("FILLED");
    bin.erase("COMPOSTING_STARTED_AT");
    store().SetString("elemprop" + kBin.ToString(), bin.dump());
    Restart();
    EXPECT_EQ(BinAt(kBin)->Filled, 0);
    EXPECT_FALSE(BinAt(kBin)->CompostingStarted);
}

TEST_F(ToolsCompostTest, TheSecondBinCostsMoreAndThereIsNoThird) {
    const int first = catalogues().tools[ToolName::CompostingBin].price;
    float money = score().Money();
    Place(ToolName::CompostingBin, kBin);
    EXPECT_EQ(score().Money(), money - static_cast<float>(first));
    EXPECT_EQ(catalogues().tools[ToolName::CompostingBin].price, CompostingBin::SECOND_BIN_PRICE);
    money = score().Money();
    Place(ToolName::CompostingBin, kPatch);
    EXPECT_EQ(score().Money(), money - static_cast<float>(CompostingBin::SECOND_BIN_PRICE));
    EXPECT_EQ(catalogues().tools[ToolName::CompostingBin].currency, Enums::Currency::NotForSale);
    Restart();
    EXPECT_EQ(catalogues().tools[ToolName::CompostingBin].currency, Enums::Currency::NotForSale);
}

TEST_F(ToolsCompostTest, TheBinMovesWithTheLandAndKeepsItsContents) {
    Place(ToolName::CompostingBin, kBin);
    ASSERT_TRUE(BinAt(kBin)->AddPlant(3));
    Map& map = *Map::Instance;
    map.LandLevel = [] { return 5; };
    map.UpdateMapSize();
    CompostingBin& bin = *scene().FindObjectOfType<CompostingBin>();
    EXPECT_NE(bin.Position, kBin);
    EXPECT_FALSE(store().HasKey("elemprop" + kBin.ToString()));
    EXPECT_EQ(Record(bin.Position)["FILLED"], "3");
    EXPECT_TRUE(map.IsCellOccupied(bin.Position));
}

}  // namespace

TEST_F(ToolsCompostTest, AGameKilledRightAfterThePlacementKeepsTheBinAndItsPrice) {
    const float paid =
        score().Money() - static_cast<float>(catalogues().tools[ToolName::CompostingBin].price);
    hud().SelectTool(static_cast<int>(ToolName::CompostingBin), nullptr);

    play.Do("tap-cell " + std::to_string(kBin.x) + " " + std::to_string(kBin.y));
    play.Do("restart");  // killed before the bin's own start-up ran
    play.Do("frames 2");

    EXPECT_EQ(score().Money(), paid);
    EXPECT_NE(BinAt(kBin), nullptr);
    EXPECT_TRUE(Map::Instance->IsCellOccupied(kBin));
}
