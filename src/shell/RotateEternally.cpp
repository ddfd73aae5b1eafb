/*
 * Reads the starting rotation as Euler angles on enabling, then advances z each frame and rebuilds
 * the rotation from all three, so x and y hold still.
 */
#include "shell/RotateEternally.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/SceneObject.h"

namespace {

/// The Euler angles (degrees, z then x then y) of a rotation, the inverse of Quaternion::Euler.
engine::Vector3 EulerOf(const engine::Quaternion& q) {
    constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
    // Rounding can carry the sine slightly past 1, for which asin would return NaN.
    const float sinX = std::clamp(2 * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    return {std::asin(sinX) * kDegrees,
            std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y)) * kDegrees,
            std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z)) * kDegrees};
}

}  // namespace

void RotateEternally::OnEnable() {
    NewAngle = EulerOf(sceneObject().transform().localRotation());
}

void RotateEternally::Update(float dt) {
    NewAngle.z += Speed * dt;
    sceneObject().transform().SetLocalRotation(
        engine::Quaternion::Euler(NewAngle.x, NewAngle.y, NewAngle.z));
}
