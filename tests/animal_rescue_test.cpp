// Oily animals: from level 12 one washes up one time in two at a start or a level-up, at most
// two are cleaned a day, and cleaning takes the rescue station and a universal cleaner and gives
// a sellable prize and one experience point.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "PlaySession.h"
#include "content/MainScene.h"
#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "machines/CleaningStation.h"
#include "machines/OilyAnimalManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "production/ProductProperties.h"

namespace {

using Enums::MachineName;
using Enums::Product;
using json = nlohmann::ordered_json;

// Adds up the first `level` entries of the table, so level 0 gives 0. The level must not exceed
// the number of entries.
int ExperienceFor(int level) {
    return std::accumulate(Constants::LEVELS_EXPERIENCE.begin(),
                           Constants::LEVELS_EXPERIENCE.begin() + level, 0);
}

/// A session at experience level `level` with every tutorial seen; the clock reads 14 March.
void StartAt(PlaySession& play, int level) {
    play.Do("frames 2");
    // The values are written to the store and the game is then restarted, so that the new session
    // starts out with them.
    play.Do("store set EXPERIENCE \"" + std::to_string(ExperienceFor(level)) + "\"");
    play.Do(
        "store set TutorialShown \"[true,true,true,true,true,true,true,true,true,true,true,"
        "true]\"");
    play.Do("restart");
    play.Do("frames 2");
}

// Looked up at each call and not kept, because the tests restart the game between uses.
OilyAnimalManager& Animals() {
    return *OilyAnimalManager::Instance;
}

class AnimalRescueTest : public ::testing::Test {
  protected:
    PlaySession play;

    // Level 12 is the lowest at which an animal can wash up, so WashUp works without any further
    // levels.
    void SetUp() override { StartAt(play, 12); }

    void Restart() {
        play.Do("restart");
        play.Do("frames 2");
    }
    /// Draws again and again, as level-ups would, until an animal washes up; false when none
    /// comes in 40 draws.
    bool WashUp() {
        // At one chance in two, 40 misses in a row come about once in 2^40, so a false result
        // means that animals are held back. An animal already showing ends the loop before the
        // first draw.
        for (int i = 0; i < 40 && !Animals().ShowingAnimal; ++i) {
            SettingsManager::Instance->onLevelUp.Invoke();
        }
        return Animals().ShowingAnimal;
    }
    void BuildRescue() {
        // More than enough for the station, so that money does not decide whether it gets built.
        ScoreManager::Instance->SetMoney(1000);
        HUDManager::Instance->SelectMachine(static_cast<int>(MachineName::AnimalRescue), nullptr);
        play.Do("tap-cell -2 -2");
        play.Do("frames 2");
    }
    void GiveCleaners(int units) {
        ScoreManager::Instance->SetProduct(Product::UniversalCleaner, units, true);
    }
    int Stock(Product product) { return ScoreManager::Instance->ProductScore(product); }
    /// Washes an animal up and cleans it, then closes the thank-you.
    void CleanOne() {
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run.
        ASSERT_TRUE(WashUp());
        Animals().CleanAnimal();
        // The thank-you popup is closed before the next animal is drawn.
        HUDManager::Instance->HideAnimalCleaned();
        play.Do("frames 2");
    }
    // Returned by value, because the dump it is read from is gone when the call ends.
    json Dump(const char* pointer) { return play.Dump()[json::json_pointer(pointer)]; }
};

// Each seed gets a world of its own that starts at level 11 and is raised to 12 once, so each seed
// adds one draw to the tally.
TEST(AnimalsWashUp, NeverBelowLevelTwelveAndOneTimeInTwoOnReachingIt) {
    int shown = 0;
    int appeared = 0;
    constexpr int kSeeds = 24;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        TestWorld world;
        // Set before the scene is made, so that the game's draws follow this seed.
        world.services.randomSeed = seed;
        world.store->SetString("EXPERIENCE", std::to_string(ExperienceFor(11)));
        auto scene = world.NewScene();
        BuildMainScene(*scene);
        scene->RunFrame(1 / 60.f);
        UnifiedEvents::Instance->OnAnimalAppeared.Add([&] { ++appeared; });
        // Ten level-ups at one chance in two would bring an animal 1023 times in 1024, so a
        // missing level check would show up here.
        for (int i = 0; i < 10; ++i) {
            SettingsManager::Instance->onLevelUp.Invoke();
        }
        EXPECT_FALSE(Animals().ShowingAnimal);
        // One more experience point than level 11 needs.
        ScoreManager::Instance->SetExperience(SettingsManager::Instance->NextExperienceLevelAt());
        ASSERT_EQ(SettingsManager::Instance->CurrentExperienceLevel(), 12);
        shown += Animals().ShowingAnimal ? 1 : 0;
        EXPECT_EQ(scene->Find("Island/Turtle")->activeSelf(), Animals().ShowingAnimal);
    }
    EXPECT_EQ(appeared, shown) << "each animal that washes up is announced";
    // Of 24 seeds about 12 should show an animal, and 6 to 18 are accepted. The seeds are fixed,
    // so the outcome is the same on each run.
    EXPECT_GE(shown, kSeeds / 4);
    EXPECT_LE(shown, kSeeds * 3 / 4);
}

TEST_F(AnimalRescueTest, CleaningNeedsTheRescueStationAndACleanerAndTakesNothingWithout) {
    GiveCleaners(1);
    ASSERT_TRUE(WashUp());
    // A cleaner is in stock but there is no station, so the refusal must name the station and
    // leave both the cleaner and the animal.
    Animals().CleanAnimal();
    EXPECT_EQ(Dump("/popup"), Constants::MESSAGE_NO_RESCUE_CENTER);
    EXPECT_EQ(Stock(Product::UniversalCleaner), 1);
    EXPECT_TRUE(Animals().ShowingAnimal);
    // Closes the first message, so that the popup read further down is a new one.
    HUDManager::Instance->HideInfoPopup();
    play.Do("frames 30");

    BuildRescue();
    // Now the station stands and the cleaner is taken away, so the second refusal can come only
    // from the missing cleaner.
    GiveCleaners(-1);
    Animals().CleanAnimal();
    EXPECT_EQ(Dump("/popup"), Constants::MESSAGE_NO_CLEANER);
    EXPECT_TRUE(Animals().ShowingAnimal);
    EXPECT_EQ(Dump("/animal/collectedToday"), 0);
}

TEST_F(AnimalRescueTest, ATappedAnimalIsCleanedForASellableUnlockedPrizeAndOneExperience) {
    BuildRescue();
    std::vector<int> cleaned;
    // Two cleanings are allowed a day, so the eight of this test need four days.
    for (int day = 0; day < 4; ++day) {
        // 86400 seconds are one day. The clock moves before the restart, so the new session begins
        // on a new day and the count of the day before does not hold its animals back.
        play.Do("clock advance 86400");
        Restart();
        // Added after each restart, because the manager of the new session does not know the
        // listeners of the old one.
        Animals().OnAnimalCleaned.Add([&](int animal) { cleaned.push_back(animal); });
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("day " + std::to_string(day) + ", animal " + std::to_string(i));
            GiveCleaners(1);
            ASSERT_TRUE(WashUp());
            // The two dumps stand on either side of the tap alone, so the differences between them
            // come from the cleaning.
            const json before = play.Dump();
            play.Do("tap-cell -3 -4");  // the turtle on the south beach
            const json after = play.Dump();
            ASSERT_EQ(after["hud"]["state"], "AnimalCleanedPopup");
            EXPECT_EQ(after["animal"]["shown"], false);
            EXPECT_EQ(after["resources"]["experience"],
                      before["resources"]["experience"].get<int>() + 1);
            EXPECT_EQ(Stock(Product::UniversalCleaner), 0);
            // The one product that came: sold on the market and unlocked at this level.
            int prizes = 0;
            for (int p = 0; p < Enums::Count<Product>(); ++p) {
                const auto product = static_cast<Product>(p);
                const std::string name = Enums::Name(product);
                // A product missing from the dump counts as 0. The cleaner that was used goes from
                // 1 to 0, and adding 1 brings its difference back to 0, so it is not taken for a
                // change.
                const int gained = after["products"].value(name, 0) -
                                   before["products"].value(name, 0) +
                                   (product == Product::UniversalCleaner ? 1 : 0);
                if (gained != 0) {
                    EXPECT_EQ(gained, 1) << name;
                    EXPECT_GT(ProductProperties::Get(product).sellValue, 0) << name;
                    EXPECT_LE(ProductProperties::Get(product).unlockLevel, 12) << name;
                    const auto* prize = play.app()
                                            .scene()
                                            .Find("HUD/PopupTurtle/Panel/PrizeFrame/PrizeTurtle")
                                            ->GetComponent<engine::Image>();
                    EXPECT_EQ(prize->sprite, ProductProperties::GetIcon(product)) << name;
                    ++prizes;
                }
            }
            // Exactly one product may differ, by exactly one unit.
            EXPECT_EQ(prizes, 1);
            HUDManager::Instance->HideAnimalCleaned();
            play.Do("frames 120");  // the clean turtle swims off
            EXPECT_FALSE(play.app().scene().Find("Island/Turtle")->activeSelf());
        }
    }
    // Two animals on each of four days, and each announced once as a turtle.
    EXPECT_EQ(cleaned, std::vector<int>(8, static_cast<int>(Enums::Animal::Turtle)));
}

TEST_F(AnimalRescueTest, WithNoProductToGiveTheAnimalIsCleanedWithoutAPrize) {
    BuildRescue();
    GiveCleaners(1);
    // The animal must come first: once the level is lowered below 12, none would wash up.
    ASSERT_TRUE(WashUp());
    // Below level 2 no product is sellable yet; the draw must not go on for ever.
    SettingsManager::Instance->UpdateExperienceLevel(1);
    Animals().CleanAnimal();
    EXPECT_EQ(Dump("/hud/state"), "AnimalCleanedPopup");
    // An empty object shows both that the cleaner was used up and that nothing came in its place.
    EXPECT_EQ(Dump("/products"), json::object());
    EXPECT_FALSE(Animals().ShowingAnimal);
    EXPECT_EQ(Dump("/animal/collectedToday"), 1);
}

TEST_F(AnimalRescueTest, TwoCleanedOnADayHoldBackTheAnimalsOfThatDayNumber) {
    BuildRescue();
    GiveCleaners(3);
    CleanOne();
    CleanOne();
    // The default of -1 tells a count that was never stored from a real one.
    EXPECT_EQ(play.app().store().GetInt("ANIMALS_COLLECTED_TODAY", -1), 2);
    EXPECT_EQ(play.app().store().GetString("LAST_ANIMAL_COLLECTED"), "03/14/2026 09:00:00");
    struct Case {
        const char* when;
        bool animals;
    };
    // Only the day of the month is compared: the 14th of April is still held back.
    const Case cases[] = {{"2026-03-14 22:00:00", false},
                          {"2026-03-15 08:00:00", true},
                          {"2026-04-14 08:00:00", false}};
    // The animal that comes on the 15th is not cleaned. The last case depends on this, since it
    // needs the count of 2 and the date of the 14th to be still in the store.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        play.Do(std::string("clock set ") + c.when);
        // The count and the date are weighed by a new session, so the clock is set before the
        // restart.
        Restart();
        EXPECT_EQ(WashUp(), c.animals);
    }
}

TEST_F(AnimalRescueTest, AStoredDailyCountOutsideWhatADayAllowsIsClamped) {
    BuildRescue();
    // One cleaner is for CleanOne and the other for the case in which an animal comes.
    GiveCleaners(2);
    // Stores today's date as the last cleaning, so the counts written below apply to today.
    CleanOne();
    struct Case {
        int stored;
        bool animals;
        int countAfterOne;
    };
    // A stored 7 is taken as 2, which holds the animals back. A stored -3 is taken as 0, so an
    // animal comes and cleaning it makes the count 1.
    const Case cases[] = {{7, false, 2}, {-3, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        play.Do("store set ANIMALS_COLLECTED_TODAY " + std::to_string(c.stored));
        Restart();
        EXPECT_EQ(WashUp(), c.animals);
        if (c.animals) {
            Animals().CleanAnimal();
        }
        EXPECT_EQ(Dump("/animal/collectedToday"), c.countAfterOne);
    }
}

TEST_F(AnimalRescueTest, TheRescueStationShowersItsPatientEveryFifteenToTwentyNineSeconds) {
    BuildRescue();
    const engine::SceneObject* shower =
        play.app().scene().FindObjectOfType<CleaningStation>()->AnimationParent;
    ASSERT_NE(shower, nullptr);
    std::vector<double> changes;
    bool was = shower->activeSelf();
    EXPECT_FALSE(was);
    // 1200 frames of a quarter second are 300 s. With changes at most 29 s apart that gives at
    // least ten, the number asked for below.
    for (int frame = 0; frame < 1200; ++frame) {
        play.Do("frames 1 0.25");
        // Notes the moment of each change, on or off, so the gaps cover both the showers and the
        // pauses between them.
        if (shower->activeSelf() != was) {
            was = shower->activeSelf();
            changes.push_back(frame * 0.25);
        }
    }
    ASSERT_GE(changes.size(), 10u);
    // The first gap is measured from the start of the loop, when the shower was off.
    double last = 0;
    for (double at : changes) {
        // Half a second is two frames, which allows for changes being seen a frame late.
        EXPECT_GE(at - last, CleaningStation::MinSeconds - 0.5);
        EXPECT_LE(at - last, CleaningStation::MaxSeconds + 0.5);
        last = at;
    }
}

}  // namespace
