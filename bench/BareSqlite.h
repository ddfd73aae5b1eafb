#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/PreferenceStore.h"

namespace bench {

/// One row to upsert: a key and the value the store would keep under it.
using BareRow = std::pair<std::string, engine::StoredValue>;

/// A fresh SQLite file set up exactly as the preference store sets up its own (WAL journal,
/// synchronous=NORMAL, the same table and upsert), with nothing of the store around it. It is the
/// floor that the game's own writes are measured against; keep it in step with
/// src/platform/SqlitePreferenceStore.cpp.
class BareSqliteFile {
  public:
    BareSqliteFile() {
        char pattern[] = "/tmp/verdania-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder_ = pattern;
        path_ = folder_ + "/prefs.db";
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            Fail();
        }
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
        upsert_ = Prepare(
            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        begin_ = Prepare("BEGIN IMMEDIATE");
        commit_ = Prepare("COMMIT");
    }

    ~BareSqliteFile() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
        sqlite3_close_v2(db_);
        std::filesystem::remove_all(folder_);
    }

    BareSqliteFile(const BareSqliteFile&) = delete;
    BareSqliteFile& operator=(const BareSqliteFile&) = delete;

    /// Upserts every row in one transaction, as one batched player action does.
    void WriteTransaction(const std::vector<BareRow>& rows) {
        Step(begin_);
        for (const auto& [key, value] : rows) {
            sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (const auto* i = std::get_if<int32_t>(&value)) {
                sqlite3_bind_int(upsert_, 2, 1);
                sqlite3_bind_int(upsert_, 3, *i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(upsert_, 2, 2);
                sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(upsert_, 2, 3);
                sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC,
                                    SQLITE_UTF8);
            }
            Step(upsert_);
            sqlite3_clear_bindings(upsert_);
        }
        Step(commit_);
    }

    const std::string& path() const { return path_; }

  private:
    [[noreturn]] void Fail() const { throw std::runtime_error(sqlite3_errmsg(db_)); }

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK) {
            Fail();
        }
        return stmt;
    }

    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail();
        }
    }

    void Step(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) {
            Fail();
        }
    }

    std::string folder_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

}  // namespace bench
