/*
 * Chooses the asset folder and checks single files for use. Only the installed folder must exist
 * to be chosen; the environment's value and the compiled-in path are returned untested.
 */
#include "platform/AssetLocator.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path ExecutableDir() {
    std::error_code error;
    // Linux's link to the running binary; on failure the empty path makes the search skip the
    // installed folder.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path FindAssetsDir() {
    return FindAssetsDir(ExecutableDir(), std::getenv("VERDANIA_ASSETS"));
}

std::filesystem::path FindAssetsDir(const std::filesystem::path& executableDir,
                                    const char* fromEnvironment) {
    if (!executableDir.empty()) {
        if (std::filesystem::path installed = executableDir / ".." / "share" / "verdania";
            IsDirectory(installed)) {
            // Turns /usr/bin/../share/verdania into /usr/share/verdania.
            return installed.lexically_normal();
        }
    }
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return VERDANIA_SOURCE_ASSETS_DIR;
}

std::optional<std::string> CheckAssetReadable(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return "missing asset: " + file.string();
    }
    std::ifstream in(file, std::ios::binary);
    char first = 0;
    // Opening alone does not prove that data can be read, so one byte is tried; an empty file
    // therefore counts as unreadable.
    if (!in || !in.read(&first, 1)) {
        return "unreadable asset: " + file.string();
    }
    return std::nullopt;
}

}  // namespace engine
