#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <variant>

#include "platform/PreferenceStore.h"

#include "platform/Log.h"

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
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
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

void ReportError(const char* reason) {
    Log::Error(std::string("error caught: ") + reason);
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

class SqliteStore final : public PreferenceStore {
  public:
    explicit SqliteStore(const std::string& path) {
        try {
            Open(path);
        } catch (const std::exception& error) {
            throw std::runtime_error("cannot open preference store " + path + ": " + error.what());
        }
    }

    void SetInt(const std::string& key, int32_t value) override {
        cache_->SetInt(key, value);
        Upsert(key, kKindInt, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
    }
    void SetFloat(const std::string& key, float value) override {
        cache_->SetFloat(key, value);
        // SQLite binds a NaN as NULL, so a NaN would be dropped as malformed at the next open.
        Upsert(key, kKindFloat, [value](sqlite3_stmt* s) {
            return sqlite3_bind_double(s, 3, static_cast<double>(value));
        });
    }
    void SetString(const std::string& key, const std::string& value) override {
        cache_->SetString(key, value);
        Upsert(key, kKindText, [&value](sqlite3_stmt* s) { return BindText(s, 3, value); });
    }

    int32_t GetInt(const std::string& key, int32_t fallback) const override {
        return cache_->GetInt(key, fallback);
    }
    float GetFloat(const std::string& key, float fallback) const override {
        return cache_->GetFloat(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        return cache_->GetString(key, fallback);
    }
    bool HasKey(const std::string& key) const override { return cache_->HasKey(key); }
    std::optional<StoredValue> Get(const std::string& key) const override {
        return cache_->Get(key);
    }
    std::vector<std::string> Keys() const override { return cache_->Keys(); }

    void DeleteKey(const std::string& key) override {
        cache_->DeleteKey(key);
        // The row goes even when the cache had no entry: it may be one ignored at load.
        BeginIfBatched();
        if (SkippingBatch()) {
            return;
        }
        Finish(delete_.get(), BindText(delete_.get(), 1, key));
    }

    // The game opens a batch around every input event and routine step, and most write
    // nothing, so the transaction begins at a batch's first write and an empty batch costs
    // nothing.
    void BeginBatch() override { ++depth_; }

    void EndBatch() override {
        if (depth_ == 0 || --depth_ > 0) {
            return;
        }
        const bool began = began_;
        began_ = false;
        if (batchFailed_) {
            batchFailed_ = false;
            return;
        }
        if (began && !Run(commit_.get())) {
            RollBackIfOpen();
        }
    }

  private:
    void Open(const std::string& path) {
        if (path.empty()) {
            throw std::runtime_error("no file name given");
        }
        CreateParentFolder(path);
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        if (rc != SQLITE_OK) {
            throw std::runtime_error(raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        }
        const std::string mode = RunOnce(db_.get(), "PRAGMA journal_mode=WAL");
        if (mode != "wal") {
            Log::Warning("preference store: " + path + " uses journal mode " + mode);
        }
        // In WAL mode NORMAL writes each commit into the log file before the write returns and
        // only skips the fsync, so a killed or crashed game keeps every finished write; only a
        // power cut can drop the last few, and it never corrupts the file.
        RunOnce(db_.get(), "PRAGMA synchronous=NORMAL");
        RunOnce(db_.get(), kCreateTable);

        upsert_ = Prepare(db_.get(), kUpsert);
        delete_ = Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1");
        begin_ = Prepare(db_.get(), "BEGIN IMMEDIATE");
        commit_ = Prepare(db_.get(), "COMMIT");
        rollback_ = Prepare(db_.get(), "ROLLBACK");
        Load();
    }

    void Load() {
        Statement select = Prepare(db_.get(), "SELECT key, kind, value FROM prefs");
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const bool textKey = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
            const std::string key = ColumnText(select.get(), 0);
            std::optional<StoredValue> value = DecodeValue(select.get());
            if (!textKey || !value) {
                Log::Warning("preference store: ignoring malformed entry " + key);
                continue;
            }
            std::visit(
                [&](auto&& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int32_t>) {
                        cache_->SetInt(key, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        cache_->SetFloat(key, v);
                    } else {
                        cache_->SetString(key, v);
                    }
                },
                *value);
        }
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db_.get()));
        }
    }

    template <typename BindValue>
    void Upsert(const std::string& key, Kind kind, BindValue bindValue) {
        BeginIfBatched();
        if (SkippingBatch()) {
            return;
        }
        sqlite3_stmt* stmt = upsert_.get();
        int rc = BindText(stmt, 1, key);
        if (rc == SQLITE_OK) {
            rc = sqlite3_bind_int(stmt, 2, kind);
        }
        if (rc == SQLITE_OK) {
            rc = bindValue(stmt);
        }
        Finish(stmt, rc);
    }

    // Steps a bound write. A failed write (full disk, locked file, oversized text) is reported
    // and the game goes on with the value in the cache; inside a batch it abandons the whole
    // batch on disk, so the player action stays all-or-nothing there.
    void Finish(sqlite3_stmt* stmt, int bindResult) {
        bool ok = bindResult == SQLITE_OK;
        if (!ok) {
            ReportError(sqlite3_errstr(bindResult));
        } else {
            ok = sqlite3_step(stmt) == SQLITE_DONE;
            if (!ok) {
                ReportError(sqlite3_errmsg(db_.get()));
            }
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (!ok && depth_ > 0) {
            batchFailed_ = true;
            RollBackIfOpen();
        }
    }

    bool Run(sqlite3_stmt* stmt) {
        const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
        if (!ok) {
            ReportError(sqlite3_errmsg(db_.get()));
        }
        sqlite3_reset(stmt);
        return ok;
    }

    void RollBackIfOpen() {
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            Run(rollback_.get());
        }
    }

    bool SkippingBatch() const { return depth_ > 0 && batchFailed_; }

    // Called before each write: inside a batch, the first write opens its transaction.
    // IMMEDIATE takes the write lock at once, so no later write of the batch fails for a lock.
    void BeginIfBatched() {
        if (depth_ > 0 && !began_ && !batchFailed_) {
            began_ = true;
            batchFailed_ = !Run(begin_.get());
        }
    }

    std::unique_ptr<PreferenceStore> cache_ = MakeMemoryStore();
    // Declared before the statements so they are finalized first. Closing with a batch still
    // open rolls it back, which is what a half-done player action must leave on disk.
    std::unique_ptr<sqlite3, Closer> db_;
    Statement upsert_;
    Statement delete_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    int depth_ = 0;
    bool began_ = false;  ///< the outermost batch has opened its transaction
    bool batchFailed_ = false;
};

}  // namespace

std::unique_ptr<PreferenceStore> OpenSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace engine
