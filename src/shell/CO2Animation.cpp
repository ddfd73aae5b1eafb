/*
 * Generate makes the particles over several frames while Update already moves those that exist.
 * Particles and CurrentPositions are parallel lists, entry i of one belonging to entry i of the
 * other, so both grow and shrink together. Positions are kept as canvas points, which Place turns
 * into offsets for a particle's rectangle.
 */
#include "shell/CO2Animation.h"

#include <cmath>

#include "core/SharedReferences.h"
#include "hud/HUDManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

engine::Vector2 CO2Animation::Target;

void CO2Animation::Start() {
    if (const HUDManager* hud = HUDManager::Instance; hud && hud->Co2ProgressBar) {
        Target = hud->Co2ProgressBar->WorldRect().center();
    }
    StartCoroutine(Generate());
}

engine::Routine CO2Animation::Generate() {
    SharedReferences* references = SharedReferences::Instance;
    const auto* own = sceneObject().GetComponent<engine::RectTransform>();
    // Without the shared references or a rectangle of its own the flight makes nothing,
    // generating_ falls and Update removes the object.
    for (int i = 0; i < NUMBER_OF_PARTICLES && references && own; ++i) {
        engine::SceneObject& particle =
            scene().Instantiate(references->PrefabParticle, &sceneObject());
        engine::Random& random = references->SysRandom();
        const engine::Vector2 offset{static_cast<float>(random.Range(-100, 100)),
                                     static_cast<float>(random.Range(-100, 100))};
        const engine::Vector2 at = own->WorldRect().center() + offset;
        Place(particle, at);
        Particles.push_back(&particle);
        CurrentPositions.push_back(at);
        ++created_;
        co_await engine::NextFrame{};
    }
    generating_ = false;
}

void CO2Animation::Place(engine::SceneObject& particle, engine::Vector2 point) const {
    auto* rect = particle.GetComponent<engine::RectTransform>();
    const auto* own = sceneObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || own == nullptr) {
        return;
    }
    // With anchors and pivot in the middle, the position is an offset from this object's centre:
    // centre (300, 200) and point (350, 180) give (50, -20).
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = point - own->WorldRect().center();
}

void CO2Animation::Update(float dt) {
    const float reach = dt * kSpeed;
    for (size_t i = 0; i < Particles.size();) {
        const engine::Vector2 toTarget = Target - CurrentPositions[i];
        const float distance = std::hypot(toTarget.x, toTarget.y);
        // Arrived when this step would reach or pass the target: at a dt of 0.02 the reach is 16
        // units. The test also keeps a distance of 0 out of the division below.
        if (distance <= reach) {
            scene().Destroy(*Particles[i]);
            Particles.erase(Particles.begin() + static_cast<std::ptrdiff_t>(i));
            CurrentPositions.erase(CurrentPositions.begin() + static_cast<std::ptrdiff_t>(i));
            // The index stays, as the next particle has moved into this slot.
            continue;
        }
        // At 40 units with a reach of 16, the particle covers 16 / 40 = 0.4 of the way left.
        CurrentPositions[i] = CurrentPositions[i] + toTarget * (reach / distance);
        Place(*Particles[i], CurrentPositions[i]);
        ++i;
    }
    // Gone once every particle has been made and has arrived.
    if (Particles.empty() && !generating_) {
        scene().Destroy(sceneObject());
    }
}
