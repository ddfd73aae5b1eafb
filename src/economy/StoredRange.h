#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace Economy {

/// A stored number brought into its valid range; a value outside it is logged, since only a
/// damaged or edited save holds one.
template <class T>
T ClampStored(std::string_view key, T value, T min, T max = std::numeric_limits<T>::max()) {
    T clamped = std::clamp(value, min, max);
    if (clamped != value) {
        engine::Log::Warning("the stored " + std::string(key) + " (" + std::to_string(value) +
                             ") is out of range; read as " + std::to_string(clamped));
    }
    return clamped;
}

}  // namespace Economy
