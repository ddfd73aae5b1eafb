#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace engine {

class Scene;

/// A shape that rays can hit, in its object's local space: the object's whole world matrix
/// (position, rotation and scale) places it. Its layer is its object's `layer`.
class Collider : public Behaviour {
  public:
    /// World distance along `ray` to the first hit, if any. The ray's direction must be unit
    /// length. A collider whose object is scaled to nothing is never hit.
    std::optional<float> Intersect(const Ray& ray) const;

  protected:
    /// A box around the shape in local space, by its centre and half size (each at least 0): a
    /// ray that passes far from it is turned away before the world is carried into local space.
    struct Bounds {
        Vector3 center;
        Vector3 half;
    };
    virtual Bounds LocalBounds() const = 0;
    /// The ray parameter of the first hit of `origin + t * direction` with t >= 0, in local space.
    /// The direction is the world direction carried into local space and deliberately not
    /// renormalised, so the parameter found here is the world distance as it is.
    virtual std::optional<float> IntersectLocal(Vector3 origin, Vector3 direction) const = 0;
};

/// A box of `size` around `center`. A ray that starts inside the box hits it at distance 0 (at its
/// own origin): the box contains the start, so nothing can lie nearer, and a probe that begins just
/// inside a thin shore box still finds the shore.
class BoxCollider : public Collider {
  public:
    Vector3 center;
    Vector3 size = Vector3::One();

  protected:
    Bounds LocalBounds() const override;
    std::optional<float> IntersectLocal(Vector3 origin, Vector3 direction) const override;
};

/// A flat rectangle in the local XZ plane (y = 0), `size` (x by z) centred on the origin; it is hit
/// from either side, edges included. A ray lying in the plane never hits it.
class PlaneCollider : public Collider {
  public:
    Vector2 size{10, 10};

  protected:
    Bounds LocalBounds() const override;
    std::optional<float> IntersectLocal(Vector3 origin, Vector3 direction) const override;
};

struct RaycastHit {
    Vector3 point;
    float distance = 0;
    Collider* collider = nullptr;
};

class Physics {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    /// The nearest hit within `maxDistance` (a hit exactly at it counts) among enabled colliders
    /// of active objects whose layer is in `layerMask`; on a tie the earliest created wins. The
    /// direction need not be unit length: distances are measured in world units regardless.
    static std::optional<RaycastHit> Raycast(
        const Scene& scene, const Ray& ray,
        float maxDistance = std::numeric_limits<float>::infinity(),
        uint32_t layerMask = kAllLayers);
};

}  // namespace engine
