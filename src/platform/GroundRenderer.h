#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Ui.h"

namespace engine {

/// One corner of a ground triangle, in its object's local space.
struct GroundVertex {
    Vector3 position;
    Color32 color;
};

/// Coloured triangles lying on the ground (water, sand, grass tiles, paving, shadows), or just
/// below it (the low edge of a raised lawn). Colours blend smoothly between the corners. The window
/// draws all ground before anything that stands on it, by ascending `order` and then in scene
/// order, so a later layer lies on an earlier one.
class GroundRenderer : public Behaviour {
  public:
    const std::vector<GroundVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }  ///< three per triangle
    /// The corners and triangles to change in place. Each call marks the mesh changed, so the
    /// window projects it again: ask again for every change rather than keeping the list.
    std::vector<GroundVertex>& ChangeVertices();
    std::vector<uint32_t>& ChangeIndices();
    /// Differs after every change to the mesh, and between any two layers.
    uint64_t meshStamp() const { return meshStamp_; }

    int order() const { return order_; }
    void SetOrder(int order);
    /// A layer whose triangles draw a pattern that repeats every `textureTile` units (local x and
    /// z, for the main texture's u and v) is shifted by the main texture's offset, as a texture
    /// scrolls over the ground: its mesh should reach a repeat beyond what is seen. Zero: the
    /// layer lies still.
    Vector2 textureTile() const { return textureTile_; }
    void SetTextureTile(Vector2 tile);
    /// Changed directly: the window reads the offset of a layer with a texture tile every frame.
    Material material;

    /// How far the main texture's offset moves the layer, in local units: by less than a repeat,
    /// against the offset, as a texture sampled further along seems to move back.
    Vector3 TextureShift() const;

    void Clear();
    /// Adds a vertex and returns its index.
    uint32_t AddVertex(Vector3 position, Color32 color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// A rectangle in the local XZ plane at height `y`, with one colour per corner: at (min x,
    /// min z), (max x, min z), (max x, max z) and (min x, max z).
    void AddQuad(Vector2 min, Vector2 max, Color32 c00, Color32 c10, Color32 c11, Color32 c01,
                 float y = 0);
    void AddQuad(Vector2 min, Vector2 max, Color32 color, float y = 0) {
        AddQuad(min, max, color, color, color, color, y);
    }

  private:
    void MarkChanged() {
        meshStamp_ = lastMeshStamp.fetch_add(1, std::memory_order_relaxed) + 1;
        TouchObject();
    }

    static inline std::atomic<uint64_t> lastMeshStamp{0};
    int order_ = 0;
    Vector2 textureTile_;
    std::vector<GroundVertex> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t meshStamp_ = lastMeshStamp.fetch_add(1, std::memory_order_relaxed) + 1;
};

}  // namespace engine
