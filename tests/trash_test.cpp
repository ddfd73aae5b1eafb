// Trash on the beach: every spot littered on a new island, a tap puts a piece into the recycle
// bin, and an emptied spot is littered again an hour later, also while the game is closed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "trash/RecycleBin.h"
#include "trash/TrashManager.h"

namespace {

using json = nlohmann::ordered_json;

// The tests compare three views of the same beach: the dump, the raw saved texts and the bin's
// amount. Spots are named by their index in the dump's list.
class TrashTest : public ::testing::Test {
  protected:
    PlaySession play;

    void SetUp() override { play.Do("frames 2"); }

    json Trash() { return play.Dump()["trash"]; }
    /// The spots' littered flags in order.
    std::vector<bool> Littered() {
        std::vector<bool> littered;
        // Trash() returns by value, so the list is copied into a local first; looping straight
        // over a part of that temporary would leave the loop with a dangling reference.
        const json spots = Trash()["spots"];
        for (const json& spot : spots) {
            littered.push_back(spot["littered"].get<bool>());
        }
        return littered;
    }
    // Reads the saved text itself and not the game's view of it, so the tests pin down the exact
    // format of the list and the date.
    std::string Stored(const char* key) {
        return play.app().scene().services().store().GetString(key);
    }
    json Timer() { return Trash()["timer"]; }
    void TapSpot(size_t spot) {
        // The dump gives the cell as one text, and the driver wants two arguments: "3,-5" becomes
        // "tap-cell 3 -5".
        const std::string cell = Trash()["spots"][spot]["cell"].get<std::string>();
        play.Do("tap-cell " + cell.substr(0, cell.find(',')) + " " +
                cell.substr(cell.find(',') + 1));
        play.Do("frames 2");
    }
    void BuildBin() {
        ScoreManager::Instance->SetMoney(1000);
        HUDManager::Instance->SelectTool(static_cast<int>(RecycleBin::Name), nullptr);
        play.Do("tap-cell 2 2");
        play.Do("frames 2");
    }
    void Restart() {
        play.Do("restart");
        play.Do("frames 2");
    }
    std::string Popup() {
        const json popup = play.Dump()["popup"];
        return popup.is_string() ? popup.get<std::string>() : "";
    }
    void ClosePopup() {
        HUDManager::Instance->HideInfoPopup();
        play.Do("frames 60");
    }
};

// Nine spots, all littered. The parentheses ask for nine copies of true; braces would be read as a
// list of values.
const std::vector<bool> kAll(9, true);

TEST_F(TrashTest, ANewIslandIsLitteredEverywhereWithNoTimerAndSaysSo) {
    EXPECT_EQ(Littered(), kAll);
    EXPECT_EQ(Timer(), nullptr);
    EXPECT_EQ(Stored("TRASH_STATUS"), "[true,true,true,true,true,true,true,true,true]");
    // The time base is saved from the start, though no timer runs while there is no clean spot.
    EXPECT_EQ(Stored("LAST_TRASH_PRODUCTION_STARTED"), "03/14/2026 09:00:00");
    // Each spot shows a look of its own kind.
    const json spots = Trash()["spots"];
    EXPECT_EQ(spots[0]["look"], "Bottle");
    EXPECT_EQ(spots[2]["look"], "Net");
}

TEST_F(TrashTest, WithNoBinThePieceStaysAndThePlayerIsTold) {
    TapSpot(0);
    EXPECT_EQ(Popup(), "You do not have any recycle bins!");
    EXPECT_EQ(Littered(), kAll);
}

TEST_F(TrashTest, APickedUpPieceGoesIntoTheBinAndItsSpotIsLitteredAnHourLater) {
    BuildBin();
    int collected = 0;
    UnifiedEvents::Instance->OnTrashCollected.Add([&collected] { ++collected; });
    // Moved on from the 09:00 of a new island, so the saved time below can only come from the
    // pickup.
    play.Do("clock set 2026-03-14 09:30:00");
    TapSpot(1);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(play.app().scene().FindObjectOfType<RecycleBin>()->Filled, 2);
    std::vector<bool> one = kAll;
    one[1] = false;
    EXPECT_EQ(Littered(), one);
    EXPECT_EQ(Stored("TRASH_STATUS"), "[true,false,true,true,true,true,true,true,true]");
    EXPECT_EQ(Stored("LAST_TRASH_PRODUCTION_STARTED"), "03/14/2026 09:30:00");
    EXPECT_EQ(Timer(), 3600);

    // Stops a second short of the hour, then crosses it with the next two, which pins the moment
    // down without depending on a single frame.
    play.Do("run 3599");
    EXPECT_EQ(Littered(), one);
    play.Do("run 2");
    EXPECT_EQ(Littered(), kAll);
    EXPECT_EQ(Timer(), nullptr) << "the beach is full again";
    EXPECT_EQ(Stored("TRASH_STATUS"), "[true,true,true,true,true,true,true,true,true]");
}

TEST_F(TrashTest, ThreePickupsAndTwoAndAHalfHoursClosedLitterTwoSpotsAndTheThirdHalfAnHourOn) {
    BuildBin();
    // Picked up out of order on purpose. If spots came back in the order of the pickups, 4 would
    // be littered again first; the check below expects 1 and 3.
    for (size_t spot : {4u, 1u, 3u}) {
        TapSpot(spot);
    }
    EXPECT_EQ(Littered(),
              (std::vector<bool>{true, false, true, false, false, true, true, true, true}));
    // 9000 seconds are two hours and 1800 seconds: two spots are littered again, and the half hour
    // left over counts towards the third, which leaves 1800 on the timer.
    play.Do("clock advance 9000");
    Restart();
    // Clean spots come back in child order, whichever was picked up first.
    const std::vector<bool> two = {true, true, true, true, false, true, true, true, true};
    EXPECT_EQ(Littered(), two);
    EXPECT_EQ(Timer(), 1800);
    // A second restart at once gives nothing more.
    Restart();
    EXPECT_EQ(Littered(), two);
    EXPECT_EQ(Timer(), 1800);
    play.Do("run 1801");
    EXPECT_EQ(Littered(), kAll);
}

TEST_F(TrashTest, AFullBinRefusesThePieceAndItsButtonOpensTheRecyclingGameOnceThePopupHasGone) {
    BuildBin();
    SettingsManager::Instance->UpdateExperienceLevel(3);
    RecycleBin* bin = play.app().scene().FindObjectOfType<RecycleBin>();
    // One unit of room is left and a piece needs two, so the bin refuses although it holds less
    // than 20.
    bin->Filled = 19;
    TapSpot(0);
    EXPECT_EQ(Popup(), "Recycle bin is full!");
    EXPECT_EQ(Littered(), kAll);
    play.Do("frames 30");
    play.Do("press HUD/InfoPopup/Panel/InfoPopupButton");
    EXPECT_EQ(HUDManager::Instance->State(), Enums::HUDState::InfoPopup) << "still closing";
    play.Do("frames 60");
    EXPECT_EQ(HUDManager::Instance->State(), Enums::HUDState::RecyclingGame);
    // Only the base state lies under the game, so closing the game does not bring the popup back.
    EXPECT_EQ(HUDManager::Instance->StateStack(),
              std::vector<Enums::HUDState>{Enums::HUDState::Initialized});

    // At 18 the piece fits and fills the bin.
    HUDManager::Instance->HideRecyclingGame();
    bin->Filled = 18;
    TapSpot(0);
    EXPECT_EQ(bin->Filled, 20);
    EXPECT_FALSE(Littered()[0]);
}

TEST_F(TrashTest, ATamperedStatusListIsReadAsFarAsItGoesAndTheRestIsLittered) {
    struct Case {
        const char* stored;
        std::vector<bool> littered;
    };
    std::vector<bool> firstClean = kAll;
    firstClean[0] = false;
    std::vector<bool> twoClean = firstClean;
    twoClean[1] = false;
    // Reading stops at the first entry that is not a boolean, so the false after "no" is ignored
    // and its spot is littered. Entries past the ninth are dropped, missing ones count as
    // littered, and a text that is no list leaves every spot littered.
    const Case cases[] = {
        {"[false]", firstClean},
        {"[false,false,\"no\",false]", twoClean},
        {"[false,true,true,true,true,true,true,true,true,false,false]", firstClean},
        {"{\"0\":false}", kAll},
        {"not a list", kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Dumping the text as a JSON string quotes and escapes it, so even broken content arrives
        // in the store exactly as written in the table.
        play.Do("store set TRASH_STATUS " + json(c.stored).dump());
        Restart();
        EXPECT_EQ(Littered(), c.littered);
        EXPECT_EQ(json::parse(Stored("TRASH_STATUS")).size(), 9u) << "stored again whole";
    }
}

TEST_F(TrashTest, AClockSetBackLittersNothingAndCountsTheHourFromNow) {
    BuildBin();
    TapSpot(0);
    // Two hours back puts the saved start in the future. Counting on from it would ask for 7200 +
    // 3600 = 10800 seconds; the timer has to show 3600 instead.
    play.Do("clock advance -7200");
    Restart();
    EXPECT_FALSE(Littered()[0]);
    EXPECT_EQ(Timer(), 3600);
}

}  // namespace
