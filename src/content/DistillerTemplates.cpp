#include "content/DistillerTemplates.h"

#include "building/Icons.h"
#include "core/SharedReferences.h"
#include "machines/Distiller.h"
#include "machines/DistillerL2.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using Enums::MachineName;

const engine::Sprite kUpgradeMarker{"Upgrade"};
const engine::Sprite kElectric{"Card_Solar"};

SceneObject& Picture(SceneObject& parent, const char* name, const engine::Sprite* sprite,
                     float size, Color32 tint, float height = 0) {
    SceneObject& look = parent.scene().CreateObject(name, &parent);
    look.transform().localPosition = {0, height, 0};
    auto& picture = look.AddComponent<engine::SpriteRenderer>();
    picture.sprite = sprite;
    picture.size = {size, size};
    picture.color = tint;
    return look;
}

template <class Machine>
SceneObject& Tappable(SceneObject& root, MachineName name) {
    SceneObject& body = root.scene().CreateObject(Enums::Name(name), &root);
    body.layer = root.scene().layers().Define("default");
    auto& box = body.AddComponent<engine::BoxCollider>();
    box.center = {0, 0.45f, 0};
    box.size = {0.8f, 0.9f, 0.6f};
    body.AddComponent<Machine>();
    return body;
}

void SolarDistiller(SceneObject& root) {
    Tappable<Distiller>(root, MachineName::Distiller);
    SceneObject& basic = Picture(root, "BasicModel", Icons::Named(MachineName::Distiller), 1.0f,
                                 {255, 255, 255, 255});
    // The marker bobs above the model once the upgrade can be bought.
    Picture(basic, "UpgradeMarker", &kUpgradeMarker, 0.4f, {255, 214, 90, 255}, 1.05f)
        .SetActive(false);
    SceneObject& electric = Picture(root, "ElectricModel", Icons::Named(MachineName::Distiller),
                                    1.05f, {190, 225, 255, 255});
    Picture(electric, "SolarPanel", &kElectric, 0.45f, {255, 255, 255, 255}, 0.75f);
    electric.SetActive(false);
}

void SecondLevelDistiller(SceneObject& root) {
    Tappable<DistillerL2>(root, MachineName::DistillerL2);
    Picture(root, "Model", Icons::Named(MachineName::DistillerL2), 1.1f, {255, 255, 255, 255});
}

}  // namespace

void AddDistillerTemplates(SharedReferences& references) {
    references.PrefabMachines.at(static_cast<size_t>(MachineName::Distiller)) = SolarDistiller;
    references.PrefabMachines.at(static_cast<size_t>(MachineName::DistillerL2)) =
        SecondLevelDistiller;
}
