#pragma once

#include <nlohmann/json.hpp>

#include "core/Coord.h"

/// A placed element that shows its own state (timers, stores, queues) in the driver's dump: the
/// fields it returns join its entry of "elements", found by the element's anchor cell.
class ElementState {
  public:
    virtual ~ElementState() = default;
    virtual Coord StateCell() const = 0;
    virtual nlohmann::ordered_json DumpState() const = 0;
};
