#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/SaveBackup.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"

/// Asks the player about the save: `message` is shown; with `offer`, the answer says whether the
/// backup is to be used. Without a way to ask (headless), the message is logged and the backup
/// taken.
using AskPlayer = std::function<bool(const std::string& message, bool offer)>;

/// The player's save, open, and the backup being made of it.
struct OpenedSave {
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<SaveBackup> backup;  ///< none when the save was not opened cleanly
};

/// Opens the player's save. A save that opens cleanly is backed up beside it as it is now (one
/// copy, replaced at each such start; see SaveBackup). A save that cannot be opened is set aside
/// under a dated name, the player is told, and the backup is offered in its place; without one,
/// or when the player declines, the game starts on a new island.
OpenedSave OpenSave(const std::filesystem::path& savePath, engine::DateTime now,
                    const AskPlayer& ask);

/// Where the backup of `savePath` is kept.
std::filesystem::path BackupPath(const std::filesystem::path& savePath);
