/*
 * Keeps a copy of the mesh as built and works out every frame's foam from that copy, never from
 * the previous frame, so the swelling cannot build up over time.
 */
#include "content/ShoreFoam.h"

#include <cmath>

#include "platform/SceneObject.h"

namespace {

constexpr float kWaveSeconds = 4.5f;
constexpr float kSwell = 0.35f;  ///< how much wider the foam grows at the top of a wave

}  // namespace

void ShoreFoam::Start() {
    foam_ = sceneObject().GetComponent<engine::GroundRenderer>();
    if (foam_) {
        calm_ = foam_->vertices();
    }
}

void ShoreFoam::Update(float dt) {
    // A mesh whose vertex count no longer matches the copy is left alone, as the loop indexes both
    // together.
    if (!foam_ || foam_->vertices().size() != calm_.size()) {
        return;
    }
    time_ = std::fmod(time_ + dt, kWaveSeconds);
    const float wave = 0.5f + 0.5f * std::sin(time_ / kWaveSeconds * 6.2831853f);
    std::vector<engine::GroundVertex>& shown = foam_->ChangeVertices();
    for (size_t i = 0; i + 1 < calm_.size(); i += 2) {
        const engine::GroundVertex& line = calm_[i];
        const engine::GroundVertex& out = calm_[i + 1];
        engine::GroundVertex& shownLine = shown[i];
        engine::GroundVertex& shownOut = shown[i + 1];
        shownLine.color.a = static_cast<uint8_t>(line.color.a * (0.7f + 0.3f * wave));
        // The outer vertex moves along its own line from the waterline: a gap of 2 reaches 2.7 at
        // the crest.
        shownOut.position = line.position + (out.position - line.position) * (1 + kSwell * wave);
    }
}
