#include "content/LandTiles.h"

#include <algorithm>
#include <cstdint>

#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace {

constexpr engine::Color32 kGrout{104, 160, 74, 255};
constexpr engine::Color32 kGrassLight{158, 209, 104, 255};
constexpr engine::Color32 kGrassDark{142, 198, 94, 255};
constexpr float kGroutWidth = 0.035f;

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

bool RayHits(const engine::Scene& scene, float x, float z, uint32_t mask) {
    engine::Ray down{{x, 0.5f, z}, engine::Vector3::Down()};
    return engine::Physics::Raycast(scene, down, 1.0f, mask).has_value();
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

bool LandTiles::IsLand(int x, int y, uint32_t floorMask, uint32_t shoreMask) const {
    const float cx = static_cast<float>(x);
    const float cz = static_cast<float>(y);
    if (!RayHits(scene(), cx, cz, floorMask)) {
        return false;
    }
    for (float dx : {-0.5f, 0.5f}) {
        for (float dz : {-0.5f, 0.5f}) {
            if (RayHits(scene(), cx + dx, cz + dz, shoreMask)) {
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
    const uint32_t floorMask = layers.GetMask({"floor"});
    const uint32_t shoreMask = layers.GetMask({"shore"});
    ground_->Clear();
    for (int x = -reach; x <= reach; ++x) {
        for (int y = -reach; y <= reach; ++y) {
            if (!IsLand(x, y, floorMask, shoreMask)) {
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
        }
    }
}
