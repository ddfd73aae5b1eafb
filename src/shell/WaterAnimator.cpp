/*
 * Scrolls by elapsed time, so the speed does not depend on the frame rate.
 */
#include "shell/WaterAnimator.h"

namespace {
constexpr float kRepeatsPerSecond = 0.5f;
}

void WaterAnimator::OnEnable() {
    Offset = {};
}

void WaterAnimator::Update(float dt) {
    Offset.y += dt * kRepeatsPerSecond;
    if (WaterMat != nullptr) {
        WaterMat->SetTextureOffset(PropName, Offset);
    }
}
