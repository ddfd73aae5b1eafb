/*
 * Opens the save and, when that throws, falls back step by step: the damaged file is moved aside,
 * then the backup is copied into its place or a new store is opened there. The move comes first
 * because the later steps reuse the same path. Only a clean first open starts a new backup, so the
 * other paths leave the existing one as it was.
 */
#include "app/SaveFile.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

/// "prefs.sqlite3.damaged-2026-03-14_09-00-00", a name no later start overwrites.
fs::path SetAsidePath(const fs::path& savePath, engine::DateTime now) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    fs::path aside = savePath;
    aside += std::string(".damaged-") + stamp;
    // A second failure within the same second gets "-2" at the end, a third "-3". The name is
    // rebuilt from savePath each time, so the numbers do not pile up.
    for (int n = 2; fs::exists(aside); ++n) {
        aside = savePath;
        aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

/// Moves the save and its journal files aside; the reason when it could not.
std::string SetAside(const fs::path& savePath, const fs::path& aside) {
    std::error_code error;
    fs::rename(savePath, aside, error);
    if (error) {
        return error.message();
    }
    // SQLite finds these files by the database's name, so they must move with it: a "-wal" left
    // behind would sit beside whatever is opened at savePath next.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = savePath;
        from += suffix;
        fs::path to = aside;
        to += suffix;
        std::error_code ignored;
        if (fs::exists(from, ignored)) {
            fs::rename(from, to, ignored);
        }
    }
    return "";
}

void Tell(const AskPlayer& ask, const std::string& message) {
    engine::Log::Error(message);
    if (ask) {
        ask(message, false);
    }
}

}  // namespace

fs::path BackupPath(const fs::path& savePath) {
    fs::path backup = savePath;
    backup += ".backup";
    return backup;
}

OpenedSave OpenSave(const fs::path& savePath, engine::DateTime now, const AskPlayer& ask) {
    const fs::path backup = BackupPath(savePath);
    std::string failure;
    try {
        OpenedSave opened{engine::OpenSqliteStore(savePath.string()), nullptr};
        // A save that opens but cannot be written is still returned, only without a backup;
        // SaveGuard looks at the same WriteFailure while the game runs.
        if (!opened.store->WriteFailure()) {
            opened.backup = std::make_unique<SaveBackup>(savePath);
        }
        return opened;
    } catch (const std::exception& e) {
        failure = e.what();
    }

    const fs::path aside = SetAsidePath(savePath, now);
    // Nothing else may be put at savePath while the damaged save is still there, so a failed move
    // ends the start with both reasons.
    if (std::string error = SetAside(savePath, aside); !error.empty()) {
        throw std::runtime_error(failure + "; it could not be set aside either: " + error);
    }
    std::string message = "Your save could not be opened (" + failure + "). It was set aside as " +
                          aside.string() + ".";
    std::error_code missing;
    if (fs::exists(backup, missing)) {
        const std::string offer = message + " A backup from the last start that opened it is in " +
                                  backup.string() + ". Use the backup?";
        engine::Log::Error(offer);
        if (!ask || ask(offer, true)) {
            const std::string error = engine::BackUpSqliteFile(backup.string(), savePath.string());
            if (error.empty()) {
                try {
                    OpenedSave restored{engine::OpenSqliteStore(savePath.string()), nullptr};
                    engine::Log::Error("The game goes on from the backup.");
                    // No new backup is begun, as this save was itself just copied from the one
                    // there is.
                    return restored;
                } catch (const std::exception& e) {
                    std::error_code ignored;
                    // The restored copy must go too, or the open at the end would meet the same
                    // unreadable file.
                    fs::remove(savePath, ignored);
                    message +=
                        " The backup could not be opened either (" + std::string(e.what()) + ").";
                }
            } else {
                message += " The backup could not be copied (" + error + ").";
            }
            Tell(ask, message + " The game starts on a new island.");
        } else {
            engine::Log::Error("The game starts on a new island; the backup stays in " +
                               backup.string() + ".");
        }
    } else {
        Tell(ask, message + " There is no backup; the game starts on a new island.");
    }
    // Reached without a backup, after a refusal or after a failed restore. An exception from this
    // open goes to the caller.
    return {engine::OpenSqliteStore(savePath.string()), nullptr};
}
