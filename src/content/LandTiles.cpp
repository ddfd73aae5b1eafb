/*
 * Finds which grid cells are land by probing the floor and shore colliders, then draws a grass
 * tile on each of them. Start makes the first painting, and Update repaints when the island's
 * scale changes. Each painting compares its cells with those of the one before: land just gained
 * goes to the `rising` renderer, if there is one, and the rest to the ground. Update then moves
 * the rise along, and ShowRise lifts and fades in the new tiles from a copy of their finished
 * colours.
 */
#include "content/LandTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace {

constexpr engine::Color32 kGrout{104, 160, 74, 255};
constexpr engine::Color32 kGrassLight{158, 209, 104, 255};
constexpr engine::Color32 kGrassDark{142, 198, 94, 255};
constexpr engine::Color32 kTurfTop{108, 150, 70, 255};
constexpr engine::Color32 kTurfFoot{132, 118, 80, 255};
// Left clear on each side of a tile, so the grass of two neighbours is 0.07 apart.
constexpr float kGroutWidth = 0.035f;
constexpr float kTurfDepth = 0.14f;
/// How deep in the sand new land starts its rise.
constexpr float kRiseDepth = 0.3f;

// A fixed pattern of small colour shifts, so the lawn looks mown by hand rather than printed.
int Jitter(int x, int y) {
    // Unsigned arithmetic wraps, so negative coordinates are fine, and a cell gets the same shade
    // at every repaint.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The remainder is 0 to 12, so the shift runs from -6 to 6.
    return static_cast<int>(h % 13) - 6;
}

engine::Color32 Shifted(engine::Color32 c, int by) {
    // The sum is an int and is clamped before it is narrowed: 250 + 7 gives 255 instead of
    // wrapping round to 1.
    auto channel = [by](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + by, 0, 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

/// Whether a probe straight down from 0.5 above (x, z), one unit long, meets any of `colliders`:
/// the map's own probe, asked of the island's few colliders rather than of the whole scene.
bool ProbeHits(const std::vector<const engine::Collider*>& colliders, float x, float z) {
    const engine::Ray down{{x, 0.5f, z}, engine::Vector3::Down()};
    for (const engine::Collider* collider : colliders) {
        if (auto distance = collider->Intersect(down); distance && *distance <= 1.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace

void LandTiles::Start() {
    ground_ = sceneObject().GetComponent<engine::GroundRenderer>();
    if (ground_ == nullptr) {
        ground_ = &sceneObject().AddComponent<engine::GroundRenderer>();
    }
    Paint();
}

void LandTiles::Update(float dt) {
    // An exact comparison will do, since paintedScale_ is a copy of this same value.
    if (island && island->transform().lossyScale().x != paintedScale_) {
        Paint();
    }
    // The rise waits while the island is out of view; with no islandInView set, it simply runs.
    if (rise_ < kRiseSeconds && (!islandInView || islandInView())) {
        rise_ = std::min(kRiseSeconds, rise_ + dt);
        ShowRise();
    }
}

void LandTiles::ShowRise() {
    // The loop below indexes both lists together, so they must be the same length.
    if (rising == nullptr || rising->vertices().size() != risingCalm_.size()) {
        return;
    }
    // Quick at first, settling gently: the new turf pushes up through the sand.
    const float t = 1 - RiseProgress();
    // Halfway through, t is 0.5 and eased is 0.875: the turf is then 0.0375 below its place and
    // has 87.5 % of its alpha.
    const float eased = 1 - t * t * t;
    rising->sceneObject().transform().SetLocalPosition({0, -kRiseDepth * (1 - eased), 0});
    std::vector<engine::GroundVertex>& shown = rising->ChangeVertices();
    for (size_t i = 0; i < risingCalm_.size(); ++i) {
        // Worked out from the calm copy; scaling the alpha already shown would compound the fade
        // from frame to frame.
        shown[i].color.a =
            static_cast<uint8_t>(std::lround(static_cast<float>(risingCalm_[i].color.a) * eased));
    }
}

// The centre must be on the floor and all four corners clear of the shore. With the shore starting
// at 3.9, cell 3 reaches 3.5 and is land, while cell 4 reaches 4.5 and is not.
bool LandTiles::IsLand(int x, int y, const Colliders& floor, const Colliders& shore) const {
    const float cx = static_cast<float>(x);
    const float cz = static_cast<float>(y);
    if (!ProbeHits(floor, cx, cz)) {
        return false;
    }
    for (float dx : {-0.5f, 0.5f}) {
        for (float dz : {-0.5f, 0.5f}) {
            if (ProbeHits(shore, cx + dx, cz + dz)) {
                return false;
            }
        }
    }
    return true;
}

void LandTiles::Paint() {
    if (ground_ == nullptr || island == nullptr) {
        return;
    }
    // Read before the scale is overwritten. It tells that an earlier painting left cells to
    // compare with, even if the island has shrunk since.
    const bool grew = paintedScale_ > 0;
    paintedScale_ = island->transform().lossyScale().x;
    const engine::Layers& layers = scene().layers();
    const int floorLayer = layers.NameToLayer("floor");
    const int shoreLayer = layers.NameToLayer("shore");
    Colliders floor;
    Colliders shore;
    for (const engine::Collider* c : scene().FindObjectsOfType<engine::Collider>()) {
        if (c->enabled() && c->sceneObject().layer == floorLayer) {
            floor.push_back(c);
        } else if (c->enabled() && c->sceneObject().layer == shoreLayer) {
            shore.push_back(c);
        }
    }
    // Rounded up so that the grid covers the whole floor: a half extent of 5 at scale 1.12 gives
    // 5.6, so reach is 6 and side 13.
    const int reach = static_cast<int>(std::ceil(floorHalfExtent * std::fabs(paintedScale_)));
    const int side = 2 * reach + 1;
    std::vector<bool> land(static_cast<size_t>(side * side));
    // Shifts both coordinates to start at 0: with reach 5, (-5, -5) is index 0 and (5, 5) is index
    // 120.
    auto at = [&](int x, int y) { return static_cast<size_t>((x + reach) * side + y + reach); };
    {
        // Thousands of probes, and nothing moves meanwhile.
        const engine::Transform::Still still;
        for (int x = -reach; x <= reach; ++x) {
            for (int y = -reach; y <= reach; ++y) {
                land[at(x, y)] = IsLand(x, y, floor, shore);
            }
        }
    }
    // Copied before cells_ is cleared. The first painting has nothing to compare with, so its land
    // appears in place without rising.
    const std::vector<Coord> before = grew ? cells_ : std::vector<Coord>{};
    cells_.clear();
    newCells_.clear();
    ground_->Clear();
    if (rising != nullptr) {
        rising->Clear();
    }
    for (int x = -reach; x <= reach; ++x) {
        for (int y = -reach; y <= reach; ++y) {
            if (!land[at(x, y)]) {
                continue;
            }
            const Coord cell{x, y};
            cells_.push_back(cell);
            const bool gained =
                grew && std::find(before.begin(), before.end(), cell) == before.end();
            if (gained) {
                newCells_.push_back(cell);
            }
            // The grid's first row is tested before the lookup, as y - 1 would fall outside the
            // grid there.
            const bool nearEdge = y == -reach || !land[at(x, y - 1)];
            AddTile(gained && rising ? *rising : *ground_, x, y, nearEdge);
        }
    }
    // The bounds run along the cells' outer edges, so cells -3 to 3 give -3.5 to 3.5. The first
    // cell sets them outright, or (0, 0) would be counted in; with no land both stay zero.
    landMin_ = landMax_ = {};
    for (const Coord& c : cells_) {
        const engine::Vector2 lo{static_cast<float>(c.x) - 0.5f, static_cast<float>(c.y) - 0.5f};
        const engine::Vector2 hi{lo.x + 1, lo.y + 1};
        const bool first = &c == &cells_.front();
        landMin_ =
            first ? lo : engine::Vector2{std::min(landMin_.x, lo.x), std::min(landMin_.y, lo.y)};
        landMax_ =
            first ? hi : engine::Vector2{std::max(landMax_.x, hi.x), std::max(landMax_.y, hi.y)};
    }
    if (rising != nullptr) {
        // Taken while the new tiles still have their full alpha. ShowRise then sinks and hides
        // them at once, so they don't flash up finished for a frame. A repaint during a rise moves
        // the earlier gains to the ground at full height.
        risingCalm_ = rising->vertices();
        rise_ = newCells_.empty() ? kRiseSeconds : 0;
        ShowRise();
    }
}

void LandTiles::AddTile(engine::GroundRenderer& ground, int x, int y, bool nearEdge) {
    const float fx = static_cast<float>(x);
    const float fz = static_cast<float>(y);
    ground.AddQuad({fx - 0.5f, fz - 0.5f}, {fx + 0.5f, fz + 0.5f}, kGrout);
    // An odd sum below zero leaves -1, which still counts as dark, so the chequer carries on
    // across the axes.
    const engine::Color32 base = Shifted((x + y) % 2 == 0 ? kGrassLight : kGrassDark, Jitter(x, y));
    // Lit from the far side: each tile is a shade brighter at its far edge.
    const engine::Color32 near = Shifted(base, -5);
    const engine::Color32 far = Shifted(base, 7);
    ground.AddQuad({fx - 0.5f + kGroutWidth, fz - 0.5f + kGroutWidth},
                   {fx + 0.5f - kGroutWidth, fz + 0.5f - kGroutWidth}, near, near, far, far);
    if (!nearEdge) {
        return;
    }
    // The lawn's edge toward the camera shows a strip of turf, as if it stood on the sand.
    const float z = fz - 0.5f;
    // The next three vertices are taken to follow `first` in order, two along the top and two
    // along the foot; the two triangles share the diagonal from first to first + 2.
    uint32_t first = ground.AddVertex({fx - 0.5f, 0, z}, kTurfTop);
    ground.AddVertex({fx + 0.5f, 0, z}, kTurfTop);
    ground.AddVertex({fx + 0.5f, -kTurfDepth, z}, kTurfFoot);
    ground.AddVertex({fx - 0.5f, -kTurfDepth, z}, kTurfFoot);
    ground.AddTriangle(first, first + 1, first + 2);
    ground.AddTriangle(first, first + 2, first + 3);
}
