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
constexpr float kGroutWidth = 0.035f;
constexpr float kTurfDepth = 0.14f;

// A fixed pattern of small colour shifts, so the lawn looks mown by hand rather than printed.
int Jitter(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % 13) - 6;
}

engine::Color32 Shifted(engine::Color32 c, int by) {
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

void LandTiles::Update(float /*dt*/) {
    if (island && island->transform().lossyScale().x != paintedScale_) {
        Paint();
    }
}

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
    const int reach = static_cast<int>(std::ceil(floorHalfExtent * std::fabs(paintedScale_)));
    ground_->Clear();
    const int side = 2 * reach + 1;
    std::vector<bool> land(static_cast<size_t>(side * side));
    auto at = [&](int x, int y) { return static_cast<size_t>((x + reach) * side + y + reach); };
    for (int x = -reach; x <= reach; ++x) {
        for (int y = -reach; y <= reach; ++y) {
            land[at(x, y)] = IsLand(x, y, floor, shore);
        }
    }
    for (int x = -reach; x <= reach; ++x) {
        for (int y = -reach; y <= reach; ++y) {
            if (!land[at(x, y)]) {
                continue;
            }
            const float fx = static_cast<float>(x);
            const float fz = static_cast<float>(y);
            ground_->AddQuad({fx - 0.5f, fz - 0.5f}, {fx + 0.5f, fz + 0.5f}, kGrout);
            const engine::Color32 base =
                Shifted((x + y) % 2 == 0 ? kGrassLight : kGrassDark, Jitter(x, y));
            // Lit from the far side: each tile is a shade brighter at its far edge.
            const engine::Color32 near = Shifted(base, -5);
            const engine::Color32 far = Shifted(base, 7);
            ground_->AddQuad({fx - 0.5f + kGroutWidth, fz - 0.5f + kGroutWidth},
                             {fx + 0.5f - kGroutWidth, fz + 0.5f - kGroutWidth}, near, near, far,
                             far);
            if (y == -reach || !land[at(x, y - 1)]) {
                AddNearEdge(static_cast<float>(x), static_cast<float>(y));
            }
        }
    }
}

void LandTiles::AddNearEdge(float x, float y) {
    // The lawn's edge toward the camera shows a strip of turf, as if it stood on the sand.
    const float z = y - 0.5f;
    uint32_t first = ground_->AddVertex({x - 0.5f, 0, z}, kTurfTop);
    ground_->AddVertex({x + 0.5f, 0, z}, kTurfTop);
    ground_->AddVertex({x + 0.5f, -kTurfDepth, z}, kTurfFoot);
    ground_->AddVertex({x - 0.5f, -kTurfDepth, z}, kTurfFoot);
    ground_->AddTriangle(first, first + 1, first + 2);
    ground_->AddTriangle(first, first + 2, first + 3);
}
