#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>

namespace engine {

/// The whole text of a regular file no larger than `maxBytes`, or why it cannot be had ("it is
/// a directory", "it is larger than 65536 bytes", ...). Nothing else is ever opened for long: a
/// named pipe or a device is refused without waiting on it or reading it.
std::variant<std::string, std::string> ReadSmallFile(const std::filesystem::path& file,
                                                     size_t maxBytes);

}  // namespace engine
