#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Coord.h"
#include "core/Enums.h"
#include "core/Loadable.h"
#include "platform/Clock.h"

/// One placed element's map record: its anchor cell under "position", then the element's own
/// fields, all stored as texts. Elements write and read their records through this, so every
/// record has the same shape and every field is checked the same way when it is read back.
///
/// Reading: a field that is absent has the value a new element has (the caller's `fresh`); a
/// field that is there but does not parse is a RecordError naming it, so the loader skips the
/// element and keeps its record.
class PlacedRecord {
  public:
    /// A new record of the element anchored at `position`.
    explicit PlacedRecord(Coord position);
    /// A stored record; throws RecordError when its "position" is missing or does not parse.
    explicit PlacedRecord(const Properties& stored);

    Coord position() const { return position_; }

    PlacedRecord& Set(const std::string& key, const std::string& text);
    PlacedRecord& Set(const std::string& key, int64_t number);
    PlacedRecord& Set(const std::string& key, engine::DateTime date);

    bool Has(const std::string& key) const;
    /// A whole number, clamped to [least, most].
    int64_t Long(const std::string& key, int64_t fresh, int64_t least, int64_t most) const;
    /// A date; none when absent.
    std::optional<engine::DateTime> Date(const std::string& key) const;

    /// Saves the record under its anchor through the map (nothing without a map).
    void Register(Enums::MapElementName type, int typeNumber) const;

  private:
    Coord position_;
    Properties properties_;
};
