#pragma once

#include <vector>

#include "platform/GroundRenderer.h"
#include "platform/Math.h"
#include "platform/Ui.h"

/// Shapes for the ground meshes of the island, in the local XZ plane (x, z as a Vector2).
namespace GroundShapes {

/// The outline of a square of half width `half` with corners rounded by `radius`, going round
/// counter-clockwise from the east side; the same number of points for every size, so two
/// outlines can be joined into a band.
std::vector<engine::Vector2> RoundedSquare(float half, float radius);
/// An ellipse of the given radii around the origin, counter-clockwise.
std::vector<engine::Vector2> Ellipse(engine::Vector2 radius, int steps);

/// The area inside `outline`, shaded from `centre` at the origin to `rim` at the outline.
void AddFan(engine::GroundRenderer& ground, const std::vector<engine::Vector2>& outline,
            engine::Color32 centre, engine::Color32 rim);
/// The band between two outlines of the same shape, shaded from `inner` to `outer`.
void AddBand(engine::GroundRenderer& ground, const std::vector<engine::Vector2>& from,
             const std::vector<engine::Vector2>& to, engine::Color32 inner, engine::Color32 outer);
/// A low wall `depth` deep under the edges of a counter-clockwise `outline` that face the
/// camera (which looks from the south), so the layer reads as standing above the one below.
void AddNearSide(engine::GroundRenderer& ground, const std::vector<engine::Vector2>& outline,
                 float depth, engine::Color32 top, engine::Color32 foot);

}  // namespace GroundShapes
