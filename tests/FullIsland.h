#pragma once

#include <vector>

namespace engine {
class Scene;
}

/// A fully built island, made as a player makes it, through the game's own calls: all nine land
/// levels bought, growing plants of nine kinds, and working buildings (timed tools, distillers,
/// producing machines and workshops with runs queued). Shared by the tests and the benchmarks.
struct FullIsland {
    int plants = 150;
    int buildings = 60;

    /// What was built, for the caller to check against what it asked for.
    struct Built {
        int landLevel = 0;
        int plants = 0;
        int buildings = 0;
        int queuedSlots = 0;  ///< production slots with a run in progress
    };

    /// Builds the island into the started game scene (its first frame run) and runs a frame.
    Built Build(engine::Scene& scene) const;
};
