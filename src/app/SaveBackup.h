#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/SqliteCopy.h"

/// The backup of the save as this start opened it, kept beside the save (one copy, replaced at
/// each start that opens it cleanly). The save is pinned as it is when the backup is made, and
/// copied on a thread of its own, so that the start does not wait for the copy and for the disk;
/// the copy is in place before the backup is let go.
class SaveBackup {
  public:
    explicit SaveBackup(const std::filesystem::path& savePath);
    /// Waits for the copy to be in place. A copy that failed leaves the last backup as it was
    /// and is logged.
    ~SaveBackup();
    SaveBackup(const SaveBackup&) = delete;
    SaveBackup& operator=(const SaveBackup&) = delete;

  private:
    void Copy();

    std::filesystem::path backup_;
    std::filesystem::path fresh_;  ///< the copy is made here, so a copy cut short is no backup
    std::unique_ptr<engine::SqliteCopy> copy_;
    std::string error_;
    std::thread copying_;
};
