#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <variant>

#include "platform/CachedStore.h"
#include "platform/Log.h"
#include "platform/SqliteCopy.h"
#include "platform/StoredText.h"

namespace engine {
namespace {

// The kind column says which of the three value types a row holds. Zero is left unused so a
// zeroed or defaulted column never passes for a real entry. bench/BareSqlite.h mirrors the
// schema and pragmas below; keep the two in step.
enum Kind : int { kKindInt = 1, kKindFloat = 2, kKindText = 3 };

// The value column has no declared type on purpose: with no affinity SQLite stores each value
// exactly as bound, so a REAL holding a whole number is not turned into an INTEGER on disk.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    return Statement(stmt);
}

// Runs a statement that is only needed while opening; returns the first column of its first row.
std::string RunOnce(sqlite3* db, const char* sql) {
    Statement stmt = Prepare(db, sql);
    int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt.get(), 0) : nullptr;
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_STATIC is safe: every statement is stepped and its bindings cleared before the
    // caller's strings go away.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// The file is the player's and may have been edited or damaged, so a row counts only when its
// kind is known and its value has exactly the storage type that kind writes.
std::optional<StoredValue> DecodeValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const int valueType = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kKindInt: {
            if (valueType != SQLITE_INTEGER) {
                return std::nullopt;
            }
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            return static_cast<int32_t>(value);
        }
        case kKindFloat: {
            if (valueType != SQLITE_FLOAT) {
                return std::nullopt;
            }
            // Every float widens to a double exactly, so narrowing back gives the written bits.
            const double value = sqlite3_column_double(row, 2);
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                return std::nullopt;
            }
            return static_cast<float>(value);
        }
        case kKindText:
            if (valueType != SQLITE_TEXT) {
                return std::nullopt;
            }
            return ColumnText(row, 2);
        default:
            return std::nullopt;
    }
}

void CreateParentFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) {
        throw std::runtime_error("cannot create folder " + parent.string() + ": " +
                                 error.message());
    }
}

// Never written by the game (kind 0 is no kind), so a probe row is ignored even if one stayed.
constexpr const char* kProbeKey = "\x01save probe";

class SqliteStore final : public CachedStore {
  public:
    explicit SqliteStore(const std::string& path) : path_(path) {
        try {
            Open();
            Load();
        } catch (const std::exception& error) {
            throw std::runtime_error("cannot open preference store " + path + ": " + error.what());
        }
        if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            FailFromStart("the save file is read-only");
        }
    }

  protected:
    std::string BackendBegin() override { return Run(begin_.get()); }

    std::string BackendWrite(const std::string& key,
                             const std::optional<StoredValue>& value) override {
        if (!value) {
            // The row goes even when memory had no entry: it may be one ignored at load.
            return Finish(delete_.get(), BindText(delete_.get(), 1, key));
        }
        sqlite3_stmt* stmt = upsert_.get();
        int rc = BindText(stmt, 1, key);
        if (rc == SQLITE_OK) {
            rc = std::visit(
                [stmt](auto&& v) {
                    using T = std::decay_t<decltype(v)>;
                    int bound = SQLITE_OK;
                    if constexpr (std::is_same_v<T, int32_t>) {
                        bound = sqlite3_bind_int(stmt, 2, kKindInt);
                        if (bound == SQLITE_OK) {
                            bound = sqlite3_bind_int(stmt, 3, v);
                        }
                    } else if constexpr (std::is_same_v<T, float>) {
                        // SQLite binds a NaN as NULL, so a NaN is dropped as malformed at load.
                        bound = sqlite3_bind_int(stmt, 2, kKindFloat);
                        if (bound == SQLITE_OK) {
                            bound = sqlite3_bind_double(stmt, 3, static_cast<double>(v));
                        }
                    } else {
                        bound = sqlite3_bind_int(stmt, 2, kKindText);
                        if (bound == SQLITE_OK) {
                            bound = BindText(stmt, 3, v);
                        }
                    }
                    return bound;
                },
                *value);
        }
        return Finish(stmt, rc);
    }

    std::string BackendCommit() override { return Run(commit_.get()); }

    void BackendRollback() override {
        if (db_ && sqlite3_get_autocommit(db_.get()) == 0) {
            Run(rollback_.get());
        }
    }

    std::string BackendProbe() override {
        // A connection that found the file read-only stays read-only, so each try opens anew.
        try {
            Close();
            Open();
        } catch (const std::exception& error) {
            return error.what();
        }
        if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            return "the save file is read-only";
        }
        const std::string key = kProbeKey;  // bound without a copy: it outlives the steps
        std::string error = BackendBegin();
        if (error.empty()) {
            sqlite3_stmt* probe = upsert_.get();
            int rc = BindText(probe, 1, key);
            if (rc == SQLITE_OK) {
                rc = sqlite3_bind_int(probe, 2, 0);
            }
            error = Finish(probe, rc);
        }
        if (error.empty()) {
            error = Finish(delete_.get(), BindText(delete_.get(), 1, key));
        }
        if (error.empty()) {
            error = BackendCommit();
        }
        if (!error.empty()) {
            BackendRollback();
        }
        return error;
    }

  private:
    void Open() {
        if (path_.empty()) {
            throw std::runtime_error("no file name given");
        }
        CreateParentFolder(path_);
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path_.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        if (rc != SQLITE_OK) {
            throw std::runtime_error(raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        }
        const bool readOnly = sqlite3_db_readonly(db_.get(), "main") == 1;
        if (!readOnly) {
            const std::string mode = RunOnce(db_.get(), "PRAGMA journal_mode=WAL");
            if (mode != "wal") {
                Log::Warning("preference store: " + path_ + " uses journal mode " + mode);
            }
            // In WAL mode NORMAL writes each commit into the log file before the write returns
            // and only skips the fsync, so a killed or crashed game keeps every finished write;
            // only a power cut can drop the last few, and it never corrupts the file.
            RunOnce(db_.get(), "PRAGMA synchronous=NORMAL");
            RunOnce(db_.get(), kCreateTable);
            StampFormatVersion();
        }
        upsert_ = Prepare(db_.get(), kUpsert);
        delete_ = Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1");
        begin_ = Prepare(db_.get(), "BEGIN IMMEDIATE");
        commit_ = Prepare(db_.get(), "COMMIT");
        rollback_ = Prepare(db_.get(), "ROLLBACK");
    }

    // The save's format version is SQLite's user_version, so a later release knows what it
    // opens. A save from before versions were kept reads 0 and has the first format.
    void StampFormatVersion() {
        const int stored = std::atoi(RunOnce(db_.get(), "PRAGMA user_version").c_str());
        if (stored > kSaveFormatVersion) {
            Log::Warning("preference store: " + path_ + " was written in format " +
                         std::to_string(stored) + ", newer than this game's " +
                         std::to_string(kSaveFormatVersion));
        } else if (stored < kSaveFormatVersion) {
            RunOnce(db_.get(),
                    ("PRAGMA user_version = " + std::to_string(kSaveFormatVersion)).c_str());
        }
    }

    void Close() {
        upsert_.reset();
        delete_.reset();
        begin_.reset();
        commit_.reset();
        rollback_.reset();
        db_.reset();
    }

    void Load() {
        Statement select = Prepare(db_.get(), "SELECT key, kind, value FROM prefs");
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const bool textKey = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
            const std::string key = ColumnText(select.get(), 0);
            std::optional<StoredValue> value = DecodeValue(select.get());
            if (!textKey || !value) {
                if (key != kProbeKey) {
                    Log::Warning("preference store: ignoring malformed entry " + ShortText(key));
                }
                continue;
            }
            CachedStore::Load(key, *value);
        }
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db_.get()));
        }
    }

    // Steps a bound write; the reason when it failed (full disk, read-only or locked file,
    // oversized text).
    std::string Finish(sqlite3_stmt* stmt, int bindResult) {
        std::string error;
        if (bindResult != SQLITE_OK) {
            error = sqlite3_errstr(bindResult);
        } else if (sqlite3_step(stmt) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_.get());
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return error;
    }

    std::string Run(sqlite3_stmt* stmt) {
        std::string error;
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_.get());
        }
        sqlite3_reset(stmt);
        return error;
    }

    std::string path_;
    // Declared before the statements so they are finalized first. Closing with a batch still
    // open rolls it back, which is what a half-done player action must leave on disk.
    std::unique_ptr<sqlite3, Closer> db_;
    Statement upsert_;
    Statement delete_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace

std::unique_ptr<PreferenceStore> OpenSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

std::string BackUpSqliteFile(const std::string& from, const std::string& to) {
    return SqliteCopy(from, to).Finish();
}

}  // namespace engine
