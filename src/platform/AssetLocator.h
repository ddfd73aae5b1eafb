#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The folder of the game's bundled files (icons, fonts, sounds, pages), first found of:
/// `../share/verdania` from the executable (an installed game), $VERDANIA_ASSETS when set, and
/// the source tree's, compiled in, so a build folder's game runs from any working directory.
std::filesystem::path FindAssetsDir();

/// The same search from a given executable folder and environment value (null: unset).
std::filesystem::path FindAssetsDir(const std::filesystem::path& executableDir,
                                    const char* fromEnvironment);

/// Why `file` cannot be used, in one line that names it ("missing asset: …", "unreadable asset:
/// …"), or nothing when it can be read.
std::optional<std::string> CheckAssetReadable(const std::filesystem::path& file);

}  // namespace engine
