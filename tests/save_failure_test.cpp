// A save that cannot be written: the action that failed is undone in memory as well, the player
// is told at once what failed and where the save is, and the game waits, trying again, until
// saving works; nothing saved before is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "LogCapture.h"
#include "PlaySession.h"
#include "ReadOnlyFile.h"
#include "app/SaveFile.h"
#include "app/SaveGuard.h"
#include "platform/CachedStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SqliteCopy.h"

namespace {

using json = nlohmann::ordered_json;
using engine::StoreBatch;
using engine::StoredValue;

/// A store whose backend is a map and refuses writes while told to, as a full disk does.
class FlakyStore final : public engine::CachedStore {
  public:
    // Read at each backend call, so a test can flip it between two writes of one batch.
    bool refuse = false;
    // What has really been written. Tests read it directly to tell a change on disk from one held
    // in memory.
    std::map<std::string, StoredValue> disk;

  protected:
    // An empty string means success and any other text is the failure, here and in the other
    // backend calls that return one.
    std::string BackendBegin() override { return Refused(); }
    // A value of nullopt deletes the key. The change is parked in pending_ first, and outside a
    // batch it is flushed at once.
    std::string BackendWrite(const std::string& key,
                             const std::optional<StoredValue>& value) override {
        // Checked before anything is parked, so a refused write leaves nothing behind for a later
        // flush to pick up.
        if (refuse) {
            return "database or disk is full";
        }
        (value ? pending_[key] = *value : pending_[key] = std::nullopt);
        return inBatch_ ? "" : Flush();
    }
    std::string BackendCommit() override { return refuse ? "database or disk is full" : Flush(); }
    // Parked changes have not touched the disk map, so dropping them is the whole rollback.
    void BackendRollback() override {
        pending_.clear();
        inBatch_ = false;
    }
    std::string BackendProbe() override { return refuse ? "database or disk is full" : ""; }

  private:
    std::string Refused() {
        // A refused begin opens no batch.
        inBatch_ = !refuse;
        return refuse ? "database or disk is full" : "";
    }
    std::string Flush() {
        for (const auto& [key, value] : pending_) {
            // Both branches are cast to void because an assignment and an erase have different
            // types, which the conditional operator would not accept.
            value ? void(disk[key] = *value) : void(disk.erase(key));
        }
        // Without this, the next flush would replay old changes over newer ones.
        pending_.clear();
        inBatch_ = false;
        return "";
    }
    // Holds one entry per key, so the last change to a key within a batch wins; nullopt marks a
    // deletion.
    std::map<std::string, std::optional<StoredValue>> pending_;
    bool inBatch_ = false;
};

// Coins are saved as 10, then a batch sets coins to 4 and adds a house before its third write is
// refused. All three changes must vanish, leaving coins at 10 and no other key.
TEST(CachedStoreTest, ARefusedActionIsUndoneInMemoryAndLaterWritesWaitForTheDisk) {
    FlakyStore store;
    store.SetInt("coins", 10);
    {
        // The inner block ends the batch before the checks below run.
        StoreBatch batch(store);
        store.SetInt("coins", 4);
        store.SetString("house", "2,2");
        store.refuse = true;  // the disk fills up in the middle of the action
        store.SetInt("wood", 1);
    }
    EXPECT_EQ(store.WriteFailure(), "database or disk is full");
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_FALSE(store.HasKey("house"));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"coins"});

    // While the disk is full, nothing changes anywhere.
    store.SetInt("coins", 3);
    // A deletion is refused just as a write is, so the key must still be there.
    store.DeleteKey("coins");
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_FALSE(store.RetryWrites());

    store.refuse = false;
    // The retry has to succeed before the next write is expected to reach the disk.
    EXPECT_TRUE(store.RetryWrites());
    store.SetInt("coins", 3);
    EXPECT_EQ(store.disk.at("coins"), StoredValue{3});
    // Refused changes are dropped, not queued: neither house nor wood turns up once the disk works
    // again.
    EXPECT_EQ(store.disk.size(), 1u);
}

// The same rule without a StoreBatch: a single write is undone by itself.
TEST(CachedStoreTest, ARefusedLoneWriteLeavesTheOldValue) {
    FlakyStore store;
    store.SetString("name", "Isle");
    store.refuse = true;
    store.SetString("name", "Rock");
    EXPECT_EQ(store.GetString("name"), "Isle");
    store.refuse = false;
    ASSERT_TRUE(store.RetryWrites());
    store.DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_TRUE(store.disk.empty());
}

class SaveFailureTest : public ::testing::Test {
  protected:
    PlaySession play;

    void SetUp() override { play.Do("frames 2"); }

    std::string SavePath() { return play.app().saveGuard().savePath().string(); }
    // Plants in row 2 at column x by way of the menu, running 60 frames after each press so that
    // the menu can slide. The seed stays selected afterwards, so a bare tap-cell plants another.
    void PlantAloe(int x) {
        play.Do("press HUD/SeedsButton");
        play.Do("frames 60");
        play.Do("press HUD/SeedsMenu/SeedsContent/AloeVera");
        play.Do("frames 60");
        play.Do("tap-cell " + std::to_string(x) + " 2");
    }
};

TEST_F(SaveFailureTest, AReadOnlySaveIsToldAtOnceAndTheGameWaitsUntilItCanSave) {
    PlantAloe(2);
    // An aloe costs 10 of the 1000 starting coins.
    ASSERT_EQ(play.Dump()["resources"]["money"], 990);
    play.Do("frames 2");

    // SQLite in write-ahead mode appends commits to the -wal file, so locking the main file alone
    // would not stop a game that already has it open.
    ReadOnlyFiles readOnly({SavePath(), SavePath() + "-wal"});
    if (!readOnly.ok()) {
        GTEST_SKIP() << "no way to make a file read-only here";
    }
    LogCapture log;
    play.Do("tap-cell 3 2");  // a second aloe, which cannot be saved
    json dump = play.Dump();
    EXPECT_EQ(dump["save"]["failing"], true);
    EXPECT_EQ(dump["save"]["path"], SavePath());
    EXPECT_EQ(dump["resources"]["money"], 990) << "the action is undone";
    EXPECT_EQ(dump["plants"].size(), 1u);
    // With no popup the dump holds null, and reading that as a string would throw; an empty text
    // makes the checks below fail readably instead.
    const std::string popup = dump["popup"].is_string() ? dump["popup"].get<std::string>() : "";
    EXPECT_NE(popup.find("Your progress cannot be saved"), std::string::npos) << popup;
    EXPECT_NE(popup.find(SavePath()), std::string::npos);
    EXPECT_NE(log.text().find("Your progress cannot be saved"), std::string::npos);

    // The game waits: taps do nothing, and trying again fails while the file stays read-only.
    play.Do("tap-cell 4 2");
    play.Do("run 5");
    dump = play.Dump();
    EXPECT_EQ(dump["save"]["failing"], true);
    EXPECT_EQ(dump["plants"].size(), 1u);

    readOnly.Release();
    // No tap is made here: the game's own retry must notice that the file is writable and close
    // the popup.
    play.Do("run 3");
    dump = play.Dump();
    EXPECT_EQ(dump["save"]["failing"], false);
    EXPECT_EQ(dump["popup"], nullptr);
    // Cell 3,2 is where the refused aloe went, so planting there also shows that the undo freed
    // the cell. Money goes from 990 to 980.
    PlantAloe(3);
    EXPECT_EQ(play.Dump()["resources"]["money"], 980);

    // Restarting proves that both plants were read back from the save and were not just in memory.
    play.Do("restart");
    play.Do("frames 2");
    dump = play.Dump();
    EXPECT_EQ(dump["resources"]["money"], 980);
    EXPECT_EQ(dump["plants"].size(), 2u);
}

TEST_F(SaveFailureTest, AGameStartedOnAReadOnlySaveSaysSoBeforeAnything) {
    PlantAloe(2);
    ReadOnlyFiles readOnly({SavePath()});
    if (!readOnly.ok()) {
        GTEST_SKIP() << "no way to make a file read-only here";
    }
    play.Do("restart");
    play.Do("frames 2");
    const json dump = play.Dump();
    EXPECT_EQ(dump["save"]["failing"], true);
    EXPECT_EQ(dump["save"]["reason"], "the save file is read-only");
    EXPECT_EQ(dump["plants"].size(), 1u) << "what was saved is all there";
    EXPECT_TRUE(dump["popup"].is_string());
}

class DamagedSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern must be a mutable string, and it
        // holds the real directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "verdania-save-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path save() const { return dir_ / "prefs.sqlite3"; }
    /// The save opened, once its backup is in place.
    std::unique_ptr<engine::PreferenceStore> Open(const AskPlayer& ask = {}) {
        OpenedSave opened = OpenSave(save(), kNow, ask);
        // Done before the caller gets the store, so the caller's writes cannot end up in this
        // start's backup.
        opened.backup.reset();
        return std::move(opened.store);
    }
    void Damage() {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the next start reads it.
        std::ofstream(save(), std::ios::binary | std::ios::trunc) << "not a save at all";
    }
    /// The files set aside, by name.
    std::vector<std::string> SetAside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }

    // A fixed time makes the name of a file set aside predictable, and gives two damaged saves in
    // one test the same timestamp.
    static constexpr engine::DateTime kNow = engine::DateTime{63909075600000};  // 2026-03-14 09:00
    std::filesystem::path dir_;
};

TEST_F(DamagedSaveTest, ACleanStartKeepsABackupAndADamagedSaveIsSetAsideForIt) {
    Open()->SetInt("coins", 40);
    Open()->SetInt("coins", 50);  // the backup of this start holds 40
    Damage();
    LogCapture log;
    std::vector<std::string> asked;
    auto store = Open([&](const std::string& message, bool offer) {
        asked.push_back(message);
        // Accepts the backup whenever one is offered.
        return offer;
    });
    EXPECT_EQ(store->GetInt("coins"), 40) << "the backup is in use";
    EXPECT_EQ(store->WriteFailure(), std::nullopt);
    ASSERT_EQ(SetAside(), std::vector<std::string>{"prefs.sqlite3.damaged-2026-03-14_09-00-00"});
    std::ifstream aside(dir_ / SetAside()[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "not a save at all");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("could not be opened"), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find(SetAside()[0]), std::string::npos) << asked[0];
    EXPECT_NE(log.text().find("could not be opened"), std::string::npos);
}

TEST_F(DamagedSaveTest, TheBackupHoldsTheSaveAsItWasOpenedWhateverIsWrittenWhileItIsMade) {
    Open()->SetInt("coins", 40);
    {
        // Unlike Open, this keeps the backup running while the store is written to. Leaving the
        // block destroys both before the backup is read.
        OpenedSave opened = OpenSave(save(), kNow, {});
        opened.store->SetInt("coins", 50);  // before or after the copy, as the thread runs
    }
    EXPECT_EQ(engine::OpenSqliteStore(BackupPath(save()).string())->GetInt("coins"), 40);

    // The copy is pinned when it is made, not when its pages are copied.
    const std::filesystem::path copied = dir_ / "copy.sqlite3";
    auto store = engine::OpenSqliteStore(save().string());
    engine::SqliteCopy copy(save().string(), copied.string());
    // Falls between making the copy and finishing it: the copy must still hold 50, left by the
    // block above, while the live store holds 60.
    store->SetInt("coins", 60);
    EXPECT_EQ(copy.Finish(), "");
    EXPECT_EQ(engine::OpenSqliteStore(copied.string())->GetInt("coins"), 50);
    EXPECT_EQ(store->GetInt("coins"), 60);
}

TEST_F(DamagedSaveTest, WithoutABackupOrWhenItIsDeclinedANewIslandBegins) {
    Open()->SetInt("coins", 40);
    // A start without writes, made so that a backup holding 40 exists to be declined.
    Open();
    Damage();
    auto declined = Open([](const std::string&, bool) { return false; });
    EXPECT_EQ(declined->Keys(), std::vector<std::string>{});
    // Closes the new island's save before the file is overwritten again.
    declined.reset();

    std::filesystem::remove(BackupPath(save()));
    Damage();
    LogCapture log;
    EXPECT_EQ(Open()->Keys(), std::vector<std::string>{});
    EXPECT_NE(log.text().find("There is no backup"), std::string::npos) << log.text();
    // Both were set aside at the same kNow, so the second needs a name of its own.
    EXPECT_EQ(SetAside().size(), 2u) << "a second damaged save does not replace the first";
}

}  // namespace
