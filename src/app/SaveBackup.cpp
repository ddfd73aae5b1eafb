/*
 * Copies the save to a side file and renames it over the backup only once the copy has finished
 * without an error. The constructor opens the copy, a thread completes it, and the destructor
 * joins that thread before reading the error it may have left.
 */
#include "app/SaveBackup.h"

#include <system_error>

#include "app/SaveFile.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

SaveBackup::SaveBackup(const fs::path& savePath)
    : backup_(BackupPath(savePath)), fresh_(fs::path(backup_) += ".new") {
    std::error_code ignored;
    // A start that was cut short may have left a partial copy here.
    fs::remove(fresh_, ignored);
    copy_ = std::make_unique<engine::SqliteCopy>(savePath.string(), fresh_.string());
    try {
        copying_ = std::thread([this] { Copy(); });
    } catch (const std::system_error&) {
        Copy();  // no thread to be had: the start waits for the copy instead
    }
}

void SaveBackup::Copy() {
    error_ = copy_->Finish();
    if (error_.empty()) {
        std::error_code renamed;
        fs::rename(fresh_, backup_, renamed);
        if (renamed) {
            error_ = renamed.message();
        }
    }
}

SaveBackup::~SaveBackup() {
    if (copying_.joinable()) {
        copying_.join();
    }
    if (!error_.empty()) {
        engine::Log::Warning("the save could not be backed up to " + backup_.string() + ": " +
                             error_);
    }
}
