#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Clock;
class PreferenceStore;

/// What the platform lends a scene: the player's store, the device clock and the seed of the
/// shared random source. The window frontend and the headless driver fill it with real or test
/// backends; the game never builds its own.
class Services {
  public:
    Services(PreferenceStore& store, Clock& clock) : store_(&store), clock_(&clock) {}

    PreferenceStore& store() const { return *store_; }
    Clock& clock() const { return *clock_; }

    /// A fixed seed for the shared random source (tests, the driver's --seed); none means the
    /// game seeds it from the clock.
    std::optional<uint32_t> randomSeed;

  private:
    PreferenceStore* store_;
    Clock* clock_;
};

}  // namespace engine
