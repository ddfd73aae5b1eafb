/*
 * Exercises the preference store from three sides: behaviour shared by the memory and SQLite
 * backends, the contents of the SQLite file, and what survives when the writing process is killed.
 * The file tests write through one store, then look at the result through a reopened store or a
 * raw SQLite connection, so a value held just in memory cannot pass for a saved one. Stores are
 * closed by leaving a scope or by reset() before such a reopening. Temporary folders keep the
 * tests apart, and failures are provoked with locks, read-only files, malformed rows and SIGKILL.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <set>

#include "LogCapture.h"
#include "ReadOnlyFile.h"
#include "platform/PreferenceStore.h"

namespace {

using engine::PreferenceStore;
using engine::StoreBatch;
using engine::StoredValue;

// Owns one unique folder for the life of a fixture. Removal is recursive, so the files SQLite puts
// beside the database go too.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "verdania-store-XXXXXX";
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // path_ can be taken from the pattern only after the call.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A plain connection to the store's file, standing in for another process or a hand edit.
class RawDb {
  public:
    // Being a separate connection, it sees what the store has committed and nothing from a
    // transaction that is still open.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // ASSERT_EQ needs a function that returns void. A failure leaves Exec alone, so the calling
    // test carries on after it.
    void Exec(const char* sql) const {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    // Returns the first column of the first row as text. No row and an SQL NULL both give an empty
    // string, so a caller cannot tell the two apart.
    std::string QueryText(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        std::string result;
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into the result first.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Finalizing ends the read, so the next query sees newer commits, and it lets
        // sqlite3_close succeed, which refuses while a statement is still open.
        sqlite3_finalize(stmt);
        return result;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Floats compare by their bits so -0.0 and the smallest subnormal count as exact.
bool SameValue(const StoredValue& a, const StoredValue& b) {
    if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b)) {
        return std::bit_cast<uint32_t>(std::get<float>(a)) ==
               std::bit_cast<uint32_t>(std::get<float>(b));
    }
    // Variants holding different types are unequal here, so an int 2 that came back as the float
    // 2.0 counts as a mismatch.
    return a == b;
}

// --- Behaviour both backends share -------------------------------------------------------------

struct Backend {
    // One backend under test: a label that becomes part of the test name, and a factory that takes
    // the path of the save.
    std::string name;
    std::function<std::unique_ptr<PreferenceStore>(const std::string& path)> open;
};
// The test's name shows the backend, not the bytes of the struct.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class StoreBehaviour : public ::testing::TestWithParam<Backend> {
  protected:
    // Must stay declared before store_: the store's initializer reads this path, and destruction
    // in reverse order closes the store before the folder is deleted.
    TempFolder folder_;
    // A folder that does not exist yet: opening must create it.
    std::unique_ptr<PreferenceStore> store_ = GetParam().open(folder_.path() + "/saves/prefs.db");
};

INSTANTIATE_TEST_SUITE_P(Backends, StoreBehaviour,
                         ::testing::Values(Backend{"Memory",
                                                   [](const std::string&) {
                                                       // The memory backend has no file, so the path is
                                                       // dropped to fit the factory's signature.
                                                       return engine::MakeMemoryStore();
                                                   }},
                                           Backend{"Sqlite", engine::OpenSqliteStore}),
                         [](const auto& test) { return test.param.name; });

TEST_P(StoreBehaviour, EachTypeRoundTripsAndOtherTypesAnswerTheFallback) {
    // The explicit length keeps the NUL and the byte after it; built from the literal alone, the
    // string would end after "a".
    const std::string withNul("a\0b", 3);
    store_->SetInt("coins", std::numeric_limits<int32_t>::min());
    store_->SetInt("gems", std::numeric_limits<int32_t>::max());
    store_->SetFloat("speed", 0.1f);
    store_->SetString("name", "Ana \xC3\xB1");
    store_->SetString("empty", "");
    store_->SetString("nul", withNul);

    EXPECT_EQ(store_->GetInt("coins", 5), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store_->GetInt("gems"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store_->GetFloat("speed"), 0.1f);
    EXPECT_EQ(store_->GetString("name"), "Ana \xC3\xB1");
    // The fallback "x" differs from the stored value, so this tells a stored empty string from a
    // missing key.
    EXPECT_EQ(store_->GetString("empty", "x"), "");
    EXPECT_EQ(store_->GetString("nul"), withNul);

    // Getters do not convert between types. "speed" holds a float, so GetInt answers its fallback
    // of -1 and not a truncated 0.
    EXPECT_EQ(store_->GetInt("speed", -1), -1);
    EXPECT_EQ(store_->GetInt("name", -1), -1);
    EXPECT_EQ(store_->GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(store_->GetString("coins", "none"), "none");
    EXPECT_EQ(store_->GetInt("absent", 9), 9);
    EXPECT_FALSE(store_->Get("absent").has_value());
    EXPECT_EQ(store_->Get("speed"), StoredValue(0.1f));
}

// A key has one value whatever its type: the string takes the place of the int and the float that
// of the string, leaving a single entry in Keys().
TEST_P(StoreBehaviour, OverwriteReplacesValueAndType) {
    store_->SetInt("slot", 5);
    store_->SetString("slot", "five");
    EXPECT_EQ(store_->GetInt("slot", -1), -1);
    EXPECT_EQ(store_->GetString("slot"), "five");
    store_->SetFloat("slot", 5.5f);
    EXPECT_EQ(store_->Get("slot"), StoredValue(5.5f));
    EXPECT_EQ(store_->Keys(), std::vector<std::string>{"slot"});
}

TEST_P(StoreBehaviour, DeleteKeyRemovesOnlyThatKey) {
    store_->SetInt("a", 1);
    store_->SetInt("b", 2);
    // Deleting a key that does not exist is accepted and leaves the other entries alone.
    store_->DeleteKey("absent");
    store_->DeleteKey("a");
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetInt("a", 7), 7);
    EXPECT_TRUE(store_->HasKey("b"));
    EXPECT_EQ(store_->Keys(), std::vector<std::string>{"b"});
}

TEST_P(StoreBehaviour, KeysComeSortedByteWise) {
    for (const char* key : {"b", "a.2", "B", "a.10", "a"}) {
        store_->SetInt(key, 0);
    }
    // Capitals come before small letters in byte order, a prefix comes before its extensions, and
    // digits are compared as characters, so "a.10" precedes "a.2".
    EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"B", "a", "a.10", "a.2", "b"}));
}

TEST_P(StoreBehaviour, WritesInsideNestedBatchesReadBackAtOnce) {
    {
        StoreBatch outer(*store_);
        store_->SetInt("a", 1);
        {
            StoreBatch inner(*store_);
            store_->SetString("b", "two");
        }
        // The inner batch has ended but the outer one is still open, so this read has to see a
        // write that is not committed yet.
        EXPECT_EQ(store_->GetString("b"), "two");
    }
    store_->SetInt("c", 3);
    EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

// --- The SQLite file ---------------------------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    std::string file_ = folder_.path() + "/prefs.db";
};

TEST_F(SqliteStoreTest, ReopeningKeepsEveryValueBitExact) {
    // Picked for the edges where a conversion would lose something: the smallest int, fractions
    // with no exact binary form, negative zero, a subnormal, infinity, and text with an embedded
    // NUL.
    const std::vector<std::pair<std::string, StoredValue>> values = {
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.zero", 0},
        {"float.tenth", 0.1f},
        {"float.third", 1.0f / 3.0f},
        {"float.negzero", -0.0f},
        {"float.whole", 2.0f},
        {"float.subnormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", FLT_MAX},
        {"float.neginf", -std::numeric_limits<float>::infinity()},
        {"text.utf8", std::string("\xE2\x9C\xBF flowers")},
        {"text.nul", std::string("x\0y", 3)},
        {"text.long", std::string(150, 'q')},
    };
    {
        // The inner scope closes this store before the file is opened again, so the checks below
        // read from disk.
        auto store = engine::OpenSqliteStore(file_);
        for (const auto& [key, value] : values) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The branch is chosen at compile time for the type in the variant. With a
                    // plain if, all three setter calls would have to compile for a string as well
                    // as for a number.
                    if constexpr (std::is_same_v<T, int32_t>) {
                        store->SetInt(key, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        store->SetFloat(key, v);
                    } else {
                        store->SetString(key, v);
                    }
                },
                value);
        }
        // A deleted key must stay gone after reopening, and a key whose type changed must come
        // back with its second type.
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->SetInt("retyped", 1);
        store->SetString("retyped", "now text");
    }
    auto reopened = engine::OpenSqliteStore(file_);
    for (const auto& [key, value] : values) {
        auto stored = reopened->Get(key);
        ASSERT_TRUE(stored.has_value()) << key;
        EXPECT_TRUE(SameValue(*stored, value)) << key;
    }
    EXPECT_FALSE(reopened->HasKey("gone"));
    EXPECT_EQ(reopened->Get("retyped"), StoredValue(std::string("now text")));
    // The one extra key is "retyped"; "gone" was deleted. With the twelve values above that makes
    // thirteen.
    EXPECT_EQ(reopened->Keys().size(), values.size() + 1);
    // WAL mode is recorded in the database file itself, so a fresh connection reports the mode the
    // store chose.
    EXPECT_EQ(RawDb(file_).QueryText("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, OnlyTheOutermostBatchCommits) {
    auto store = engine::OpenSqliteStore(file_);
    RawDb other(file_);
    // Runs a new query on each call. A read left open would stay on its old snapshot and miss
    // later commits.
    auto committed = [&] { return other.QueryText("SELECT group_concat(key) FROM prefs"); };

    store->SetInt("before", 1);
    EXPECT_EQ(committed(), "before");
    {
        StoreBatch outer(*store);
        store->SetInt("a", 1);
        {
            StoreBatch inner(*store);
            store->SetInt("b", 2);
        }
        // The end of the inner batch must not commit: the second connection still sees neither "a"
        // nor "b" until the outer batch closes.
        EXPECT_EQ(committed(), "before");
    }
    EXPECT_EQ(committed(), "a,b,before");
}

TEST_F(SqliteStoreTest, TheSaveCarriesItsFormatVersionAndASaveFromBeforeGetsIt) {
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the raw connection looks at it.
    engine::OpenSqliteStore(file_)->SetInt("coins", 5);
    EXPECT_EQ(RawDb(file_).QueryText("PRAGMA user_version"),
              std::to_string(engine::kSaveFormatVersion));

    // A save written before versions were kept: its values read the same, and it is stamped.
    RawDb(file_).Exec("PRAGMA user_version = 0");
    EXPECT_EQ(engine::OpenSqliteStore(file_)->GetInt("coins"), 5);
    EXPECT_EQ(RawDb(file_).QueryText("PRAGMA user_version"),
              std::to_string(engine::kSaveFormatVersion));

    // A later release's save is opened as it is, with a warning, and keeps its number.
    RawDb(file_).Exec("PRAGMA user_version = 99");
    // The capture starts just before the open because the warning is written while the store
    // loads.
    LogCapture capture;
    EXPECT_EQ(engine::OpenSqliteStore(file_)->GetInt("coins"), 5);
    EXPECT_NE(capture.text().find("format 99"), std::string::npos) << capture.text();
    EXPECT_EQ(RawDb(file_).QueryText("PRAGMA user_version"), "99");
}

TEST_F(SqliteStoreTest, MalformedRowsAreIgnoredAtLoad) {
    engine::OpenSqliteStore(file_)->SetInt("good", 1);
    // Kinds 1, 2 and 3 stand for int, float and text. The rows pair an unknown kind with a value,
    // or a known kind with a value it cannot hold: 2147483648 is one above the int32 maximum, and
    // 1e300 is beyond the range of a float.
    RawDb(file_).Exec(
        "INSERT INTO prefs(key, kind, value) VALUES"
        "('bad.kind', 9, 1), ('bad.zero', 0, 1), ('bad.kindtext', 'x', 1),"
        "('bad.inttext', 1, '12'), ('bad.intreal', 1, 3.5), ('bad.intwide', 1, 2147483648),"
        "('bad.floatint', 2, 2), ('bad.floathuge', 2, 1e300), ('bad.floatnull', 2, NULL),"
        "('bad.textblob', 3, x'41'), ('bad.textint', 3, 7)");

    std::string log;
    std::unique_ptr<engine::PreferenceStore> store;
    {
        // Limited to the open, so the log holds what loading reported and nothing from later
        // writes.
        LogCapture capture;
        store = engine::OpenSqliteStore(file_);
        log = capture.text();
    }
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"good"});
    for (const char* key :
         {"bad.kind", "bad.zero", "bad.kindtext", "bad.inttext", "bad.intreal", "bad.intwide",
          "bad.floatint", "bad.floathuge", "bad.floatnull", "bad.textblob", "bad.textint"}) {
        // The closing quote and the newline are part of the search, so "bad.kind" cannot be
        // satisfied by the line for "bad.kindtext".
        EXPECT_NE(
            log.find(std::string("preference store: ignoring malformed entry \"") + key + "\"\n"),
            std::string::npos)
            << key;
    }

    // Writing over a bad row repairs it.
    store->SetInt("bad.kind", 4);
    // Closing the store first makes the next line load the repaired row from the file.
    store.reset();
    LogCapture capture;
    EXPECT_EQ(engine::OpenSqliteStore(file_)->GetInt("bad.kind"), 4);
    // The other bad rows are still in the file and are reported again, so the test looks for this
    // one entry and not for an empty log.
    EXPECT_EQ(capture.text().find("entry \"bad.kind\""), std::string::npos);
}

TEST_F(SqliteStoreTest, OpenFailureNamesThePathAndTheReason) {
    // A regular file where a folder is needed, so the store can neither create nor open anything
    // below it.
    const std::string notAFolder = folder_.path() + "/plain";
    const std::string notADatabase = folder_.path() + "/garbage.db";
    std::ofstream(notAFolder) << "x";
    // Long enough to hold a database header, but filled with bytes that are not one, so the
    // failure comes from SQLite and not from the file system.
    std::ofstream(notADatabase) << std::string(4096, 'g');

    const std::pair<std::string, std::string> cases[] = {
        {notAFolder + "/prefs.db", "Not a directory"},
        {notADatabase, "file is not a database"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            engine::OpenSqliteStore(path);
            // Reached only when no exception was thrown. It records the failure and lets the
            // remaining case run.
            ADD_FAILURE() << path << " opened";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(reason), std::string::npos) << message;
        }
    }
}

TEST_F(SqliteStoreTest, ALockedFileRefusesTheActionInMemoryTooUntilItIsFree) {
    auto store = engine::OpenSqliteStore(file_);
    store->SetInt("coins", 1);
    {
        RawDb locker(file_);
        // Takes the write lock at once, without changing anything. Closing the connection at the
        // end of the scope rolls back and frees it.
        locker.Exec("BEGIN IMMEDIATE");
        store->SetInt("coins", 7);
        EXPECT_EQ(store->WriteFailure(), "database is locked");
        EXPECT_EQ(store->GetInt("coins"), 1) << "memory stays as saved";
        {
            // A batch is refused as a whole in the same way: after it ends, its key is not in
            // memory either.
            StoreBatch batch(*store);
            store->SetInt("gems", 2);
        }
        EXPECT_FALSE(store->HasKey("gems"));
        EXPECT_FALSE(store->RetryWrites());
    }
    // Success here means that writing works again. The refused writes are not replayed, which is
    // why "coins" is still 1 and "gems" is absent after the reopening below.
    EXPECT_TRUE(store->RetryWrites());
    EXPECT_EQ(store->WriteFailure(), std::nullopt);
    store->SetInt("wood", 4);
    store.reset();
    auto reopened = engine::OpenSqliteStore(file_);
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"coins", "wood"}));
    EXPECT_EQ(reopened->GetInt("coins"), 1);
}

TEST_F(SqliteStoreTest, AReadOnlySaveIsToldAtOpenAndWorksOnceWritable) {
    engine::OpenSqliteStore(file_)->SetInt("coins", 5);
    ReadOnlyFiles readOnly({file_});
    if (!readOnly.ok()) {
        GTEST_SKIP() << "no way to make a file read-only here";
    }
    auto store = engine::OpenSqliteStore(file_);
    // The failure is known straight after the open, before a write has been tried, while reading
    // still works.
    EXPECT_EQ(store->WriteFailure(), "the save file is read-only");
    EXPECT_EQ(store->GetInt("coins"), 5);
    store->SetInt("coins", 9);
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_FALSE(store->RetryWrites());

    readOnly.Release();
    EXPECT_TRUE(store->RetryWrites());
    store->SetInt("coins", 9);
    store.reset();
    auto reopened = engine::OpenSqliteStore(file_);
    EXPECT_EQ(reopened->GetInt("coins"), 9);
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"coins"}) << "the probe leaves nothing";
}

TEST_F(SqliteStoreTest, ASaveThatTurnsReadOnlyMidBatchUndoesTheWholeBatch) {
    auto store = engine::OpenSqliteStore(file_);
    store->SetInt("coins", 5);
    // In WAL mode new pages go to the "-wal" file first, so it is made read-only along with the
    // main file. The write before this has already opened the database.
    ReadOnlyFiles readOnly({file_, file_ + "-wal"});
    if (!readOnly.ok()) {
        GTEST_SKIP() << "no way to make a file read-only here";
    }
    {
        StoreBatch batch(*store);
        store->SetInt("coins", 2);
        store->SetString("built", "house");
    }
    EXPECT_TRUE(store->WriteFailure().has_value());
    // Both writes are undone in memory: the overwritten key returns to 5, and the new key
    // disappears.
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_FALSE(store->HasKey("built"));

    readOnly.Release();
    EXPECT_TRUE(store->RetryWrites());
    store->SetInt("coins", 3);
    store.reset();
    EXPECT_EQ(engine::OpenSqliteStore(file_)->GetInt("coins"), 3);
}

// --- Durability across a killed process --------------------------------------------------------

// Runs `work` in a child process that acknowledges progress by writing ints to a pipe and then
// waits to be killed. The parent reads `wanted` acknowledgements, kills the child with SIGKILL
// and returns every acknowledgement it sent, including those still in the pipe.
std::vector<int> RunAndKill(const std::function<void(int ackFd)>& work, size_t wanted) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        try {
            work(fds[1]);
        } catch (...) {
            // _exit skips destructors and exit handlers, which belong to the test process this
            // child was copied from.
            _exit(3);
        }
        // pause returns when a signal has been handled, so the loop keeps the child alive until
        // SIGKILL.
        for (;;) {
            pause();
        }
    }
    // The parent has to close its own copy of the write end. Otherwise read would never report end
    // of file once the child is dead, and the loop below would hang.
    close(fds[1]);
    std::vector<int> acks;
    int index = 0;
    bool killed = false;
    // Keeps reading after the kill, until end of file, to collect acknowledgements that were
    // already in the pipe. For example, with 300 wanted, 312 may come back.
    while (read(fds[0], &index, sizeof index) == sizeof index) {
        acks.push_back(index);
        if (!killed && acks.size() >= wanted) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    // Covers a child whose pipe closed before enough acknowledgements arrived. It has not been
    // waited for yet, so its process id cannot have been reused.
    if (!killed) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that left through _exit(3) or _exit(4) did not die from SIGKILL, so its error shows
    // up here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child failed early";
    return acks;
}

void Acknowledge(int fd, int index) {
    if (write(fd, &index, sizeof index) != sizeof index) {
        _exit(4);
    }
}

TEST_F(SqliteStoreTest, EveryAcknowledgedWriteSurvivesAKill) {
    constexpr int kWrites = 20000;
    const std::vector<int> acks = RunAndKill(
        [&](int ackFd) {
            auto store = engine::OpenSqliteStore(file_);
            for (int i = 0; i < kWrites; ++i) {
                // The acknowledgement follows the return of SetInt, so a number in the pipe means
                // that its write had finished.
                store->SetInt("key." + std::to_string(i), i);
                Acknowledge(ackFd, i);
            }
        },
        300);
    ASSERT_GE(acks.size(), 300u);

    auto store = engine::OpenSqliteStore(file_);
    for (int i : acks) {
        EXPECT_EQ(store->GetInt("key." + std::to_string(i), -1), i);
    }
    // Writes happen in order, so what is stored is every acknowledged one plus at most the write
    // that finished just before the kill.
    const size_t stored = store->Keys().size();
    // With 350 acknowledgements there may be 350 or 351 keys: the child can be killed after a
    // write and before its acknowledgement.
    EXPECT_TRUE(stored == acks.size() || stored == acks.size() + 1) << stored;
    // Keys count from 0, so 351 stored keys must end with "key.350". This shows that the extra
    // entry is the next one in order.
    EXPECT_EQ(store->GetInt("key." + std::to_string(stored - 1), -1), static_cast<int>(stored) - 1);
}

TEST_F(SqliteStoreTest, ABatchCutShortByAKillLeavesNothing) {
    RunAndKill(
        [&](int ackFd) {
            auto store = engine::OpenSqliteStore(file_);
            store->SetInt("before", 1);
            // Opened by hand and never ended, so there is no StoreBatch whose destructor could
            // commit it.
            store->BeginBatch();
            // Large enough to overflow SQLite's page cache, so uncommitted pages reach the log.
            for (int i = 0; i < 10; ++i) {
                store->SetString("batch." + std::to_string(i), std::string(400 * 1024, 'b'));
            }
            // Sent after the last large write, so the kill comes when the whole batch has been
            // handed to the store.
            Acknowledge(ackFd, 0);
        },
        1);

    auto store = engine::OpenSqliteStore(file_);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"before"});
}

}  // namespace
