#pragma once

#include "core/Coord.h"

/// Where a footprint fits: its corners, both (0, 0) when new. `distance` is kept for callers
/// that rank candidates; the search itself does not read it.
struct Solution {
    double distance = 0;
    Coord topLeft;
    Coord bottomRight;
};
