#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/PreferenceStore.h"

/// Asks the player about the save: `message` is shown; with `offer`, the answer says whether the
/// backup is to be used. Without a way to ask (headless), the message is logged and the backup
/// taken.
using AskPlayer = std::function<bool(const std::string& message, bool offer)>;

/// Opens the player's save. A save that opens cleanly is first copied to its backup beside it
/// (one copy, replaced at each such start). A save that cannot be opened is set aside under a
/// dated name, the player is told, and the backup is offered in its place; without one, or when
/// the player declines, the game starts on a new island.
std::unique_ptr<engine::PreferenceStore> OpenSave(const std::filesystem::path& savePath,
                                                  engine::DateTime now, const AskPlayer& ask);

/// Where the backup of `savePath` is kept.
std::filesystem::path BackupPath(const std::filesystem::path& savePath);
