/*
 * Keeps named texts in an ordered map where the last write to a name wins, whether it comes from a
 * direct set or a merge.
 */
#include "platform/Settings.h"

namespace engine {

std::string Settings::Get(std::string_view name) const {
    // The map's transparent comparator lets the view be searched for without building a string.
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

void Settings::Set(std::string_view name, std::string value) {
    values_.insert_or_assign(std::string(name), std::move(value));
}

void Settings::MergeFrom(const Settings& other) {
    for (const auto& [name, value] : other.values_) {
        Set(name, value);
    }
}

}  // namespace engine
