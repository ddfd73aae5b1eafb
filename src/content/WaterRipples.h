#pragma once

#include "platform/GroundRenderer.h"
#include "platform/Math.h"

/// The ocean's water pattern: soft, lighter ripple lines lying on the water. It repeats every
/// `kTile` units (x, z), so the water's texture offset scrolls it (see engine::GroundRenderer).
namespace WaterRipples {

inline constexpr engine::Vector2 kTile{16, 1.4f};

/// Lays the pattern on `water` over x in [-reachX, reachX] and z in [nearZ, farZ] (and one repeat
/// beyond, where the scroll brings it from), leaving out what the sand inside `hidden` (half the
/// width of the island's square) covers whatever the offset.
void Add(engine::GroundRenderer& water, float reachX, float nearZ, float farZ, float hidden);

}  // namespace WaterRipples
