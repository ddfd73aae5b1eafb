/*
 * Builds and reads the text fields of one placed element. A record begins either from a cell or
 * from stored properties, whose position must parse before anything else is read. Numbers and
 * dates are turned into text on the way in and checked on the way out, and Register hands the
 * whole set to the map.
 */
#include "core/PlacedRecord.h"

#include <algorithm>

#include "core/Map.h"
#include "core/Utils.h"

namespace {
constexpr const char* KEY_POSITION = "position";
}

PlacedRecord::PlacedRecord(Coord position) : position_(position) {
    properties_[KEY_POSITION] = Map::PositionProperty(position);
}

PlacedRecord::PlacedRecord(const Properties& stored) : properties_(stored) {
    const auto cell = Map::ParsePosition(RequireProperty(stored, KEY_POSITION));
    if (!cell) {
        throw RecordError("the record's \"position\" does not parse");
    }
    position_ = *cell;
}

PlacedRecord& PlacedRecord::Set(const std::string& key, const std::string& text) {
    properties_[key] = text;
    return *this;
}

PlacedRecord& PlacedRecord::Set(const std::string& key, int64_t number) {
    return Set(key, std::to_string(number));
}

PlacedRecord& PlacedRecord::Set(const std::string& key, engine::DateTime date) {
    return Set(key, Utils::DateToString(date));
}

bool PlacedRecord::Has(const std::string& key) const {
    return properties_.find(key) != properties_.end();
}

// A number outside the range is no error: with bounds 0 and 5, a stored "9" reads as 5. The fresh
// value is returned unclamped, and least must not exceed most.
int64_t PlacedRecord::Long(const std::string& key, int64_t fresh, int64_t least,
                           int64_t most) const {
    const auto stored = properties_.find(key);
    if (stored == properties_.end()) {
        return fresh;
    }
    const auto number = Utils::ParseLong(stored->second);
    if (!number) {
        throw RecordError("its \"" + key + "\" is not a number");
    }
    return std::clamp(*number, least, most);
}

// An empty result means the field is absent; an unreadable one throws instead.
std::optional<engine::DateTime> PlacedRecord::Date(const std::string& key) const {
    const auto stored = properties_.find(key);
    if (stored == properties_.end()) {
        return std::nullopt;
    }
    const auto date = Utils::ParseDate(stored->second);
    if (!date) {
        throw RecordError("its \"" + key + "\" is not a date");
    }
    return date;
}

void PlacedRecord::Register(Enums::MapElementName type, int typeNumber) const {
    if (Map* map = Map::Instance) {
        map->RegisterElement(type, position_, properties_, typeNumber);
    }
}
