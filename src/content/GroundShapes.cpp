/*
 * Makes closed outlines around the origin and turns them into vertices and triangles appended to a
 * ground mesh. RoundedSquare and Ellipse return points in the XZ plane, a Vector2's y holding z;
 * the mesh builders fill such an outline, join two of them, or hang a wall beneath one. No outline
 * needs to repeat its first point, because the builders wrap the index back to the start. They
 * also rely on AddVertex numbering vertices consecutively, so nothing else may add vertices
 * halfway through a shape.
 */
#include "content/GroundShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

using engine::Color32;
using engine::GroundRenderer;
using engine::Vector2;

namespace GroundShapes {

namespace {
constexpr int kCornerSteps = 8;
constexpr float kQuarterTurn = std::numbers::pi_v<float> * 0.5f;
}  // namespace

std::vector<Vector2> RoundedSquare(float half, float radius) {
    // Clamping keeps `inner` from going negative: half 2 with radius 3 becomes radius 2 and inner
    // 0, a circle. Radius 0 gives a sharp square whose corners are nine coincident points each, so
    // the count stays the same.
    radius = std::max(0.0f, std::min(radius, half));
    std::vector<Vector2> points;
    const float inner = half - radius;
    const float cx[4] = {inner, -inner, -inner, inner};
    const float cz[4] = {inner, inner, -inner, -inner};
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, giving 9 points per corner and 36 in all. The
        // straight sides are simply the gaps between one corner's last point and the next corner's
        // first.
        for (int s = 0; s <= kCornerSteps; ++s) {
            // Corner 1 at step 4 gives 1.5 quarter turns, or 135 degrees, the middle of the second
            // corner.
            const float angle =
                (static_cast<float>(corner) + static_cast<float>(s) / kCornerSteps) * kQuarterTurn;
            points.push_back(
                {cx[corner] + radius * std::cos(angle), cz[corner] + radius * std::sin(angle)});
        }
    }
    return points;
}

std::vector<Vector2> Ellipse(Vector2 radius, int steps) {
    std::vector<Vector2> points;
    for (int i = 0; i < steps; ++i) {
        // Four quarter turns make the full circle. `i` stops short of `steps`, so the starting
        // point is not repeated; zero or negative steps give an empty outline.
        const float angle = static_cast<float>(i) / static_cast<float>(steps) * 4 * kQuarterTurn;
        points.push_back({radius.x * std::cos(angle), radius.y * std::sin(angle)});
    }
    return points;
}

void AddFan(GroundRenderer& ground, const std::vector<Vector2>& outline, Color32 centre,
            Color32 rim) {
    // The fan radiates from the origin, so the outline must be visible from there in every
    // direction, or triangles would overlap.
    const uint32_t middle = ground.AddVertex({0, 0, 0}, centre);
    for (const Vector2& p : outline) {
        ground.AddVertex({p.x, 0, p.y}, rim);
    }
    const auto n = static_cast<uint32_t>(outline.size());
    for (uint32_t i = 0; i < n; ++i) {
        // The modulo closes the fan: with 36 points, the last triangle joins middle + 36 back to
        // middle + 1.
        ground.AddTriangle(middle, middle + 1 + i, middle + 1 + (i + 1) % n);
    }
}

void AddBand(GroundRenderer& ground, const std::vector<Vector2>& from,
             const std::vector<Vector2>& to, Color32 inner, Color32 outer) {
    // Points are paired by index, so both outlines should start at the same place and run the same
    // way. Surplus points of the longer one are dropped.
    const size_t n = std::min(from.size(), to.size());
    const auto first = static_cast<uint32_t>(ground.vertices().size());
    for (size_t i = 0; i < n; ++i) {
        ground.AddVertex({from[i].x, 0, from[i].y}, inner);
        ground.AddVertex({to[i].x, 0, to[i].y}, outer);
    }
    for (uint32_t i = 0; i < n; ++i) {
        // Vertices alternate between the outlines, so point i of `from` is at first + 2i and its
        // partner in `to` is one higher. With first 10 and i 1, `a` is 12 and `b` is 14.
        const uint32_t a = first + 2 * i;
        const uint32_t b = first + 2 * static_cast<uint32_t>((i + 1) % n);
        ground.AddTriangle(a, a + 1, b + 1);
        ground.AddTriangle(a, b + 1, b);
    }
}

void AddNearSide(GroundRenderer& ground, const std::vector<Vector2>& outline, float depth,
                 Color32 top, Color32 foot) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % n];
        // Counter-clockwise, the outward normal is (dz, -dx): it faces south where x grows.
        if (b.x - a.x <= 0) {
            // Skips edges that run straight along z and zero-length ones too, such as those of a
            // corner with no radius.
            continue;
        }
        // Each edge gets four vertices of its own, ordered round the quad from the top, so skipped
        // edges leave no gap in the numbering.
        const uint32_t first = ground.AddVertex({a.x, 0, a.y}, top);
        ground.AddVertex({b.x, 0, b.y}, top);
        ground.AddVertex({b.x, -depth, b.y}, foot);
        ground.AddVertex({a.x, -depth, a.y}, foot);
        ground.AddTriangle(first, first + 1, first + 2);
        ground.AddTriangle(first, first + 2, first + 3);
    }
}

}  // namespace GroundShapes
