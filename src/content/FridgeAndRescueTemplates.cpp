#include "content/FridgeAndRescueTemplates.h"

#include <cstdint>

#include "building/ColliderButton.h"
#include "building/Icons.h"
#include "content/BuildingLook.h"
#include "content/ConstantWorldScale.h"
#include "content/GroundShapes.h"
#include "core/SharedReferences.h"
#include "machines/AnimalRescue.h"
#include "machines/CleaningStation.h"
#include "machines/OilyAnimalManager.h"
#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "production/Fridge.h"

namespace {

using BuildingLook::Picture;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using Enums::MachineName;

const engine::Sprite kDroplet{"Water"};
const engine::Sprite kUpgradeArrow{"Upgrade"};
const engine::Sprite kFrost{"NoElectricityFridgeL2"};
const engine::Sprite kOilyTurtle{"OilyTurtle"};
const engine::Sprite kCleanTurtle{"Turtle"};

constexpr Color32 kShadow{40, 50, 30, 90};
constexpr Color32 kOil{34, 32, 40, 200};
constexpr Color32 kOilRim{34, 32, 40, 0};
constexpr Color32 kOilSheen{120, 110, 160, 90};
/// Shadows lie over the paving, under every standing picture.
constexpr int kShadowOrder = 5;

/// The tappable body: a box about the size of a standing picture of `size`.
SceneObject& Body(SceneObject& root, const char* name, float size, Vector3 centre = {}) {
    SceneObject& body = root.scene().CreateObject(name, &root);
    body.layer = root.scene().layers().Define("default");
    auto& box = body.AddComponent<engine::BoxCollider>();
    box.center = centre + Vector3{0, size * 0.45f, 0};
    box.size = {size * 0.8f, size * 0.9f, size * 0.6f};
    return body;
}

void FridgeTemplate(SceneObject& root) {
    // Child 0 the body, child 1 the models: the fridge swaps the second's two children.
    constexpr BuildingLook::Footprint kOneCell{};
    SceneObject& body = Body(root, Enums::Name(MachineName::NoElectricityFridge), 0.9f,
                             {0, BuildingLook::kPlinthHeight, 0});
    BuildingLook::AddPlinth(body, kOneCell, {170, 214, 236, 255});
    BuildingLook::AddShadow(body, BuildingLook::OnTop(kOneCell), 0.8f);
    SceneObject& models = root.scene().CreateObject("Models", &root);
    models.transform().SetLocalPosition(BuildingLook::OnTop(kOneCell));
    Picture(models, "BasicModel", Icons::Named(MachineName::NoElectricityFridge), 0.8f);
    // The bigger fridge stands as wide as the cell allows, frosted at its foot.
    SceneObject& bigger =
        Picture(models, "BiggerModel", Icons::Named(MachineName::NoElectricityFridge), 0.86f, {},
                {214, 240, 255, 255});
    Picture(bigger, "Frost", &kFrost, 0.34f, {0.22f, 0.05f, -0.05f});
    bigger.SetActive(false);
    // The droplet floats over the left shoulder, the arrow over the right, so both can show, and
    // both clear the bigger model's top.
    SceneObject& droplet = Picture(root, "Droplet", &kDroplet, 0.36f, {-0.22f, 1.1f, 0});
    droplet.SetActive(false);
    SceneObject& arrow =
        Picture(root, "UpgradeArrow", &kUpgradeArrow, 0.34f, {0.22f, 1.1f, 0}, {255, 214, 90, 255});
    arrow.SetActive(false);
    auto& fridge = body.AddComponent<Fridge>();
    fridge.Droplet = &droplet;
    fridge.UpgradeArrow = &arrow;
}

void AnimalRescueTemplate(SceneObject& root) {
    // Two cells along x: the station stands over the left one, its patient on the right.
    constexpr BuildingLook::Footprint kTwoCells{2, 1};
    BuildingLook::AddPlinth(root, kTwoCells, {190, 226, 200, 255});
    const Vector3 middle = BuildingLook::OnTop(kTwoCells);
    BuildingLook::AddShadow(root, middle + Vector3{-0.3f, 0, 0}, 1.1f);
    Picture(root, "Model", Icons::Named(MachineName::AnimalRescue), 1.1f,
            middle + Vector3{-0.3f, 0, 0});
    Picture(root, "Patient", &kCleanTurtle, 0.62f, middle + Vector3{0.55f, 0, -0.1f});
    // Now and then the station showers its patient.
    SceneObject& shower = root.scene().CreateObject("Shower", &root);
    Picture(shower, "Drop1", &kDroplet, 0.28f, middle + Vector3{0.4f, 0.95f, -0.1f});
    Picture(shower, "Drop2", &kDroplet, 0.22f, middle + Vector3{0.7f, 1.1f, -0.1f});
    Picture(shower, "Drop3", &kDroplet, 0.25f, middle + Vector3{0.55f, 0.7f, -0.1f});
    shower.SetActive(false);
    SceneObject& body = root.scene().CreateObject(Enums::Name(MachineName::AnimalRescue), &root);
    body.AddComponent<AnimalRescue>();
    body.AddComponent<CleaningStation>().AnimationParent = &shower;
}

}  // namespace

void AddFridgeAndRescueTemplates(SharedReferences& references) {
    references.PrefabMachines.at(static_cast<size_t>(MachineName::NoElectricityFridge)) =
        FridgeTemplate;
    references.PrefabMachines.at(static_cast<size_t>(MachineName::AnimalRescue)) =
        AnimalRescueTemplate;
}

void BuildBeachAnimals(engine::Scene& scene, SceneObject& island) {
    SharedReferences* references = scene.FindObjectOfType<SharedReferences>();
    // On the south beach, where the tutorial brings the camera.
    SceneObject& turtle = scene.CreateObject("Turtle", &island);
    turtle.transform().SetLocalPosition({-3, 0, -4.45f});
    turtle.layer = scene.layers().Define("default");
    turtle.AddComponent<ConstantWorldScale>();
    // Child 0 the oily look, lying in a slick of oil; child 1 the clean look.
    SceneObject& oily = Picture(turtle, "OilyLook", &kOilyTurtle, 1.15f);
    auto& slick = scene.CreateObject("Slick", &oily).AddComponent<engine::GroundRenderer>();
    slick.SetOrder(kShadowOrder);
    GroundShapes::AddFan(slick, GroundShapes::Ellipse({0.75f, 0.4f}, 24), kOil, kOilRim);
    GroundShapes::AddFan(slick, GroundShapes::Ellipse({0.3f, 0.12f}, 16), kOilSheen, kOilRim);
    Picture(turtle, "CleanLook", &kCleanTurtle, 1.15f).SetActive(false);
    auto& shadow = scene.CreateObject("Shadow", &turtle).AddComponent<engine::GroundRenderer>();
    shadow.SetOrder(kShadowOrder);
    Color32 rim = kShadow;
    rim.a = 0;
    GroundShapes::AddFan(shadow, GroundShapes::Ellipse({0.5f, 0.25f}, 20), kShadow, rim);
    auto& box = turtle.AddComponent<engine::BoxCollider>();
    box.center = {0, 0.4f, 0};
    box.size = {1.0f, 0.9f, 0.8f};
    turtle.AddComponent<ColliderButton>().OnClick.Add([] {
        if (OilyAnimalManager* animals = OilyAnimalManager::Instance) {
            animals->CleanAnimal();
        }
    });
    turtle.SetActive(false);
    if (references != nullptr) {
        references->Turtle = &turtle;
    }
}
