#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// A seeded generator of our own (xoshiro128**, seeded through splitmix64), so one seed gives the
/// same draws on every machine and standard library: saves and test runs replay exactly.
class Random {
  public:
    explicit Random(uint32_t seed);

    uint32_t NextUInt();
    /// Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when the range is
    /// empty (max <= min).
    int Range(int minInclusive, int maxExclusive);
    /// Uniform in [minInclusive, maxInclusive]; swapped bounds give a value between them.
    float Range(float minInclusive, float maxInclusive);
    /// Uniform in [0, 1], both ends included.
    float Value();

  private:
    std::array<uint32_t, 4> state_{};
};

}  // namespace engine
