#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "platform/Settings.h"

/// The game's settings, their compiled-in defaults, the settings file and the command-line
/// flags. The file `settings.json` in the data folder is one JSON object of texts named like
/// the flags without their dashes: {"store-page": "https://..."}.
namespace GameSettings {

inline constexpr std::string_view PRIVACY_POLICY = "privacy-policy";
inline constexpr std::string_view VIDEO_URL = "video-url";
inline constexpr std::string_view LOG_ENDPOINT = "log-endpoint";
inline constexpr std::string_view STORE_PAGE = "store-page";
/// Certificates to trust for https instead of the system's (a private log collector).
inline constexpr std::string_view CA_FILE = "ca-file";

inline constexpr std::string_view FILE_NAME = "settings.json";
/// settings.json is a handful of addresses; anything larger is not one.
inline constexpr size_t MAX_FILE_BYTES = 64 * 1024;

/// The defaults work offline: the bundled privacy page and opening video by their file://
/// addresses, no log endpoint and no store page (so no rating prompt).
engine::Settings Defaults(const std::filesystem::path& assetsDir);

/// The setting a command-line flag sets ("--store-page" → "store-page"), or nothing when the
/// flag names no setting. The flag's value is the next argument.
std::optional<std::string_view> SettingForFlag(std::string_view flag);

/// Defaults, then `settings.json` in `dataDir` when it exists, then `flagOverrides`. A file that
/// cannot be read or is not an object of known texts is reported in one line on `errors` and
/// ignored as a whole.
engine::Settings Load(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                      const engine::Settings& flagOverrides, std::ostream& errors);

}  // namespace GameSettings
