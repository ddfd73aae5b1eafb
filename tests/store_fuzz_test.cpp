// Every key the game writes, set in turn to what no game writes: empty, garbage, huge, negative,
// of the wrong type, deeply nested and very long. The game still starts, and every other
// element record stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "LogCapture.h"
#include "PlaySession.h"
#include "platform/PreferenceStore.h"

namespace {

using json = nlohmann::ordered_json;
using engine::PreferenceStore;
using engine::StoredValue;

struct Variant {
    const char* name;
    /// The bad value for a key that holds `good`.
    std::function<StoredValue(const StoredValue& good)> bad;
};

const Variant kVariants[] = {
    {"Empty", [](const StoredValue&) { return StoredValue{std::string()}; }},
    {"Garbage", [](const StoredValue&) { return StoredValue{std::string("#%{garbage\x01\xff")}; }},
    {"Huge",
     [](const StoredValue& good) {
         // The text has more digits than a 64-bit integer can hold, so reading it as a number
         // overflows. An entry that is not text, a float included, gets the largest int instead.
         return std::holds_alternative<std::string>(good)
                    ? StoredValue{std::string("99999999999999999999999")}
                    : StoredValue{INT32_MAX};
     }},
    {"Negative",
     [](const StoredValue& good) {
         // The text is one below INT32_MIN, -2147483648, so it just misses the range of a 32-bit
         // int.
         return std::holds_alternative<std::string>(good) ? StoredValue{std::string("-2147483649")}
                                                          : StoredValue{INT32_MIN};
     }},
    {"WrongType",
     [](const StoredValue& good) {
         return std::holds_alternative<std::string>(good) ? StoredValue{7}
                                                          : StoredValue{std::string("seven")};
     }},
    {"DeeplyNested",
     [](const StoredValue&) {
         // The brackets balance, so this is well-formed JSON 100000 arrays deep: it gets past a
         // syntax check and strains whatever descends one level at a time.
         return StoredValue{std::string(100000, '[') + std::string(100000, ']')};
     }},
    {"VeryLong", [](const StoredValue&) { return StoredValue{std::string(1 << 16, '7')}; }},
};

// Picks the setter from the type the value holds, so a saved entry goes back with the type it was
// read with. The last branch takes the value to be a string, and std::get throws if it is not.
void Put(PreferenceStore& store, const std::string& key, const StoredValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
        store.SetInt(key, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

class StoreFuzzTest : public ::testing::TestWithParam<Variant> {
  protected:
    PlaySession play;

    /// A little of everything: plants in a row, one ripe and harvested, and a while later.
    void SetUp() override {
        play.Do("frames 2");
        play.Do("press HUD/SeedsButton");
        play.Do("frames 30");
        play.Do("press HUD/SeedsMenu/SeedsContent/AloeVera");
        play.Do("frames 30");
        for (int x : {-3, -2, -1}) {
            play.Do("tap-cell " + std::to_string(x) + " 2");
        }
        play.Do("run 90");
        play.Do("tap-cell -3 2");
        play.Do("run 5");
    }
    PreferenceStore& store() { return play.app().store(); }
    std::map<std::string, StoredValue> Snapshot() {
        std::map<std::string, StoredValue> entries;
        for (const std::string& key : store().Keys()) {
            entries[key] = *store().Get(key);
        }
        return entries;
    }
    // Brings the store back to the saved entries: keys that appeared since are deleted, then each
    // saved one is written again. Without this, one key's bad value and whatever the restart wrote
    // would leak into the next key's turn.
    void Restore(const std::map<std::string, StoredValue>& saved) {
        engine::StoreBatch batch(store());
        for (const std::string& key : store().Keys()) {
            if (!saved.contains(key)) {
                store().DeleteKey(key);
            }
        }
        for (const auto& [key, value] : saved) {
            Put(store(), key, value);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Values, StoreFuzzTest, ::testing::ValuesIn(kVariants),
                         [](const auto& variant) { return std::string(variant.param.name); });

TEST_P(StoreFuzzTest, TheGameStartsOnAnyValueAndKeepsTheOtherRecords) {
    const std::map<std::string, StoredValue> saved = Snapshot();
    // An almost empty store would let the loop below pass without testing much.
    ASSERT_GT(saved.size(), 10u);
    for (const auto& [key, good] : saved) {
        if (key == "ppl" || key == "video") {
            continue;  // the first start's privacy choice, tested with the loading scene
        }
        SCOPED_TRACE(key);
        Restore(saved);
        // Comes after Restore, which would otherwise write the good value over the bad one.
        Put(store(), key, GetParam().bad(good));
        LogCapture log;
        play.Do("restart");
        play.Do("frames 2");
        const json dump = play.Dump();
        EXPECT_EQ(dump["scene"], "Main");
        for (const char* section : {"resources", "products"}) {
            for (const auto& [name, value] : dump[section].items()) {
                EXPECT_GE(value.get<double>(), 0) << section << "/" << name;
            }
        }
        for (const auto& [other, value] : saved) {
            // The part of a key from its first digit or minus sign names the cell: elemprop-3,2
            // gives -3,2. Records of the damaged key's own cell may change and are left out. A key
            // with no digit, such as mapkeys, gives an empty part through std::min, so it matches
            // no cell and all element records are compared. Element keys must hold a digit or
            // minus sign, since substr throws on npos.
            if (other != key && other.starts_with("elem") &&
                other.substr(other.find_first_of("-0123456789")) !=
                    key.substr(std::min(key.size(), key.find_first_of("-0123456789")))) {
                const auto now = store().Get(other);
                EXPECT_TRUE(now && *now == value) << other << " changed";
            }
        }
    }
}

}  // namespace
