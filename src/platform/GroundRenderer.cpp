/*
 * Builds a coloured triangle mesh and tracks its changes. Edits to vertices or indices take a new
 * mesh stamp, while order and texture tile only touch the object, and only when the value differs.
 */
#include "platform/GroundRenderer.h"

#include <cmath>

namespace engine {

std::vector<GroundVertex>& GroundRenderer::ChangeVertices() {
    MarkChanged();
    return vertices_;
}

std::vector<uint32_t>& GroundRenderer::ChangeIndices() {
    MarkChanged();
    return indices_;
}

void GroundRenderer::SetOrder(int order) {
    if (order_ != order) {
        order_ = order;
        TouchObject();
    }
}

void GroundRenderer::SetTextureTile(Vector2 tile) {
    if (tile != textureTile_) {
        textureTile_ = tile;
        TouchObject();
    }
}

void GroundRenderer::Clear() {
    MarkChanged();
    vertices_.clear();
    indices_.clear();
}

uint32_t GroundRenderer::AddVertex(Vector3 position, Color32 color) {
    MarkChanged();
    vertices_.push_back({position, color});
    // Indices start again at 0 after Clear, so earlier ones must not be reused.
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void GroundRenderer::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    MarkChanged();
    indices_.insert(indices_.end(), {a, b, c});
}

void GroundRenderer::AddQuad(Vector2 min, Vector2 max, Color32 c00, Color32 c10, Color32 c11,
                             Color32 c01, float y) {
    uint32_t a = AddVertex({min.x, y, min.y}, c00);
    uint32_t b = AddVertex({max.x, y, min.y}, c10);
    uint32_t c = AddVertex({max.x, y, max.y}, c11);
    uint32_t d = AddVertex({min.x, y, max.y}, c01);
    // Both triangles share the diagonal from a to c and run in the same direction round the
    // rectangle.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

Vector3 GroundRenderer::TextureShift() const {
    if (textureTile_.x <= 0 && textureTile_.y <= 0) {
        return {};  // a layer without a pattern lies still, and asks its material nothing
    }
    const Vector2 offset = material.GetTextureOffset(Material::kMainTexture);
    auto part = [](float repeats, float tile) {
        // Only the fraction of a repeat counts: an offset of 2.25 with a tile of 4 shifts by -1,
        // and an offset of -0.25 shifts by -3.
        return tile > 0 ? -(repeats - std::floor(repeats)) * tile : 0.0f;
    };
    return {part(offset.x, textureTile_.x), 0, part(offset.y, textureTile_.y)};
}

}  // namespace engine
