#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Writes `bytes` to `target` whole or not at all: into a new temporary file beside it (created
/// exclusively, readable by the owner only), flushed to disk, then renamed over `target`. A
/// crash at any moment leaves either no file or the complete one. Returns why it failed.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               const std::vector<uint8_t>& bytes);

}  // namespace engine
