// Values in the save are input: whatever a damaged or edited save holds, the game starts, says
// what it could not take in a short line, and keeps every other record as it is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "LogCapture.h"
#include "PlaySession.h"
#include "core/Constants.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "platform/PreferenceStore.h"

namespace {

using json = nlohmann::ordered_json;

class StoredValuesTest : public ::testing::Test {
  protected:
    PlaySession play;

    void SetUp() override { play.Do("frames 2"); }
    engine::PreferenceStore& store() { return play.app().store(); }
    // Opens the seed menu only when no seed is selected, so calls in a row can go on planting with
    // the selection they have.
    void PlantAloe(int x, int y) {
        if (play.Dump()["hud"]["state"] != "SeedSelected") {
            play.Do("press HUD/SeedsButton");
            play.Do("frames 60");
            play.Do("press HUD/SeedsMenu/SeedsContent/AloeVera");
            play.Do("frames 60");
        }
        play.Do("tap-cell " + std::to_string(x) + " " + std::to_string(y));
        play.Do("frames 2");
    }
    /// The cells of the plants in the dump.
    std::vector<std::string> PlantCells() {
        std::vector<std::string> cells;
        const json dump = play.Dump();
        for (const json& plant : dump["plants"]) {
            cells.push_back(plant["cell"]);
        }
        // The order is that of text, not of numbers: -1,2 comes before -2,2 and -3,2, and those
        // before 0,2. Expected lists must be written that way.
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    void Restart() {
        play.Do("restart");
        play.Do("frames 2");
    }
    /// The longest line of `text`.
    static size_t LongestLine(const std::string& text) {
        std::istringstream lines(text);
        size_t longest = 0;
        for (std::string line; std::getline(lines, line);) {
            longest = std::max(longest, line.size());
        }
        return longest;
    }
};

TEST_F(StoredValuesTest, ADeeplyNestedValueIsLoggedShortAndStartsNothingBroken) {
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    struct Case {
        const char* key;
        std::string value;
    };
    // The deep value comes once as the whole entry and twice inside a list, where the outer value
    // is a list as usual and only an element is wrong. The third case is flat but has one very
    // long string, which would make a very long line if the log quoted it whole.
    const Case cases[] = {
        {"PRODUCT_SCORES", deep},
        {"PRODUCT_SCORES", "[" + deep + ", 3]"},
        {"PRODUCT_SCORES", "[\"" + std::string(100000, 'x') + "\"]"},
        {"mapkeys", "[" + deep + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.substr(0, 12));
        store().SetString(c.key, c.value);
        // Has to exist before the restart, since the lines of interest are written while the game
        // starts.
        LogCapture log;
        Restart();
        EXPECT_EQ(play.Dump()["scene"], "Main");
        EXPECT_LT(LongestLine(log.text()), 300u) << log.text().substr(0, 300);
        // The cases use two different keys, so the next write would not always replace this value.
        store().DeleteKey(c.key);
    }
}

TEST_F(StoredValuesTest, ALostListOfElementsIsFoundAgainFromTheRecords) {
    PlantAloe(-3, 2);
    ASSERT_EQ(PlantCells(), std::vector<std::string>{"-3,2"});
    struct Case {
        const char* name;
        std::optional<engine::StoredValue> mapkeys;
    };
    const Case cases[] = {
        {"deleted", std::nullopt},
        {"a number", engine::StoredValue{5}},
        {"an object", engine::StoredValue{std::string("{}")}},
        {"a list of numbers", engine::StoredValue{std::string("[1, 2]")}},
    };
    // The four cases plant at -2, -1, 0 and 1, beside the first plant at -3, so no placement meets
    // an occupied cell.
    int x = -2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.mapkeys) {
            store().DeleteKey("mapkeys");
        } else if (const auto* number = std::get_if<int32_t>(&*c.mapkeys)) {
            store().SetInt("mapkeys", *number);
        } else {
            store().SetString("mapkeys", std::get<std::string>(*c.mapkeys));
        }
        Restart();
        // Counted after the restart, so the comparison below only proves that the new plant is
        // kept: 1 before and 2 after in the first case. A plant lost in this restart would lower
        // both counts, and it is the full list at the end that catches it.
        const size_t before = PlantCells().size();
        // A placement afterwards keeps the found ones listed.
        PlantAloe(x++, 2);
        Restart();
        EXPECT_EQ(PlantCells().size(), before + 1);
    }
    EXPECT_EQ(PlantCells(), (std::vector<std::string>{"-1,2", "-2,2", "-3,2", "0,2", "1,2"}));
}

TEST_F(StoredValuesTest, APositionNamingAnotherCellIsIgnored) {
    PlantAloe(0, 2);
    PlantAloe(1, 2);
    const std::string neighbour = store().GetString("elemprop1,2");
    // Both texts name cell 1,2, one as a vector and the other as a quoted JSON string, and go into
    // the record kept under 0,2. The key decides where the plant stands.
    for (const std::string& position : {Utils::Vector3ToString({1, 0, 2}), json("1,2").dump()}) {
        SCOPED_TRACE(position);
        json record = json::parse(store().GetString("elemprop0,2"));
        record["position"] = position;
        store().SetString("elemprop0,2", record.dump());
        LogCapture log;
        Restart();
        EXPECT_EQ(PlantCells(), (std::vector<std::string>{"0,2", "1,2"}));
        EXPECT_EQ(store().GetString("elemprop1,2"), neighbour);
        EXPECT_NE(log.text().find("not its cell"), std::string::npos) << log.text();
    }
}

TEST_F(StoredValuesTest, WaterAboveTheCapacityCountsAsAFullTank) {
    store().SetString(std::string(Constants::KEY_WATER), "99999999999");
    Restart();
    EXPECT_EQ(play.Dump()["resources"]["water"], 10);
    // The argument is a change, not a level: 10 and -1 make 9. Were the stored figure used as it
    // is, the subtraction would not land on 9.
    ASSERT_TRUE(ScoreManager::Instance->SetWater(-1)) << "watering is not refused";
    EXPECT_EQ(ScoreManager::Instance->Water(), 9);
    EXPECT_EQ(store().GetString(std::string(Constants::KEY_WATER)), "9");
}

}  // namespace
