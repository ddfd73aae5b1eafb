#pragma once

#include "platform/Math.h"
#include "platform/Ui.h"

namespace engine {
class SceneObject;
}

/// How a placed building stands on its cells: a raised plinth that covers its footprint (a
/// wooden float on the water), a soft shadow on it, and the building's picture standing on top,
/// never wider than its cells. A building's root sits on its anchor, the footprint's top-left
/// cell, so everything here is laid out from that cell's centre.
namespace BuildingLook {

struct Footprint {
    int width = 1;  ///< cells along x
    int depth = 1;  ///< cells along y (world z)
};

enum class Ground { Land, Water };

/// How high the plinth's top stands above the ground.
inline constexpr float kPlinthHeight = 0.14f;
/// The widest a building's picture may be, as a share of its footprint's width: the gap keeps
/// neighbours apart.
inline constexpr float kPictureShare = 0.86f;

/// The middle of the footprint, from the anchor cell's centre.
engine::Vector3 Middle(Footprint footprint);
/// A point on the plinth's top: `offset` from the footprint's middle, at the plinth's height.
engine::Vector3 OnTop(Footprint footprint, engine::Vector3 offset = {});
/// The widest picture that fits the footprint.
float PictureWidth(Footprint footprint);

/// The plinth under the whole footprint, its top in `colour`, with a darker rim and front face;
/// on the water a float of planks instead. Child "Base" of `parent`.
void AddPlinth(engine::SceneObject& parent, Footprint footprint, engine::Color32 colour,
               Ground ground = Ground::Land);
/// A soft shadow on the plinth under a picture `width` wide standing at `at`.
void AddShadow(engine::SceneObject& parent, engine::Vector3 at, float width);
/// A picture `size` across standing at `at`, tinted by `tint`.
engine::SceneObject& Picture(engine::SceneObject& parent, const char* name,
                             const engine::Sprite* sprite, float size, engine::Vector3 at = {},
                             engine::Color32 tint = {255, 255, 255, 255});
/// Lets the picture give the short bounce with which a building answers a tap.
void AddBounce(engine::SceneObject& picture);
/// The plinth, the shadow and the picture standing in the middle of it, `size` across (at most
/// PictureWidth). Returns the picture.
engine::SceneObject& Standing(engine::SceneObject& parent, const char* name,
                              const engine::Sprite* sprite, float size, Footprint footprint,
                              engine::Color32 plinth, Ground ground = Ground::Land);

}  // namespace BuildingLook
