#include "content/SlotsTemplate.h"

#include "building/Icons.h"
#include "core/SharedReferences.h"
#include "minigames/Slots.h"
#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {

using engine::SceneObject;

/// The plate lies with the paving, under the standing picture.
constexpr int kBaseOrder = 4;
constexpr float kSize = 1.0f;

void SlotsMachine(SceneObject& root) {
    engine::Scene& scene = root.scene();
    auto& plate = scene.CreateObject("Base", &root).AddComponent<engine::GroundRenderer>();
    plate.order = kBaseOrder;
    const float half = kSize * 0.45f;
    plate.AddQuad({-half, -half}, {half, half}, {170, 60, 70, 230});
    plate.AddQuad({-half + 0.04f, -half + 0.04f}, {half - 0.04f, half - 0.04f},
                  {230, 120, 120, 230}, 0.001f);
    auto& picture = scene.CreateObject("Model", &root).AddComponent<engine::SpriteRenderer>();
    picture.sprite = Icons::Named(Slots::Name);
    picture.size = {kSize, kSize};
    SceneObject& body = scene.CreateObject(Enums::Name(Slots::Name), &root);
    body.layer = scene.layers().Define("default");
    auto& box = body.AddComponent<engine::BoxCollider>();
    box.center = {0, kSize * 0.45f, 0};
    box.size = {kSize * 0.8f, kSize * 0.9f, kSize * 0.6f};
    body.AddComponent<Slots>();
}

}  // namespace

void AddSlotsTemplate(SharedReferences& references) {
    references.PrefabMachines.at(static_cast<size_t>(Slots::Name)) = SlotsMachine;
}
