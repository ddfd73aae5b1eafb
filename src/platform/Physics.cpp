#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"

namespace engine {

namespace {

constexpr float kParallel = 1e-9f;

float Determinant3(const Matrix4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

bool InLayerMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

}  // namespace

std::optional<float> Collider::Intersect(const Ray& ray) const {
    const Transform& transform = sceneObject().transform();
    // A flattened object has no inverse; the matrix inverse would quietly answer the identity.
    if (std::fabs(Determinant3(transform.LocalToWorldMatrix())) < 1e-20f) {
        return std::nullopt;
    }
    const Matrix4& toLocal = transform.WorldToLocalMatrix();
    return IntersectLocal(toLocal.MultiplyPoint(ray.origin), toLocal.MultiplyVector(ray.direction));
}

std::optional<float> BoxCollider::IntersectLocal(Vector3 origin, Vector3 direction) const {
    Vector3 half = size * 0.5f;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {center.x - std::fabs(half.x), center.y - std::fabs(half.y),
                         center.z - std::fabs(half.z)};
    const float hi[3] = {center.x + std::fabs(half.x), center.y + std::fabs(half.y),
                         center.z + std::fabs(half.z)};
    // Starting the entry at 0 is what makes a ray from inside hit at distance 0.
    float enter = 0;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < kParallel) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
        if (enter > exit) {
            return std::nullopt;
        }
    }
    return enter;
}

std::optional<float> PlaneCollider::IntersectLocal(Vector3 origin, Vector3 direction) const {
    if (std::fabs(direction.y) < kParallel) {
        return std::nullopt;
    }
    float t = -origin.y / direction.y;
    if (t < 0) {
        return std::nullopt;
    }
    Vector3 p = origin + direction * t;
    if (std::fabs(p.x) > std::fabs(size.x) * 0.5f || std::fabs(p.z) > std::fabs(size.y) * 0.5f) {
        return std::nullopt;
    }
    return t;
}

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                           uint32_t layerMask) {
    Vector3 direction = ray.direction.Normalized();
    if (direction == Vector3::Zero() || !(maxDistance >= 0)) {
        return std::nullopt;
    }
    Ray unit{ray.origin, direction};
    std::optional<RaycastHit> best;
    // The scene's list skips inactive and destroyed objects and keeps creation order, so a strict
    // comparison leaves ties with the earliest created collider.
    scene.ForEachObjectOfType<Collider>([&](Collider* collider) {
        if (!collider->enabled() || !InLayerMask(collider->sceneObject().layer, layerMask)) {
            return;
        }
        std::optional<float> distance = collider->Intersect(unit);
        if (!distance || *distance > maxDistance || (best && *distance >= best->distance)) {
            return;
        }
        best = RaycastHit{unit.GetPoint(*distance), *distance, collider};
    });
    return best;
}

}  // namespace engine
