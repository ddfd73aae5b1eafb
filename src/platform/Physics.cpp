#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace engine {

namespace {

constexpr float kParallel = 1e-9f;

float Determinant3(const Matrix4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

/// Whether the unit ray passes through a sphere around `box` carried into the world. A box's
/// corner lies at most the sum of its half sizes times the lengths of the matrix's axes from its
/// centre, and so (Cauchy-Schwarz) at most r, the square root of the product of their sums of
/// squares. Compared squared, worked in double and with a margin, so that rounding never turns a
/// true hit away.
bool PassesNear(const Ray& ray, const Matrix4& toWorld, Vector3 center, Vector3 half) {
    double axes = 0;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const double entry = toWorld.At(row, column);
            axes += entry * entry;
        }
    }
    const double halves = static_cast<double>(half.x) * half.x +
                          static_cast<double>(half.y) * half.y +
                          static_cast<double>(half.z) * half.z;
    // (r + m)² ≤ 1.01 r² + 101 m² for a margin m of 1e-3, with 1e-4 of r besides: no root.
    const double reach2 = halves * axes * 1.0103 + 1.01e-4;
    const Vector3 c = toWorld.MultiplyPoint(center);
    const double to[3] = {static_cast<double>(c.x) - ray.origin.x,
                          static_cast<double>(c.y) - ray.origin.y,
                          static_cast<double>(c.z) - ray.origin.z};
    const double d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    // The point of the ray nearest the centre; behind the start, the start itself.
    const double along = std::max(0.0, to[0] * d[0] + to[1] * d[1] + to[2] * d[2]);
    double away = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double gap = to[axis] - d[axis] * along;
        away += gap * gap;
    }
    return away <= reach2;
}

bool InLayerMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

}  // namespace

std::optional<float> Collider::Intersect(const Ray& ray) const {
    const Transform& transform = sceneObject().transform();
    const Matrix4& toWorld = transform.LocalToWorldMatrix();
    // Most colliders lie far from a tap's ray: inverting their matrices is the cost of a ray.
    if (const Bounds bounds = LocalBounds();
        !PassesNear(ray, toWorld, bounds.center, bounds.half)) {
        return std::nullopt;
    }
    // A flattened object has no inverse; the matrix inverse would quietly answer the identity.
    if (std::fabs(Determinant3(toWorld)) < 1e-20f) {
        return std::nullopt;
    }
    const Matrix4& toLocal = transform.WorldToLocalMatrix();
    return IntersectLocal(toLocal.MultiplyPoint(ray.origin), toLocal.MultiplyVector(ray.direction));
}

Collider::Bounds BoxCollider::LocalBounds() const {
    return {center, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f}};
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

Collider::Bounds PlaneCollider::LocalBounds() const {
    return {Vector3::Zero(), {std::fabs(size.x) * 0.5f, 0, std::fabs(size.y) * 0.5f}};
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
    // A ray only reads the scene: each transform is checked against its local values once per
    // ray, not again for every collider below it.
    const Transform::Still still;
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
