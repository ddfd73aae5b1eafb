/*
 * Pins down calendar arithmetic on millisecond ticks, the two text formats, and the clocks that
 * hand out those dates. The date tests come first because the clock tests compare DateTime values
 * and their text. In the GameClock tests a settable clock plays the device, while a memory store
 * keeps the latest time reached. Moving the device back and building a second game clock over the
 * same store shows what survives a restart. The last test reads the real system clock, so it
 * checks ranges and not exact moments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Clock.h"
#include "platform/GameClock.h"
#include "platform/PreferenceStore.h"

namespace {

using engine::DateTime;

TEST(DateTimeTest, CivilFieldsRoundTripAcrossTheCalendar) {
    struct Case {
        int year, month, day, hour, minute, second, ms;
    };
    // The dates sit on the edges of the leap rules. 1600 and 2000 divide by 400 and have a 29
    // February, while 1900 divides by 100 alone, so the 28th is its last February day. The
    // 23:59:59.999 rows would spill into the next day if any field were rounded up.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},    {1600, 2, 29, 12, 0, 0, 1},      {1900, 2, 28, 23, 59, 59, 999},
        {1970, 1, 1, 0, 0, 0, 0}, {2000, 2, 29, 6, 30, 0, 0},      {2023, 12, 31, 23, 59, 59, 999},
        {2024, 3, 1, 0, 0, 0, 0}, {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const Case& c : cases) {
        const DateTime t =
            DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        EXPECT_EQ(t.Millisecond(), c.ms);
    }
    // Tick 0 is midnight on 0001-01-01, and time fields left out count as zero. The 1970 value
    // below is 62,135,596,800,000 ms, far beyond 32 bits, which is why its factors are written as
    // LL.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticksMs, 0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticksMs, 719162LL * 86400000LL);
}

TEST(DateTimeTest, InvariantTextRoundTripsAndRejectsEveryOtherShape) {
    for (const char* text : {"01/01/0001 00:00:00", "02/29/2024 23:59:59", "12/31/2023 09:05:07",
                             "02/29/2000 12:00:00", "12/31/9999 23:59:59"}) {
        const auto parsed = DateTime::ParseInvariant(text);
        // Has to be an ASSERT: the next line dereferences the optional, so an empty one must end
        // the test here.
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->ToInvariantString(), text);
    }
    // Rejection covers values, shape and leftovers. 02/29/1900 fails because 1900 is no leap year,
    // and 24:00:00 is not taken as the next midnight. "+1/01/2024 10:00:00" has the right length,
    // so it catches a number reader that accepts a sign. The trailing space and Z show that the
    // whole text must be used up.
    for (const char* text : {"",
                             "13/01/2024 00:00:00",
                             "00/10/2024 00:00:00",
                             "02/30/2024 10:00:00",
                             "02/29/2023 10:00:00",
                             "02/29/1900 10:00:00",
                             "04/31/2024 10:00:00",
                             "01/00/2024 10:00:00",
                             "2/3/2024 1:02:03",
                             "01/01/2024 24:00:00",
                             "01/01/2024 23:60:00",
                             "01/01/2024 23:00:60",
                             "01/01/0000 00:00:00",
                             "01/01/2024 10:00:00 ",
                             "01/01/2024 10:00:00Z",
                             " 01/01/2024 10:00:00",
                             "01.02.2024 10:00:00",
                             "01/01/2024T10:00:00",
                             "+1/01/2024 10:00:00",
                             "2024-01-01 10:00:00"}) {
        EXPECT_FALSE(DateTime::ParseInvariant(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeTest, IsoTextParsesTheSameMomentWithTheSameChecks) {
    // An empty optional never equals a value, so a failed parse shows up here without being
    // dereferenced.
    EXPECT_EQ(DateTime::ParseIso("2024-02-29 13:04:05"),
              DateTime::FromCivil(2024, 2, 29, 13, 4, 5));
    // The last entry is valid in the month-first format, just as the list above refuses a
    // year-first text: neither parser accepts the other's layout.
    for (const char* text : {"2023-02-29 13:04:05", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                             "2024-1-01 00:00:00", "2024-01-01 00:00:00x", "02/29/2024 13:04:05"}) {
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
    }
}

TEST(DateTimeTest, ArithmeticCrossesMonthAndYearBoundaries) {
    const DateTime newYearsEve = DateTime::FromCivil(2023, 12, 31, 23, 59, 30);
    // 30 s plus 45 s is 75 s, which carries through minute, hour, day, month and year and leaves
    // 00:00:15.
    const DateTime next = newYearsEve.AddSeconds(45);
    EXPECT_EQ(next.ToInvariantString(), "01/01/2024 00:00:15");
    EXPECT_DOUBLE_EQ(next.SecondsSince(newYearsEve), 45.0);
    EXPECT_DOUBLE_EQ(newYearsEve.SecondsSince(next), -45.0);

    const DateTime leapDay = DateTime::FromCivil(2024, 2, 29, 12);
    EXPECT_EQ(leapDay.AddSeconds(12 * 3600).ToInvariantString(), "03/01/2024 00:00:00");
    // Going back 29 days from noon on 29 February skips the whole of that February and lands on
    // noon of 31 January.
    EXPECT_EQ(leapDay.AddSeconds(-29 * 86400.0).ToInvariantString(), "01/31/2024 12:00:00");
    EXPECT_DOUBLE_EQ(DateTime::FromCivil(2024, 3, 1).SecondsSince(DateTime::FromCivil(2024, 2, 1)),
                     29 * 86400.0);

    // Spans round to the nearest millisecond; WholeSeconds drops what is left of a second.
    const DateTime start = DateTime::FromCivil(2024, 1, 1);
    EXPECT_EQ(start.AddSeconds(1.0004).ticksMs - start.ticksMs, 1000);
    EXPECT_EQ(start.AddSeconds(1.0006).ticksMs - start.ticksMs, 1001);
    // -0.6 ms rounds to -1, where plain truncation would give 0 and lose the step.
    EXPECT_EQ(start.AddSeconds(-0.0006).ticksMs - start.ticksMs, -1);
    // Rounding happens first: 1999.6 ms is stored as 2000, so WholeSeconds finds nothing to drop.
    // A quarter second before midnight is 23:59:59.750, and dropping its fraction moves it to the
    // earlier second, a full second before the start.
    EXPECT_EQ(start.AddSeconds(1.9996).WholeSeconds(), start.AddSeconds(2));
    EXPECT_EQ(start.AddSeconds(-0.25).WholeSeconds(), start.AddSeconds(-1));
    // A span that is not a number leaves the moment unchanged.
    EXPECT_EQ(start.AddSeconds(std::nan("")), start);
}

TEST(TestClockTest, StandsStillUntilSetOrAdvanced) {
    const DateTime start = DateTime::FromCivil(2024, 5, 1, 8);
    // The second argument is the zone offset in seconds. The clock is set in local time and UtcNow
    // subtracts the offset, so 08:00 at +2 h reads 06:00.
    engine::TestClock clock(start, 2 * 3600);
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.UtcNow(), DateTime::FromCivil(2024, 5, 1, 6));

    clock.Advance(90.5);
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2024, 5, 1, 8, 1, 30, 500));
    clock.Set(DateTime::FromCivil(2030, 1, 1));
    EXPECT_EQ(clock.Now().ToInvariantString(), "01/01/2030 00:00:00");
}

TEST(GameClockTest, NeverRunsBackwardsAcrossARestart) {
    const DateTime start = DateTime::FromCivil(2024, 5, 1, 8);
    auto store = engine::MakeMemoryStore();
    engine::TestClock device(start, 3600);
    {
        // The scope ends this game clock before the store is read and a second one is built. Store
        // and device are declared outside it, so they outlive both game clocks.
        engine::GameClock game(device, *store);
        EXPECT_EQ(game.Now(), start);
        device.Advance(-86400);
        EXPECT_EQ(game.Now(), start) << "a clock set back stands at the mark";
        // UTC follows the held mark too, not the device: 08:00 less the one-hour offset, although
        // the device is a day behind.
        EXPECT_EQ(game.UtcNow(), start.AddSeconds(-3600));
        device.Set(start.AddSeconds(30.5));
        EXPECT_EQ(game.Now(), start.AddSeconds(30.5));
    }
    // The mark is saved as text with whole seconds, so the half second of 30.5 is lost. That is
    // why the restarted clock below stands at 30 s, slightly before the last time shown.
    EXPECT_EQ(store->GetString(engine::GameClock::kStoreKey), "05/01/2024 08:00:30");

    device.Set(start.AddSeconds(-7200));
    engine::GameClock restarted(device, *store);
    EXPECT_EQ(restarted.Now(), start.AddSeconds(30));
    // Once the device passes the mark, its own time is returned again.
    device.Set(start.AddSeconds(100));
    EXPECT_EQ(restarted.Now(), start.AddSeconds(100));
}

TEST(GameClockTest, AnUnreadableMarkIsIgnored) {
    const DateTime start = DateTime::FromCivil(2024, 5, 1, 8);
    engine::TestClock device(start);
    // One value is a number under a key that holds text, and another has its digits in the right
    // places but month 13 and hour 99.
    for (const engine::StoredValue& bad : {engine::StoredValue{""}, engine::StoredValue{7},
                                           engine::StoredValue{"13/45/2024 99:00:00"}}) {
        auto store = engine::MakeMemoryStore();
        std::visit(
            [&](auto&& v) {
                using T = std::decay_t<decltype(v)>;
                // The visitor is compiled for each type the variant can hold, so the choice must
                // be made at compile time; a plain if would also have to compile SetInt with a
                // string.
                if constexpr (std::is_same_v<T, int32_t>) {
                    store->SetInt(engine::GameClock::kStoreKey, v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    store->SetString(engine::GameClock::kStoreKey, v);
                }
            },
            bad);
        engine::GameClock game(device, *store);
        EXPECT_EQ(game.Now(), start);
        // The unusable value has been replaced by a readable mark, so the next start has something
        // to go by.
        EXPECT_EQ(store->GetString(engine::GameClock::kStoreKey), "05/01/2024 08:00:00");
    }
}

TEST(SystemClockTest, NowAndUtcNowDifferByTheZoneOffsetOnly) {
    auto clock = engine::MakeSystemClock();
    // The two readings are taken one after the other, so their difference is the offset less the
    // short gap between them. The 5 s margins allow for that gap.
    const DateTime local = clock->Now();
    const DateTime utc = clock->UtcNow();
    EXPECT_GE(local.Year(), 2024);
    // Zone offsets run from -12h to +14h and fall on whole quarter hours.
    const double offset = local.SecondsSince(utc);
    EXPECT_LE(offset, 14 * 3600 + 5);
    EXPECT_GE(offset, -12 * 3600 - 5);
    const double quarters = offset / 900.0;
    // An offset of +5:30 is 19800 s, or 22 quarters. The tolerance of 0.01 quarter is 9 s.
    EXPECT_NEAR(quarters, std::round(quarters), 0.01);
}

}  // namespace
