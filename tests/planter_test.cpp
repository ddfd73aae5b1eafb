// The vertical, hydro and aqua gardens on the real game scene: a seed sown into the tool grows
// into its own copies, which are harvested for double rewards, watered, and at last put into a
// composting bin; the tool's record carries the plants across restarts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "IslandPlay.h"
#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "hud/MossaSpeech.h"
#include "plants/GrowableProperties.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "tools/CompostingBin.h"
#include "tools/PlanterTool.h"
#include "tools/VerticalGarden.h"
#include "tutorial/TutorialManager.h"

namespace {

using Enums::GrowableName;
using Enums::GrowableState;
using Enums::HUDState;
using Enums::ToolName;
using json = nlohmann::json;

const Coord kTool{2, 2};
const Coord kBin{-2, 2};
// A seed the planters accept; AppleTree and Cucumber are refused in OnlyPlantsCanBeSown.
constexpr GrowableName kSeed = GrowableName::AloeVera;

class PlanterTest : public IslandPlay {
  protected:
    void AfterRestart() override { Prepare(); }

    // The tool's record holds the plant as a JSON string inside JSON, hence the second parse. Call
    // it only while something is planted, because an emptied tool has no such key.
    json PlantRecord() { return json::parse(Record(kTool)["PlantProperties"].get<std::string>()); }
    int Seconds() { return GrowableProperties::Get(kSeed).secondsToMature; }

    void Place(ToolName tool, Coord cell) { IslandPlay::Place(tool, cell, 2); }
    // Looked up at each call instead of kept, so tests can use it on both sides of a restart. A
    // planter must already stand on the island.
    PlanterTool& Tool() { return *scene().FindObjectOfType<PlanterTool>(); }
    // Reads the optional plant without a check, so the tool must be sown first.
    GrowableState State() { return Tool().PlantProperties->State; }
    // Sows by selecting the seed and tapping the tool, then drops the selection so that later taps
    // harvest or water. A failed ASSERT here leaves only this helper, and the test goes on.
    void Sow(GrowableName seed) {
        hud().SelectSeed(static_cast<int>(seed), nullptr);
        ASSERT_EQ(hud().State(), HUDState::SeedSelected);
        TapCell(kTool);
        hud().UnselectSeed();
    }
    // Runs one second past the maturing time, so the growth wait is over when the state is
    // checked.
    void Ripen() {
        play.Do("run " + std::to_string(Seconds() + 1));
        ASSERT_EQ(State(), GrowableState::Ripe);
    }
};

TEST_F(PlanterTest, AVerticalGardenFromSowingToTheCompostingBin) {
    Place(ToolName::VerticalGarden, kTool);
    int uses = 0;
    UnifiedEvents::Instance->OnVerticalGardenUsed.Add([&] { ++uses; });
    const auto& plant = GrowableProperties::Get(kSeed);

    // Outside the seed selection an empty tool does nothing.
    const float money = score().Money();
    TapCell(kTool);
    EXPECT_FALSE(Tool().PlantProperties.has_value());

    const int64_t xp = score().ExperienceTotal();
    Sow(kSeed);
    // Both pots are paid for: at a price of 5 the money falls by 10. The starting sum was read
    // before the tap on the empty tool, so this also shows that tap was free.
    EXPECT_EQ(score().Money(), money - 2.0f * static_cast<float>(plant.price));
    EXPECT_EQ(score().ExperienceTotal(), xp + 4);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(Tool().Plants.size(), 2u);
    EXPECT_EQ(PlantRecord()["State"], static_cast<int>(GrowableState::Young));
    EXPECT_EQ(PlantRecord()["Position"], kTool.ToString());

    Ripen();
    // Two pots, one plant on the cell.
    ASSERT_EQ(play.Dump()["plants"].size(), 1u);
    EXPECT_EQ(play.Dump()["plants"][0]["cell"], kTool.ToString());
    const int64_t co2 = score().Co2Total();
    // One tap harvests both pots, which is why the carbon counts twice below. The first harvest
    // leaves this garden dry.
    TapCell(kTool);
    EXPECT_EQ(State(), GrowableState::Dry);
    EXPECT_EQ(score().Co2Total(), co2 + 2 * plant.carbon);
    auto* garden = dynamic_cast<VerticalGarden*>(&Tool());
    ASSERT_NE(garden, nullptr);
    EXPECT_TRUE(garden->WateringCan->activeSelf());

    const int64_t water = score().Water();
    // One unit of water serves both pots and sends the plant back to Young, so it has to ripen
    // again before the second and last harvest.
    TapCell(kTool);
    EXPECT_EQ(score().Water(), water - 1);
    EXPECT_EQ(State(), GrowableState::Young);
    EXPECT_FALSE(garden->WateringCan->activeSelf());
    Ripen();
    TapCell(kTool);
    EXPECT_EQ(State(), GrowableState::Dead);
    EXPECT_EQ(PlantRecord()["HarvestedTimes"], 2);

    // No bin yet: Mossa says to build one, and the plants stay.
    TapCell(kTool);
    TutorialManager& mossa = *TutorialManager::Instance;
    for (std::string_view text : Constants::MESSAGE_NO_COMPOSTING_BINS) {
        // The frames let the speech show its whole text before it is compared; the click then
        // moves on to the next message, or closes the popup after the last.
        play.Do("frames 30");
        EXPECT_EQ(mossa.Speech->text, text);
        mossa.BlockingOverlayButton->Click();
    }
    play.Do("frames 30");
    EXPECT_FALSE(mossa.TutorialPopup->activeSelf());
    EXPECT_EQ(State(), GrowableState::Dead);

    Place(ToolName::CompostingBin, kBin);
    TapCell(kTool);
    EXPECT_EQ(scene().FindObjectOfType<CompostingBin>()->Filled, 2);
    EXPECT_FALSE(Tool().PlantProperties.has_value());
    // The key itself is gone, not just emptied, so the record no longer names a plant to load.
    EXPECT_FALSE(Record(kTool).contains("PlantProperties"));
}

TEST_F(PlanterTest, ALoadedDeadGardenStaysWhileTheBinIsFull) {
    Place(ToolName::AquaGarden, kTool);
    Sow(kSeed);
    json record = Record(kTool);
    json plant = PlantRecord();
    plant["State"] = static_cast<int>(GrowableState::Dead);
    plant["HarvestedTimes"] = 2;
    // The plant goes back as text, the form PlantRecord() reads. The edited record must be in the
    // store before Restart(), which loads it.
    record["PlantProperties"] = plant.dump();
    store().SetString("elemprop" + kTool.ToString(), record.dump());
    Restart();
    ASSERT_EQ(State(), GrowableState::Dead);

    Place(ToolName::CompostingBin, kBin);
    // Fills the bin in one call, so the tap finds a bin with no room, which brings a popup where a
    // missing bin brings Mossa's speech.
    ASSERT_TRUE(scene().FindObjectOfType<CompostingBin>()->AddPlant(CompostingBin::CAPACITY));
    TapCell(kTool);
    EXPECT_EQ(Popup(), Constants::MESSAGE_NO_EMPTY_COMPOSTING_BINS);
    EXPECT_EQ(State(), GrowableState::Dead);
    EXPECT_EQ(Tool().Plants.size(), 1u);
}

TEST_F(PlanterTest, OnlyPlantsCanBeSown) {
    Place(ToolName::HydroGarden, kTool);
    const float money = score().Money();
    for (GrowableName seed : {GrowableName::AppleTree, GrowableName::Cucumber}) {
        Sow(seed);
        EXPECT_EQ(Popup(), Constants::MESSAGE_ONLY_PLANTS);
        EXPECT_EQ(score().Money(), money);
        EXPECT_FALSE(Tool().PlantProperties.has_value());
        // Closes the popup and lets a second pass, so the next seed's check can't read the message
        // left by this one.
        hud().HideInfoPopup();
        play.Do("run 1");
    }
}

// The harvest count runs on across plantings: two each make 2, then 4, and the fifth harvest, the
// first of the third planting, dries the garden and sets the count back to 0.
TEST_F(PlanterTest, AHydroGardenNeedsWaterOnTheFirstHarvestOfTheThirdPlanting) {
    Place(ToolName::HydroGarden, kTool);
    Place(ToolName::CompostingBin, kBin);
    const int64_t water = score().Water();
    for (int planting = 1; planting <= 3; ++planting) {
        Sow(kSeed);
        Ripen();
        TapCell(kTool);
        // The third planting stops after its first harvest, whose outcome differs and is checked
        // below the loop.
        if (planting == 3) {
            break;
        }
        EXPECT_EQ(State(), GrowableState::Young) << "planting " << planting;
        Ripen();
        TapCell(kTool);
        EXPECT_EQ(State(), GrowableState::Dead) << "planting " << planting;
        // The record keeps the count as a string: "2" after the first planting, "4" after the
        // second.
        EXPECT_EQ(Record(kTool)["Harvested"], std::to_string(2 * planting));
        TapCell(kTool);  // into the bin
        ASSERT_FALSE(Tool().PlantProperties.has_value());
    }
    EXPECT_EQ(State(), GrowableState::Dry);
    EXPECT_EQ(Tool().Harvested, 0);
    // Equal to the amount before the first sowing, so none of the five harvests used water; only
    // the tap on the dry garden does.
    EXPECT_EQ(score().Water(), water);
    TapCell(kTool);
    EXPECT_EQ(score().Water(), water - 1);
    EXPECT_EQ(State(), GrowableState::Young);
}

TEST_F(PlanterTest, TheGrowthWaitResumesAfterARestart) {
    Place(ToolName::AquaGarden, kTool);
    Sow(kSeed);
    EXPECT_EQ(Tool().Plants.size(), 1u);
    play.Do("run " + std::to_string(Seconds() / 2));

    // Closed for a quarter of the growing time: a quarter is left at the start.
    play.Do("clock advance " + std::to_string(Seconds() / 4));
    Restart();
    EXPECT_EQ(State(), GrowableState::Young);
    // With 100 seconds to mature, 50 are played and 25 pass while closed, leaving 25. The 3
    // seconds of tolerance cover halves and quarters rounded down and the time the start takes.
    EXPECT_NEAR(Tool().SecondsLeft(), Seconds() / 4.0, 3);
    EXPECT_EQ(Tool().Plants.size(), 1u);

    // Closed past the growing time: ripe in the first frame.
    play.Do("clock advance " + std::to_string(Seconds()));
    // Uses the driver's restart, not the fixture's Restart(), so the test itself sets how many
    // frames pass before the check.
    play.Do("restart");
    play.Do("frames 2");
    EXPECT_EQ(State(), GrowableState::Ripe);
    // The ripening found at the start is also written to the record, as a number, while the dump
    // shows it by name.
    EXPECT_EQ(PlantRecord()["State"], static_cast<int>(GrowableState::Ripe));
    EXPECT_EQ(play.Dump()["elements"][0]["state"], "Ripe");
    EXPECT_EQ(play.Dump()["elements"][0]["plant"], Enums::Name(kSeed));

    // A dry hydro record without its count loads as a new tool counts: none.
    json record = Record(kTool);
    record.erase("Harvested");
    store().SetString("elemprop" + kTool.ToString(), record.dump());
    Restart();
    EXPECT_EQ(Tool().Harvested, 0);
    EXPECT_EQ(State(), GrowableState::Ripe);
}

TEST_F(PlanterTest, AThirdGardenOfAKindIsTheLast) {
    Place(ToolName::VerticalGarden, {2, 2});
    Place(ToolName::VerticalGarden, {-2, 2});
    // Held by reference, so the check after the third garden reads the same catalogue entry,
    // changed in place.
    auto& entry = SettingsManager::Instance->catalogues().tools[ToolName::VerticalGarden];
    EXPECT_EQ(entry.currency, Enums::Currency::Money);
    Place(ToolName::VerticalGarden, {0, 2});
    EXPECT_EQ(entry.currency, Enums::Currency::NotForSale);
}

TEST_F(PlanterTest, AFullBinIsSkippedForTheNext) {
    Place(ToolName::HydroGarden, kTool);
    Place(ToolName::CompostingBin, kBin);
    Place(ToolName::CompostingBin, {0, 2});
    auto bins = scene().FindObjectsOfType<CompostingBin>();
    ASSERT_EQ(bins.size(), 2u);
    // With 9 already inside, the two plants would make 11, which does not fit.
    ASSERT_TRUE(bins[0]->AddPlant(9));
    Sow(kSeed);
    Ripen();
    // A hydro garden's first harvest needs no water, so it can ripen again straight away.
    TapCell(kTool);
    Ripen();
    TapCell(kTool);
    ASSERT_EQ(State(), GrowableState::Dead);
    TapCell(kTool);
    // The pair is not split: the first bin stays at 9 and the second takes both.
    EXPECT_EQ(bins[0]->Filled, 9);
    EXPECT_EQ(bins[1]->Filled, 2);
    EXPECT_FALSE(Tool().PlantProperties.has_value());
}

}  // namespace
