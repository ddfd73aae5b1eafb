// The camera move that brings the shore spot into view at start, and Mossa's blinking.
#include "core/SharedReferences.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "tutorial/TutorialManager.h"

namespace {

/// +1, -1 or 0 along one screen axis: which way a coordinate must go to come `margin` inside
/// the screen.
float Wanted(float coordinate, float length, float margin) {
    if (coordinate < margin) {
        return 1;
    }
    if (coordinate > length - margin) {
        return -1;
    }
    return 0;
}

float Sign(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

}  // namespace

engine::Routine TutorialManager::MoveCameraTo(engine::Routine next) {
    const auto alive = sceneObject().Liveness();
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (camera != nullptr && TargetCamera != nullptr && TurtlePosition != nullptr) {
        const engine::Vector2 screen = scene().screenSize;
        auto point = [&] {
            const engine::Vector3 p =
                camera->WorldToScreenPoint(TurtlePosition->transform().position());
            return engine::Vector2{p.x, p.y};
        };
        // The step per axis, chosen once: the rig moves one unit a frame along its local x or y,
        // in whichever sense carries the point toward the screen. The margin is part of the
        // choice, so a point just inside an edge is still moved the last few pixels.
        engine::Transform& rig = TargetCamera->transform();
        const engine::Vector2 start = point();
        auto effectOf = [&](engine::Vector3 move) {
            const engine::Vector3 before = rig.localPosition();
            rig.SetLocalPosition(before + move);
            const engine::Vector2 moved = point();
            rig.SetLocalPosition(before);
            return moved - start;
        };
        const float wantX = Wanted(start.x, screen.x, kCameraMargin);
        const float wantY = Wanted(start.y, screen.y, kCameraMargin);
        const engine::Vector2 step{wantX * Sign(effectOf({1, 0, 0}).x),
                                   wantY * Sign(effectOf({0, 1, 0}).y)};
        auto inside = [&] {
            const engine::Vector2 p = point();
            return p.x >= kCameraMargin && p.y >= kCameraMargin &&
                   p.x <= screen.x - kCameraMargin && p.y <= screen.y - kCameraMargin;
        };
        // Capped by time too: a point the steps cannot reach does not hold the camera forever.
        double waited = 0;
        while (!inside()) {
            if (waited >= kCameraMoveLimit || (step.x == 0 && step.y == 0)) {
                engine::Log::Warning(
                    "error caught: the camera could not bring the shore spot "
                    "into view; it stays where it is");
                break;
            }
            const engine::Vector3 local = rig.localPosition();
            rig.SetLocalPosition({local.x + step.x, local.y + step.y, 0});
            co_await engine::NextFrame{};
            if (alive.expired()) {
                co_return;
            }
            waited += scene().deltaTime();
        }
    }
    co_await std::move(next);
}

engine::Routine TutorialManager::Blink() {
    const auto alive = sceneObject().Liveness();
    while (!alive.expired()) {
        SharedReferences* references = SharedReferences::Instance;
        const int seconds = references ? references->SysRandom().Range(2, 7) : 4;
        co_await engine::WaitSeconds{static_cast<double>(seconds)};
        if (alive.expired()) {
            co_return;
        }
        if (BlinkAnimator != nullptr) {
            BlinkAnimator->SetTrigger("blink");
        }
    }
}
