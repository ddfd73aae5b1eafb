/*
 * Builds the settings in layers: Defaults gives each name a value, Load lays the file over them
 * and the flags over both. ReadFile returns either settings or a reason, never part of a file. The
 * file and the flags are checked against the same list, NAMES.
 */
#include "shell/GameSettings.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <ostream>
#include <variant>

#include "platform/JsonText.h"
#include "platform/SmallFile.h"
#include "platform/UrlOpener.h"

namespace GameSettings {

namespace {

// A setting missing from this list is refused in the file and not recognised as a flag.
constexpr std::array<std::string_view, 5> NAMES = {PRIVACY_POLICY, VIDEO_URL, LOG_ENDPOINT,
                                                   STORE_PAGE, CA_FILE};

bool IsKnown(std::string_view name) {
    return std::find(NAMES.begin(), NAMES.end(), name) != NAMES.end();
}

/// The settings of the file, or the reason it cannot be used.
std::variant<engine::Settings, std::string> ReadFile(const std::filesystem::path& file) {
    auto read = engine::ReadSmallFile(file, MAX_FILE_BYTES);
    // Index 1 holds the reason for a failed read, which is passed on unchanged.
    if (read.index() == 1) {
        return std::get<1>(std::move(read));
    }
    nlohmann::json parsed = engine::ParseJsonText(std::get<0>(read));
    if (parsed.is_discarded()) {
        return std::string("it is not valid JSON");
    }
    if (!parsed.is_object()) {
        return std::string("it must be one JSON object of texts");
    }
    engine::Settings settings;
    // The first unknown name or value that is not a text rejects the file, including the entries
    // already set: {"store-page": "a", "x": "b"} yields only the reason.
    for (const auto& [name, value] : parsed.items()) {
        if (!IsKnown(name)) {
            return "\"" + name + "\" is not a setting";
        }
        if (!value.is_string()) {
            return "the value of \"" + name + "\" must be a text";
        }
        settings.Set(name, value.get<std::string>());
    }
    return settings;
}

}  // namespace

engine::Settings Defaults(const std::filesystem::path& assetsDir) {
    const std::filesystem::path assets = std::filesystem::absolute(assetsDir);
    engine::Settings settings;
    settings.Set(PRIVACY_POLICY, engine::FileUrl(assets / "privacy.html"));
    settings.Set(VIDEO_URL, engine::FileUrl(assets / "video" / "opening.mp4"));
    settings.Set(LOG_ENDPOINT, "");
    settings.Set(STORE_PAGE, "");
    settings.Set(CA_FILE, "");
    return settings;
}

std::optional<std::string_view> SettingForFlag(std::string_view flag) {
    if (!flag.starts_with("--")) {
        return std::nullopt;
    }
    flag.remove_prefix(2);
    auto it = std::find(NAMES.begin(), NAMES.end(), flag);
    // The view returned is the constant's, not the argument's, so it stays valid when the flag's
    // text is gone.
    return it == NAMES.end() ? std::nullopt : std::optional<std::string_view>(*it);
}

engine::Settings Load(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                      const engine::Settings& flagOverrides, std::ostream& errors) {
    engine::Settings settings = Defaults(assetsDir);
    const std::filesystem::path file = dataDir / FILE_NAME;
    std::error_code missing;
    // symlink_status does not follow links, so a link to a missing file counts as present and goes
    // to ReadFile instead of being passed over silently.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, missing))) {
        auto fromFile = ReadFile(file);
        if (auto* read = std::get_if<engine::Settings>(&fromFile)) {
            settings.MergeFrom(*read);
        } else {
            errors << "verdania: " << file.string()
                   << " is ignored, the default settings apply: " << std::get<std::string>(fromFile)
                   << '\n';
        }
    }
    // Merged last, so that a flag wins over the file.
    settings.MergeFrom(flagOverrides);
    return settings;
}

}  // namespace GameSettings
