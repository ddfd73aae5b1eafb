/*
 * Pins the exact text forms and arithmetic of the small helpers the game builds on: values kept in
 * a preference store, production cycles counted against a clock, the search for a building's
 * footprint, coordinate conversions, progress bars, and enum and constant values. The store tests
 * write through a helper and then read the raw string, so the saved text and the value that comes
 * back are checked separately. Tests that need a store, a clock or services build their own
 * TestWorld, while the conversion and search helpers are called with plain values and a probe
 * function.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "core/Constants.h"
#include "core/Enums.h"
#include "core/Utils.h"
#include "platform/Ui.h"

using engine::DateTime;

TEST(StoredEncodings, NumbersAndDatesHaveOneTextFormWhateverTheLocale) {
    TestWorld world;
    auto& store = *world.store;
    struct FloatCase {
        float value;
        const char* text;
        float readBack;
    };
    // The text keeps seven significant digits, so a large value loses its tail: 12345678 is stored
    // as "1.234568e+07" and reads back as 12345680. Hence the separate readBack column.
    for (const FloatCase& c : std::vector<FloatCase>{{1000, "1000", 1000},
                                                     {0.1f, "0.1", 0.1f},
                                                     {-2.5f, "-2.5", -2.5f},
                                                     {12345678, "1.234568e+07", 12345680},
                                                     {0, "0", 0}}) {
        Utils::SetFloat(store, "MONEY", c.value);
        EXPECT_EQ(store.GetString("MONEY"), c.text);
        EXPECT_FLOAT_EQ(Utils::GetFloat(store, "MONEY", -1), c.readBack);
    }
    // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. A conversion
    // that went through double would return ...992 and fail here.
    for (int64_t v : {int64_t{0}, int64_t{-42}, int64_t{9007199254740993}}) {
        Utils::SetLong(store, "CO2", v);
        EXPECT_EQ(store.GetString("CO2"), std::to_string(v));
        EXPECT_EQ(Utils::GetLong(store, "CO2", 5), v);
    }
    // Day and month differ, and both are below 13, so the expected "03/04" shows that the month is
    // written first.
    DateTime planted = DateTime::FromCivil(2026, 3, 4, 17, 5, 9);
    Utils::SetDate(store, "plantedOn", planted);
    EXPECT_EQ(store.GetString("plantedOn"), "03/04/2026 17:05:09");
    EXPECT_EQ(Utils::GetDate(store, "plantedOn"), planted);
}

TEST(StoredEncodings, AbsentOrUnreadableTextsReadAsTheDefault) {
    TestWorld world;
    auto& store = *world.store;
    EXPECT_EQ(Utils::GetLong(store, "WATER", 10), 10);
    EXPECT_FALSE(Utils::GetDate(store, "never").has_value());
    // Capturing starts after the absent keys were read, so the message looked for at the end must
    // come from the unreadable values.
    LogCapture log;
    // The whole text has to be a number: trailing letters, a decimal comma, a doubled sign and a
    // leading space each give the default, and no prefix such as the 12 of "12abc" is used.
    for (const char* bad : {"", "12abc", "1,5", "--3", " 7"}) {
        store.SetString("WATER", bad);
        EXPECT_EQ(Utils::GetLong(store, "WATER", 10), 10) << bad;
        EXPECT_FLOAT_EQ(Utils::GetFloat(store, "WATER", 2.5f), 2.5f) << bad;
    }
    store.SetString("when", "14.03.2026 09:00:00");
    EXPECT_FALSE(Utils::GetDate(store, "when").has_value());
    store.SetInt("WATER", 3);  // a value of another type, as an old save might hold
    EXPECT_EQ(Utils::GetLong(store, "WATER", 10), 10);
    EXPECT_NE(log.text().find("error caught: "), std::string::npos);
}

TEST(StoredEncodings, BooleansAreOneOrZero) {
    TestWorld world;
    auto& store = *world.store;
    EXPECT_TRUE(Utils::GetBool(store, "absent", true));
    EXPECT_FALSE(Utils::GetBool(store, "absent", false));
    // A stored 2 is neither of the two valid values. It reads as false even with a default of
    // true, so the default serves for an absent key and not for an odd number.
    store.SetInt("flag", 2);
    EXPECT_FALSE(Utils::GetBool(store, "flag", true));
    Utils::SetBool(store, "flag", true);
    EXPECT_EQ(store.GetInt("flag"), 1);
}

TEST(CalculateProduction, CreditsWholeCyclesAndKeepsTheCycleUnderWay) {
    TestWorld world;
    const DateTime now = world.clock.Now();
    DateTime last = now.AddSeconds(-250);  // 2.5 cycles of 100 s
    float total = 0, toNext = 0;
    int complete = 0;
    // The last four values before the cycle length are updated in place. With 250 s gone and
    // cycles of 100 s, two are complete and 50 s remain; last moves forward by the 200 s credited,
    // from now - 250 to now - 50, so a later call does not credit them again.
    Utils::CalculateProduction(world.clock, last, total, complete, toNext, 100);
    EXPECT_EQ(complete, 2);
    EXPECT_FLOAT_EQ(total, 2.5f);
    EXPECT_FLOAT_EQ(toNext, 50);
    EXPECT_EQ(last, now.AddSeconds(-50));
}

TEST(CalculateProduction, AClockSetBackCountsNothingAndRestartsTheCycle) {
    TestWorld world;
    // The last production lies an hour ahead of the clock, which makes the elapsed time negative.
    // The outputs start at 1 so that the expected zeros prove they were written, and last is
    // pulled back to now so that a full cycle of 100 s begins.
    DateTime last = world.clock.Now().AddSeconds(3600);
    float total = 1, toNext = 1;
    int complete = 1;
    Utils::CalculateProduction(world.clock, last, total, complete, toNext, 100);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(total, 0);
    EXPECT_FLOAT_EQ(toNext, 100);
    EXPECT_EQ(last, world.clock.Now());

    LogCapture log;
    DateTime untouched = world.clock.Now().AddSeconds(-500);
    DateTime copy = untouched;
    Utils::CalculateProduction(world.clock, copy, total, complete, toNext, 0);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(copy, untouched) << "a cycle of no length produces nothing and moves nothing";
}

TEST(Accomodate, TriesCornersInOrderAroundTheShiftedCentre) {
    std::vector<Coord> tried;
    std::set<std::pair<int, int>> blocked = {{5, 4}};
    auto probe = [&](Coord c) {
        tried.push_back(c);
        return !blocked.contains({c.x, c.y});
    };
    // The bottom-right corner is inclusive: a 2 by 2 footprint from (5,5) ends at (6,6), the top
    // left plus size minus one on each axis.
    auto found = Utils::Accomodate({5, 5}, 2, 2, probe);
    ASSERT_TRUE(found);
    // (5,4) is refused at its first cell; (5,5) fits.
    EXPECT_EQ(found->topLeft, (Coord{5, 5}));
    EXPECT_EQ(found->bottomRight, (Coord{6, 6}));
    EXPECT_EQ(tried.front(), (Coord{5, 4}));

    std::vector<Coord> corners;
    // Refusing every cell exposes the search order: x is the outer step and y the inner one.
    // Repeated probes of one cell are folded together, so the list holds a corner once for each
    // run of equal probes.
    Utils::Accomodate({5, 5}, 2, 2, [&](Coord c) {
        if (corners.empty() || !(corners.back() == c)) {
            corners.push_back(c);
        }
        return false;  // nothing fits: every corner is tried once, first cell first
    });
    EXPECT_EQ(corners, (std::vector<Coord>{{5, 4}, {5, 5}, {6, 4}, {6, 5}}));
}

TEST(Accomodate, AOneByOneBuildingStandsOnTheTappedCell) {
    auto found = Utils::Accomodate({3, -2}, 1, 1, [](Coord) { return true; });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->topLeft, (Coord{3, -2}));
    EXPECT_EQ(found->bottomRight, (Coord{3, -2}));
    EXPECT_FALSE(Utils::Accomodate({3, -2}, 1, 1, [](Coord) { return false; }));
    // An even width grows to the right of the tapped cell: from (0,0) a 2 by 1 footprint covers
    // (0,0) and (1,0).
    auto wide = Utils::Accomodate({0, 0}, 2, 1, [](Coord) { return true; });
    EXPECT_EQ(wide->topLeft, (Coord{0, 0}));
    EXPECT_EQ(wide->bottomRight, (Coord{1, 0}));
}

TEST(Conversions, CellsAndPlantPositions) {
    // The height (9) is dropped and z becomes the cell's y. Both halves round to the even
    // neighbour: 2.5 to 2 and -3.5 to -4.
    EXPECT_EQ(Utils::Vector3ToCoord({2.5f, 9, -3.5f}), (Coord{2, -4})) << "halves go to even";
    EXPECT_EQ(Utils::Vector3ToString({3, 0, -2}), "(3.0, 0.0, -2.0)");
    auto parsed = Utils::StringToVector3("(3.0, 0.0, -2.0)");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (engine::Vector3{3, 0, -2}));
    // The last text is how a locale with decimal commas would write a vector; it must be refused,
    // not read as other numbers.
    for (const char* bad : {"", "()", "(1.0, 2.0)", "(a, 0.0, 1.0)", "(1,0; 2,0; 3,0)"}) {
        EXPECT_FALSE(Utils::StringToVector3(bad)) << bad;
    }
    EXPECT_EQ(Coord::Parse("3,-2"), (Coord{3, -2}));
    EXPECT_FALSE(Coord::Parse("3;-2"));
    EXPECT_EQ((Coord{-1, -1}).ToString(), "-1,-1");
    EXPECT_EQ(std::hash<Coord>{}({2, 3}), size_t{189 * 2 + 63 * 3});
}

TEST(SetProgress, BarsFollowTheirTrackAndNeverDivideByZero) {
    TestWorld world;
    engine::Scene scene(world.services);
    auto& barObject = scene.CreateObject("Bar");
    auto& bar = barObject.AddComponent<engine::RectTransform>();
    auto& track = scene.CreateObject("Track", &barObject).AddComponent<engine::RectTransform>();
    track.sizeDelta = {400, 20};
    struct Case {
        float progress, max, width;
    };
    // Widths are shares of the track's 400: 1/4 gives 100, 9/4 is capped at 400 and -1/4 at 0. A
    // maximum of 0 shows a full bar.
    for (const Case& c : std::vector<Case>{{1, 4, 100}, {9, 4, 400}, {-1, 4, 0}, {3, 0, 400}}) {
        Utils::SetProgress(bar, c.progress, c.max);
        EXPECT_FLOAT_EQ(bar.Size().x, c.width) << c.progress << "/" << c.max;
    }
    // Given a plain transform, the same helper sets the x scale instead of a width: 1/2 gives 0.5,
    // and a maximum of 0 gives 1.
    Utils::SetProgress(barObject.transform(), 1, 2);
    EXPECT_FLOAT_EQ(barObject.transform().localScale().x, 0.5f);
    Utils::SetProgress(barObject.transform(), 1, 0);
    EXPECT_FLOAT_EQ(barObject.transform().localScale().x, 1);
}

TEST(GameVocabulary, ValuesThatSavesDependOn) {
    // The largest value of each enum is fixed, so an enumerator added or removed in a way that
    // shifts the end shows up here.
    EXPECT_EQ(Utils::GetMaxValue<Enums::Product>(), 37);
    EXPECT_EQ(Utils::GetMaxValue<Enums::GrowableName>(), 20);
    EXPECT_EQ(Utils::GetMaxValue<Enums::HUDState>(), 27);
    EXPECT_EQ(static_cast<int>(Enums::GrowableState::Young), 3);
    EXPECT_FALSE(Enums::IsDefined<Enums::NotificationType>(0));
    EXPECT_TRUE(Enums::IsDefined<Enums::NotificationType>(3));
    EXPECT_STREQ(Enums::Name(Enums::MachineName::TidalEnegry), "TidalEnegry");
    EXPECT_STREQ(Enums::Name(Enums::NotificationType::GrowableMatured), "GrowableMatured");
    EXPECT_EQ(Constants::LEVEL_UP_MESSAGES[20], "Great Work!");
    EXPECT_EQ(Constants::LEVEL_UP_MESSAGES[1], "");
    EXPECT_EQ(Constants::LEVEL_UP_MESSAGES[3], "That\u2019s Incredible!");
    // The two constants must stay equal; a change to just one of them fails here.
    EXPECT_EQ(Constants::LEVELS_CO2, Constants::LEVELS_LAND_UNLOCKED_AT_CO2);
}
