/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing the
 * same view. The screen methods only scale by the screen size and leave the perspective to their
 * viewport counterparts, which work in the camera's local space. Field of view, aspect and the
 * object's transform are read afresh on each call, so nothing has to be updated after a change.
 */
#include "platform/Camera.h"

#include <cmath>
#include <numbers>

#include "platform/Scene.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Points on the camera's own plane have no projection; dividing by a tiny depth of the right sign
// keeps the answer finite (far off the view) instead of infinite.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Vector2 Camera::ScreenSize() const {
    return scene().screenSize;
}

float Camera::aspect() const {
    Vector2 size = ScreenSize();
    return size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
}

float Camera::TanHalfFov() const {
    return std::tan(fieldOfView * 0.5f * kDegToRad);
}

// With a 60 degree view the half height at depth 10 is about 5.77, so a local y of 5.77 gives
// viewport y 1 and a local y of 0 gives 0.5. The returned z is the true depth, not the one kept
// away from zero.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = sceneObject().transform();
    Vector3 local = t.rotation().Inverse().Rotate(world - t.position());
    float depth = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    float halfHeight = depth * TanHalfFov();
    float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Vector2 size = ScreenSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

// Inverse of WorldToViewportPoint for the same z. At z 0 the view has no extent, so every viewport
// point lands on the camera's position.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float halfHeight = viewport.z * TanHalfFov();
    float halfWidth = halfHeight * aspect();
    Vector3 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight,
                  viewport.z};
    const Transform& t = sceneObject().transform();
    return t.position() + t.rotation().Rotate(local);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 size = ScreenSize();
    float w = size.x > 0 ? size.x : 1.0f;
    float h = size.y > 0 ? size.y : 1.0f;
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    // Two points one unit apart in depth under the same viewport point give the ray's direction.
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 onFar = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
    return {onNear, (onFar - onNear).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector2 size = ScreenSize();
    float w = size.x > 0 ? size.x : 1.0f;
    float h = size.y > 0 ? size.y : 1.0f;
    return ViewportPointToRay({screen.x / w, screen.y / h});
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = sceneObject().transform();
    Matrix4 worldToCamera = Matrix4::TRS(t.position(), t.rotation(), Vector3::One()).Inverse();
    // Our cameras look along +z; OpenGL's look along -z, so flip the depth axis.
    Matrix4 flip = Matrix4::TRS({}, Quaternion::Identity(), {1, 1, -1});
    return flip * worldToCamera;
}

// The -1 in the last row makes w the distance ahead of the camera, which the perspective divide
// needs. At view z = -n the depth row gives -n and w is n, hence -1; at the far plane both are fr,
// hence +1.
Matrix4 Camera::ProjectionMatrix() const {
    float f = 1.0f / TanHalfFov();
    float n = nearClipPlane;
    float fr = farClipPlane;
    Matrix4 p;
    p.m.fill(0);
    p.At(0, 0) = f / aspect();
    p.At(1, 1) = f;
    p.At(2, 2) = (fr + n) / (n - fr);
    p.At(2, 3) = 2 * fr * n / (n - fr);
    p.At(3, 2) = -1;
    return p;
}

Camera* Camera::Main(const Scene& scene) {
    Camera* main = nullptr;
    scene.ForEachObjectOfType<Camera>([&main](Camera* camera) {
        // The walk goes on after a match, so the test of main keeps the first one.
        if (!main && camera->isMain && camera->isActiveAndEnabled()) {
            main = camera;
        }
    });
    return main;
}

}  // namespace engine
