#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

/// The properties of a saved element record: text to text, in the order they were written.
using Properties = nlohmann::ordered_map<std::string, std::string>;

/// A record that cannot be read: a missing property or a text that does not parse. The loader
/// logs it, skips that element and keeps the record in the store.
class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Anything restored from a map record.
class Loadable {
  public:
    virtual ~Loadable() = default;
    /// Reads the element's state from its record; throws RecordError when it cannot.
    virtual void OnLoad(const Properties& data) = 0;
    /// Writes the element's whole record.
    virtual void Save() = 0;
};

/// Anything that follows the land outward when the island grows.
class Relocatable {
  public:
    virtual ~Relocatable() = default;
    /// Moves to the cell under its new world position; false when that cannot be done.
    virtual bool Relocate() = 0;
};

/// Anything the player builds from a build menu. Placement calls Placed in the same store batch
/// as the footprint's claim and the price, so the element's first record is written with them
/// and a game killed at any moment keeps all three or none.
class Placeable {
  public:
    virtual ~Placeable() = default;
    /// Writes the first record of a newly built element; a loaded element does nothing.
    virtual void Placed() = 0;
};

/// The property, or a RecordError naming it.
const std::string& RequireProperty(const Properties& data, const std::string& name);
