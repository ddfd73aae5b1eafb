// Values in the save are input: whatever a damaged or edited save holds, the game starts, says
// what it could not take in a short line, and keeps every other record as it is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "LogCapture.h"
#include "PlaySession.h"
#include "platform/PreferenceStore.h"

namespace {

using json = nlohmann::ordered_json;

class StoredValuesTest : public ::testing::Test {
  protected:
    PlaySession play;

    void SetUp() override { play.Do("frames 2"); }
    engine::PreferenceStore& store() { return play.app().store(); }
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
    const Case cases[] = {
        {"PRODUCT_SCORES", deep},
        {"PRODUCT_SCORES", "[" + deep + ", 3]"},
        {"PRODUCT_SCORES", "[\"" + std::string(100000, 'x') + "\"]"},
        {"mapkeys", "[" + deep + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.substr(0, 12));
        store().SetString(c.key, c.value);
        LogCapture log;
        Restart();
        EXPECT_EQ(play.Dump()["scene"], "Main");
        EXPECT_LT(LongestLine(log.text()), 300u) << log.text().substr(0, 300);
        store().DeleteKey(c.key);
    }
}

}  // namespace
