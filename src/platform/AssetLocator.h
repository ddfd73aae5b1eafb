#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The folder of the game's bundled files (icons, fonts, sounds, pages): $VERDANIA_ASSETS when
/// set, else an `assets` folder beside the executable, else the source tree's, compiled in, so
/// a build runs from any working directory.
std::filesystem::path FindAssetsDir();

/// Why `file` cannot be used, in one line that names it ("missing asset: …", "unreadable asset:
/// …"), or nothing when it can be read.
std::optional<std::string> CheckAssetReadable(const std::filesystem::path& file);

}  // namespace engine
