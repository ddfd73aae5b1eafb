#include "content/WaterRipples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WaterRipples {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kStep = kTile.x / 8;  ///< the lines' corners, along x
constexpr float kWidth = 0.13f;       ///< from its bright crest to where it has faded
constexpr float kWiggle = 0.16f;      ///< how far a line bends to and fro along z
constexpr engine::Color32 kRipple{232, 248, 252, 80};

/// Two lines cross each repeat along z, half a repeat apart, each breaking up where the other
/// is bright so that the breaks do not line up.
struct Family {
    float across;  ///< where its middle lies, in repeats along z
    float phase;
};
constexpr Family kFamilies[] = {{0.25f, 0.0f}, {0.75f, 2.4f}};

/// How bright a line is at x, 0 to 1: it breaks up and swells along its length, repeating
/// every tile.
float Brightness(const Family& family, float x) {
    const float swell = 0.6f * std::sin(kTurn * 3 * x / kTile.x + family.phase) +
                        0.4f * std::sin(kTurn * 5 * x / kTile.x + 1.3f * family.phase + 1.3f);
    return std::clamp(0.3f + swell * 1.2f, 0.0f, 1.0f);
}

/// The line's middle at x, within its repeat along z.
float Middle(const Family& family, float x) {
    return family.across * kTile.y + kWiggle * std::sin(kTurn * 2 * x / kTile.x + family.phase);
}

engine::Color32 WithAlpha(float brightness) {
    engine::Color32 c = kRipple;
    c.a = static_cast<uint8_t>(std::lround(kRipple.a * brightness));
    return c;
}

/// The piece of a line of the repeat at `tz` from x to the next corner, unless it is clear or
/// under the sand.
void AddPiece(engine::GroundRenderer& water, const Family& family, float tz, float x,
              float covered) {
    const float x1 = x + kStep;
    const float a0 = Brightness(family, x);
    const float a1 = Brightness(family, x1);
    const float z0 = tz + Middle(family, x);
    const float z1 = tz + Middle(family, x1);
    const bool underSand = std::max(std::fabs(x), std::fabs(x1)) < covered &&
                           std::max(std::fabs(z0), std::fabs(z1)) < covered;
    if ((a0 <= 0 && a1 <= 0) || underSand) {
        return;
    }
    // A crest, bright along its far edge and fading toward the beach it runs to.
    const uint32_t crest0 = water.AddVertex({x, 0, z0}, WithAlpha(a0));
    const uint32_t crest1 = water.AddVertex({x1, 0, z1}, WithAlpha(a1));
    const uint32_t faded1 = water.AddVertex({x1, 0, z1 - kWidth}, WithAlpha(0));
    const uint32_t faded0 = water.AddVertex({x, 0, z0 - kWidth}, WithAlpha(0));
    water.AddTriangle(crest0, crest1, faded1);
    water.AddTriangle(crest0, faded1, faded0);
}

}  // namespace

void Add(engine::GroundRenderer& water, float reachX, float nearZ, float farZ, float hidden) {
    // The scroll moves the pattern back by up to one repeat: a line that far under the sand is
    // never seen.
    const float covered = hidden - kTile.y;
    for (float tz = std::floor(nearZ / kTile.y) * kTile.y; tz < farZ + kTile.y; tz += kTile.y) {
        for (const Family& family : kFamilies) {
            for (float x = std::floor(-reachX / kStep) * kStep; x < reachX; x += kStep) {
                AddPiece(water, family, tz, x, covered);
            }
        }
    }
}

}  // namespace WaterRipples
