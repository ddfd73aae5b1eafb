#pragma once

#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace engine {

/// A stored value as a log line shows it: at most its first few dozen characters, quoted, with
/// anything unprintable escaped, so a huge or deeply nested value costs one short line.
std::string ShortText(std::string_view text);
std::string ShortStoredText(const StoredValue& value);

}  // namespace engine
