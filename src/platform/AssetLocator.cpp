#include "platform/AssetLocator.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path ExecutableDir() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path FindAssetsDir() {
    if (const char* fromEnvironment = std::getenv("VERDANIA_ASSETS");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    if (std::filesystem::path beside = ExecutableDir() / "assets"; IsDirectory(beside)) {
        return beside;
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
    if (!in || !in.read(&first, 1)) {
        return "unreadable asset: " + file.string();
    }
    return std::nullopt;
}

}  // namespace engine
