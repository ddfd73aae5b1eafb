#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"

/// What the command line asked for; both the window and the headless driver start from it.
struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir;          ///< holds prefs.sqlite3 and settings.json
    std::optional<uint32_t> seed;           ///< fixed seed of the shared random source
    std::optional<engine::DateTime> clock;  ///< headless: the test clock's start
    std::string script;                     ///< headless: the script file; empty = stdin
    engine::Settings settingFlags;          ///< settings given as flags (--store-page URL)
    /// Records the session into this folder (see SessionRecorder); empty: no recording.
    std::filesystem::path recordDir;
    /// Tests: wraps the opened store, for a store that watches what the game commits.
    std::function<std::unique_ptr<engine::PreferenceStore>(
        std::unique_ptr<engine::PreferenceStore>)>
        wrapStore;
    /// The window: shows a message about the save, or offers its backup (true: use it). None
    /// headless, where the message is a line on standard error and the backup is taken.
    std::function<bool(const std::string& message, bool offer)> askPlayer;
    /// The renderer's graphics device, for the crash report; headless draws on none.
    engine::GraphicsDetails graphics{"Null Device", "Null", "", "NULL 1.0"};
};
