#pragma once

#include "core/Coord.h"

class Map;

/// A heap of rubble on a cell whose stored element cannot be loaded, which the player can tap
/// to clear (the map's debris hook).
void ShowDebrisOn(Map& map, Coord cell);
