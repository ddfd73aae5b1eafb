/*
 * Registers a function that builds the slot machine under a given root, with the picture and the
 * tappable body as separate objects.
 */
#include "content/SlotsTemplate.h"

#include "building/Icons.h"
#include "content/BuildingLook.h"
#include "core/SharedReferences.h"
#include "minigames/Slots.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace {

using engine::SceneObject;

constexpr float kSize = 0.84f;
constexpr BuildingLook::Footprint kOneCell{};

void SlotsMachine(SceneObject& root) {
    engine::Scene& scene = root.scene();
    BuildingLook::Standing(root, "Model", Icons::Named(Slots::Name), kSize, kOneCell,
                           {230, 120, 120, 255});
    SceneObject& body = scene.CreateObject(Enums::Name(Slots::Name), &root);
    body.layer = scene.layers().Define("default");
    auto& box = body.AddComponent<engine::BoxCollider>();
    // The box is 0.756 high and centred 0.378 above the base, so it starts exactly at the base's
    // top.
    box.center = BuildingLook::OnTop(kOneCell, {0, kSize * 0.45f, 0});
    box.size = {kSize * 0.8f, kSize * 0.9f, kSize * 0.6f};
    body.AddComponent<Slots>();
}

}  // namespace

void AddSlotsTemplate(SharedReferences& references) {
    // at() adds no entry, so the table must already have one for this machine.
    references.PrefabMachines.at(static_cast<size_t>(Slots::Name)) = SlotsMachine;
}
