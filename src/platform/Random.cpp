#include "platform/Random.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(uint32_t seed) {
    // splitmix64 spreads even neighbouring seeds over the whole state and never yields the
    // all-zero state xoshiro cannot leave.
    uint64_t x = seed;
    for (size_t i = 0; i < 4; i += 2) {
        uint64_t word = SplitMix64(x);
        state_[i] = static_cast<uint32_t>(word);
        state_[i + 1] = static_cast<uint32_t>(word >> 32);
    }
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below 2^32 mod span would make the low results more likely; redraw them.
    uint32_t threshold = (0u - span) % span;
    uint32_t r = NextUInt();
    while (r < threshold) {
        r = NextUInt();
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::Value() {
    // 24 bits are all a float holds exactly; dividing by 2^24 - 1 lets 1 itself come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding must not push the result past either bound.
    return std::clamp(v, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

}  // namespace engine
