// The recycle bin and the three ocean cleaners: built once each, holding trash units shown on
// their labels, filling in real time across restarts, and opening the recycling game when tapped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlaySession.h"
#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Scene.h"
#include "platform/TextLabel3D.h"
#include "trash/OceanTrashCleaner.h"
#include "trash/RecycleBin.h"

namespace {

using Enums::MachineName;
using json = nlohmann::ordered_json;

// Containers are built as a player would, by selecting them in the HUD and tapping a cell. Each
// test starts from its own session, and a restart inside a test keeps that session's save.
class TrashContainersTest : public ::testing::Test {
  protected:
    PlaySession play;

    void SetUp() override {
        play.Do("frames 2");
        SettingsManager::Instance->UpdateExperienceLevel(20);
        ScoreManager::Instance->SetMoney(5000);
        ScoreManager::Instance->SetDiamonds(100);
    }
    void BuildBin() {
        HUDManager::Instance->SelectTool(static_cast<int>(RecycleBin::Name), nullptr);
        Tap(2, 2);
    }
    // Cleaners stand in row -7, and x tells them apart. The cell is also part of the save key, as
    // in elemprop0,-7, which the tests that overwrite a record rely on.
    void BuildCleaner(MachineName name, int x) {
        HUDManager::Instance->SelectMachine(static_cast<int>(name), nullptr);
        Tap(x, -7);
    }
    void Tap(int x, int y) {
        play.Do("tap-cell " + std::to_string(x) + " " + std::to_string(y));
        play.Do("frames 2");
    }
    void Restart() {
        play.Do("restart");
        play.Do("frames 2");
    }
    // Looks the bin up on each call, so the tests need not carry a reference over a restart.
    RecycleBin& Bin() {
        RecycleBin* bin = play.app().scene().FindObjectOfType<RecycleBin>();
        EXPECT_NE(bin, nullptr);
        return *bin;
    }
    // The three cleaners share one class, so the name decides which is meant. The result is null
    // when that one is not on the island.
    OceanTrashCleaner* Cleaner(MachineName name) {
        for (auto* c : play.app().scene().FindObjectsOfType<OceanTrashCleaner>()) {
            if (c->Name == name) {
                return c;
            }
        }
        return nullptr;
    }
    // Finds the first dumped element of that name. With none, the returned nullptr becomes a JSON
    // null, which callers can test with is_null().
    json Element(const char* name) {
        const json elements = play.Dump()["elements"];
        for (const json& element : elements) {
            if (element["name"] == name) {
                return element;
            }
        }
        return nullptr;
    }
    // No open popup gives an empty text, which the case that goes straight to the recycling game
    // expects.
    std::string Popup() {
        const json popup = play.Dump()["popup"];
        return popup.is_string() ? popup.get<std::string>() : "";
    }
};

TEST_F(TrashContainersTest, TheBinTakesAPieceWhileTwoUnitsFitAndARewardWhateverItHolds) {
    BuildBin();
    ASSERT_FALSE(Element("RecycleBin").is_null());
    EXPECT_EQ(SettingsManager::Instance->catalogues().tools[RecycleBin::Name].currency,
              Enums::Currency::NotForSale);
    int added = 0;
    // The listener stays attached for the whole test and adds to the same counter, so each case
    // sets the counter to 0 before it acts.
    UnifiedEvents::Instance->OnTrashAdded.Add([&added](int units) { added += units; });
    struct Case {
        int before;
        bool piece;  ///< a piece from the island, else a reward of 5
        int after;
        int raised;
        int experience;
    };
    // A piece is worth 2 units and must fit whole into 20: 18 + 2 = 20 is taken, while 19 + 2 = 21
    // is refused without event or experience. A reward skips that check, so 19 + 5 gives 24, and
    // it brings no experience.
    const Case cases[] = {
        {18, true, 20, 2, 1},  // the last piece that fits
        {19, true, 19, 0, 0},  // 19 + 2 > 20
        {20, true, 20, 0, 0},
        {19, false, 24, 5, 0},  // rewards are not held to the capacity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.piece ? " + piece" : " + reward"));
        RecycleBin& bin = Bin();
        bin.Filled = c.before;
        added = 0;
        const int64_t experience = ScoreManager::Instance->ExperienceTotal();
        if (c.piece) {
            EXPECT_EQ(bin.AddTrash(), c.after != c.before);
        } else {
            bin.AddTrash(5);
        }
        EXPECT_EQ(bin.Filled, c.after);
        EXPECT_EQ(added, c.raised);
        EXPECT_EQ(ScoreManager::Instance->ExperienceTotal() - experience, c.experience);
        // Filled was set directly above, which need not redraw the label, so the label is compared
        // only when AddTrash changed the amount.
        if (c.after != c.before) {
            EXPECT_EQ(bin.FilledText->text(), std::to_string(c.after));
        }
    }
    Restart();
    // The last case left the bin at 24, so this also shows that loading does not cut an overfilled
    // bin back to 20.
    EXPECT_EQ(Bin().Filled, 24);
    EXPECT_EQ(Element("RecycleBin")["filled"], 24);
    EXPECT_EQ(Bin().FilledText->text(), "24");
}

TEST_F(TrashContainersTest, EachCleanerFillsOneUnitPerPeriodUpToTenAndStandsStillWhenFull) {
    struct Case {
        MachineName name;
        int x;
        int period;
    };
    // Periods are in seconds. The cells lie three apart, so the cleaners can stand side by side
    // for the common run below.
    const Case cases[] = {{MachineName::OceanBedCleaner, 0, 1800},
                          {MachineName::OceanCleaner, 3, 600},
                          {MachineName::OceanPlasticCleaner, -3, 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Enums::Name(c.name));
        BuildCleaner(c.name, c.x);
        OceanTrashCleaner* cleaner = Cleaner(c.name);
        ASSERT_NE(cleaner, nullptr);
        // Building already ran a few frames, so slightly less than a full period is left; rounding
        // to whole seconds absorbs that.
        EXPECT_EQ(std::lround(cleaner->SecondsToNextUnit()), c.period);
        EXPECT_EQ(SettingsManager::Instance->catalogues().machines[c.name].currency,
                  Enums::Currency::NotForSale);
    }
    // 6060 seconds hold ten periods of 600 with 60 to spare, so that cleaner is full and has no
    // timer. The same time holds three periods of 1800 (5400) and one of 3600.
    play.Do("run 6060");
    const json ocean = Element("OceanCleaner");
    EXPECT_EQ(ocean["filled"], 10);
    EXPECT_EQ(ocean["timer"], nullptr);
    EXPECT_EQ(ocean["state"], "Full");
    EXPECT_EQ(Element("OceanBedCleaner")["filled"], 3);
    EXPECT_EQ(Element("OceanPlasticCleaner")["filled"], 1);
}

/// A cleaner's record as the game writes it, `filled` units and its time base `ago` seconds back.
std::string CleanerRecord(int type, int x, int filled, const std::string& base) {
    // The values are texts inside the record, numbers included, and the position carries its own
    // pair of quotes. The base goes in unchecked, so a test can pass something that is not a date.
    const json record = {{"position", "\"" + std::to_string(x) + ",-7\""},
                         {"type", std::to_string(type)},
                         {"LastTimeTrashCollected", base},
                         {"TrashAvailable", std::to_string(filled)}};
    // Encoded twice: the inner dump makes the record's text, the outer one turns that text into a
    // quoted JSON string for the driver's store command.
    return json(record.dump()).dump();
}

TEST_F(TrashContainersTest, ACleanerClosedWithEightUnitsForThreePeriodsStartsFullThenRefills) {
    BuildCleaner(MachineName::OceanBedCleaner, 0);
    play.Do("store set elemprop0,-7 " + CleanerRecord(3, 0, 8, "03/14/2026 09:00:00"));
    // From 09:00 to 10:30 is 5400 seconds, three periods of 1800. 8 + 3 would make 11, which is
    // held to the limit of 10.
    play.Do("clock set 2026-03-14 10:30:00");
    Restart();
    OceanTrashCleaner* cleaner = Cleaner(MachineName::OceanBedCleaner);
    ASSERT_NE(cleaner, nullptr);
    EXPECT_EQ(cleaner->Filled, 10);
    EXPECT_FALSE(cleaner->ProducingTrash());

    // One right answer in the recycling game takes a unit and a full period begins.
    cleaner->ConsumeTrash();
    EXPECT_EQ(cleaner->Filled, 9);
    EXPECT_EQ(cleaner->FilledText->text(), "9");
    EXPECT_EQ(std::lround(cleaner->SecondsToNextUnit()), 1800);
    Restart();
    EXPECT_EQ(Cleaner(MachineName::OceanBedCleaner)->Filled, 9) << "the unit taken is saved";
}

TEST_F(TrashContainersTest, ACleanerClosedFourMinutesIntoItsCycleCatchesUpAndResumesTheRest) {
    BuildCleaner(MachineName::OceanCleaner, 3);
    play.Do("run 240");
    // 240 seconds played and 1260 closed make 1500: two periods of 600 give two units, and the 300
    // seconds left over count towards the third, so 300 remain.
    play.Do("clock advance 1260");  // closed for 21 minutes
    Restart();
    OceanTrashCleaner* cleaner = Cleaner(MachineName::OceanCleaner);
    ASSERT_NE(cleaner, nullptr);
    EXPECT_EQ(cleaner->Filled, 2);
    EXPECT_EQ(std::lround(cleaner->SecondsToNextUnit()), 300);
    // A second restart at once credits nothing twice.
    Restart();
    EXPECT_EQ(Cleaner(MachineName::OceanCleaner)->Filled, 2);
    EXPECT_EQ(std::lround(Cleaner(MachineName::OceanCleaner)->SecondsToNextUnit()), 300);
}

TEST_F(TrashContainersTest, AClockSetBackGivesNothingAndADamagedRecordLoadsAsNew) {
    BuildCleaner(MachineName::OceanCleaner, 3);
    play.Do("run 300");
    // A whole day back puts the saved time base in the future. The negative time passed must not
    // turn into units.
    play.Do("clock advance -86400");
    Restart();
    EXPECT_EQ(Cleaner(MachineName::OceanCleaner)->Filled, 0);

    struct Case {
        const char* name;
        std::string record;
        int filled;
    };
    // Loading forces the amount into 0 to 10: 40 becomes 10 and -3 becomes 0. A base that cannot
    // be read as a date must not keep the cleaner from loading.
    const Case cases[] = {
        {"units out of range", CleanerRecord(5, 3, 40, "03/14/2026 09:00:00"), 10},
        {"negative units, no date", CleanerRecord(5, 3, -3, "yesterday"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play.Do("store set elemprop3,-7 " + c.record);
        Restart();
        ASSERT_NE(Cleaner(MachineName::OceanCleaner), nullptr);
        EXPECT_EQ(Cleaner(MachineName::OceanCleaner)->Filled, c.filled);
    }
}

TEST_F(TrashContainersTest, ATapOpensTheRecyclingGameFromLevelThreeWhenTheContainerHoldsTrash) {
    BuildBin();
    struct Case {
        int level;
        int filled;
        const char* popup;
        Enums::HUDState state;
    };
    // Each refusal lacks one condition: first the level is enough but the bin is empty, then the
    // bin holds trash but the level is too low. The last case meets both.
    const Case cases[] = {
        {3, 0, "There is no trash available here.", Enums::HUDState::InfoPopup},
        {2, 4, "Recycling game will unlock on level 3.", Enums::HUDState::InfoPopup},
        {3, 4, "", Enums::HUDState::RecyclingGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SettingsManager::Instance->UpdateExperienceLevel(c.level);
        Bin().Filled = c.filled;
        Tap(2, 2);
        EXPECT_EQ(Popup(), c.popup);
        EXPECT_EQ(HUDManager::Instance->State(), c.state);
        // The two screens close differently: the popup needs frames to go away. Both must be back
        // at Initialized before the next case, or its tap would not reach the bin.
        if (c.state == Enums::HUDState::RecyclingGame) {
            HUDManager::Instance->HideRecyclingGame();
        } else {
            HUDManager::Instance->HideInfoPopup();
            play.Do("frames 60");
        }
        EXPECT_EQ(HUDManager::Instance->State(), Enums::HUDState::Initialized);
    }
}

}  // namespace
