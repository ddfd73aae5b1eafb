#include "platform/SqliteCopy.h"

#include <sqlite3.h>

namespace engine {

namespace {

/// Why a connection did not open; the open call leaves a connection to close even then.
std::string OpenFailure(sqlite3* db) {
    return db == nullptr ? "out of memory" : sqlite3_errmsg(db);
}

}  // namespace

SqliteCopy::SqliteCopy(const std::string& from, const std::string& to) {
    if (sqlite3_open_v2(from.c_str(), &source_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error_ = OpenFailure(source_);
        return;
    }
    if (sqlite3_open_v2(to.c_str(), &target_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        error_ = OpenFailure(target_);
        return;
    }
    // A read begun now pins the file as it is: what the store writes later stays out of the copy.
    if (sqlite3_exec(source_, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(source_);
    }
}

SqliteCopy::~SqliteCopy() {
    Close();
}

std::string SqliteCopy::Finish() {
    if (error_.empty()) {
        if (sqlite3_backup* backup = sqlite3_backup_init(target_, "main", source_, "main")) {
            const int stepped = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            if (stepped != SQLITE_DONE) {
                error_ = sqlite3_errstr(stepped);
            } else if (finished != SQLITE_OK) {
                error_ = sqlite3_errmsg(target_);
            }
        } else {
            error_ = sqlite3_errmsg(target_);
        }
    }
    Close();
    return error_;
}

void SqliteCopy::Close() {
    // Closing ends the pinning read; the copy's own writes were committed by its last step.
    sqlite3_close_v2(target_);
    target_ = nullptr;
    sqlite3_close_v2(source_);
    source_ = nullptr;
}

}  // namespace engine
