/*
 * Builds the object trees of the two distillers and registers the builders as machine templates,
 * each at the index of its enum value. A builder fills the root it is given with the tappable body
 * first, then the models, then plinth and shadow. This order matters, because the distillers
 * address their children by number.
 */
#include "content/DistillerTemplates.h"

#include "building/Icons.h"
#include "content/BuildingLook.h"
#include "core/SharedReferences.h"
#include "machines/Distiller.h"
#include "machines/DistillerL2.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using Enums::MachineName;

const engine::Sprite kUpgradeMarker{"Upgrade"};
const engine::Sprite kElectric{"Card_Solar"};

using BuildingLook::OnTop;
using BuildingLook::Picture;

constexpr BuildingLook::Footprint kOneCell{};
constexpr float kSize = 0.84f;

/// The plinth and shadow go after the children the distillers address by number.
void Plinth(SceneObject& root, Color32 colour) {
    BuildingLook::AddPlinth(root, kOneCell, colour);
    BuildingLook::AddShadow(root, OnTop(kOneCell), kSize);
}

// Makes the body that carries both the collider and the Machine component. It must be called
// before anything else is added to the root, so that the body becomes child 0.
template <class Machine>
SceneObject& Tappable(SceneObject& root, MachineName name) {
    SceneObject& body = root.scene().CreateObject(Enums::Name(name), &root);
    body.layer = root.scene().layers().Define("default");
    auto& box = body.AddComponent<engine::BoxCollider>();
    // The centre lies 0.378 above the plinth's top at 0.14, and the box is 0.756 high, so it spans
    // 0.14 to 0.896 and leaves the plinth itself outside.
    box.center = OnTop(kOneCell, {0, kSize * 0.45f, 0});
    box.size = {kSize * 0.8f, kSize * 0.9f, kSize * 0.6f};
    body.AddComponent<Machine>();
    return body;
}

void SolarDistiller(SceneObject& root) {
    Tappable<Distiller>(root, MachineName::Distiller);
    SceneObject& basic =
        Picture(root, "BasicModel", Icons::Named(MachineName::Distiller), kSize, OnTop(kOneCell));
    // Has to be the root's child 1, with the marker as its own first child. AddBounce adds a
    // component rather than a child, so it does not shift the numbering.
    BuildingLook::AddBounce(basic);
    // The marker bobs above the model once the upgrade can be bought.
    Picture(basic, "UpgradeMarker", &kUpgradeMarker, 0.4f, {0, kSize + 0.05f, 0},
            {255, 214, 90, 255})
        .SetActive(false);
    // Has to be child 2. It shows the same sprite as the basic model, told apart by the bluish
    // tint and the panel.
    SceneObject& electric = Picture(root, "ElectricModel", Icons::Named(MachineName::Distiller),
                                    kSize, OnTop(kOneCell), {190, 225, 255, 255});
    BuildingLook::AddBounce(electric);
    // The panel leans on the still's right shoulder.
    Picture(electric, "SolarPanel", &kElectric, 0.36f, {0.2f, kSize * 0.7f, -0.02f});
    // A new distiller starts with the basic model showing.
    electric.SetActive(false);
    Plinth(root, {176, 214, 236, 255});
}

void SecondLevelDistiller(SceneObject& root) {
    Tappable<DistillerL2>(root, MachineName::DistillerL2);
    // This machine has no upgrade marker or electric model, so its only model takes child 1 and
    // the plinth follows.
    BuildingLook::AddBounce(
        Picture(root, "Model", Icons::Named(MachineName::DistillerL2), kSize, OnTop(kOneCell)));
    Plinth(root, {150, 196, 240, 255});
}

}  // namespace

void AddDistillerTemplates(SharedReferences& references) {
    references.PrefabMachines.at(static_cast<size_t>(MachineName::Distiller)) = SolarDistiller;
    references.PrefabMachines.at(static_cast<size_t>(MachineName::DistillerL2)) =
        SecondLevelDistiller;
}
