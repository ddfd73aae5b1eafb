#include "content/PlantTemplates.h"

#include <algorithm>
#include <vector>

#include "building/Icons.h"
#include "content/GroundShapes.h"
#include "content/PlantLook.h"
#include "content/ProgressMarker.h"
#include "core/SharedReferences.h"
#include "plants/Growable.h"
#include "plants/GrowableManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Animator.h"
#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;
using Enums::GrowableName;
using Enums::GrowableType;

const engine::Sprite kSprout{"PlantYoung"};
const engine::Sprite kWithered{"PlantDead"};
const engine::Sprite kWaterDrop{"Water"};

constexpr Color32 kFullColour{255, 255, 255, 255};
/// A young plant is paler than a ripe one.
constexpr Color32 kYoungGreen{200, 235, 185, 235};
/// Thirsty: washed out towards straw.
constexpr Color32 kThirsty{214, 186, 128, 255};
constexpr Color32 kWitheredBrown{150, 108, 70, 255};
constexpr Color32 kEarth{150, 112, 74, 255};
constexpr Color32 kEarthMiddle{128, 94, 62, 255};
constexpr Color32 kEarthMound{112, 80, 52, 255};
/// Above the grass tiles, with the ploughed patches and plinths.
constexpr int kSoilOrder = 4;

/// How big a ripe plant of each kind stands, in cells: a tree fills its cell, smaller kinds
/// leave room around them, and none is wider than its cell.
float RipeSize(GrowableType type) {
    switch (type) {
        case GrowableType::Tree:
            return 0.94f;
        case GrowableType::Bush:
            return 0.86f;
        default:
            return 0.78f;
    }
}

SceneObject& Picture(SceneObject& parent, const char* name, const engine::Sprite& sprite,
                     float size, Color32 colour, float height = 0) {
    SceneObject& look = parent.scene().CreateObject(name, &parent);
    look.transform().SetLocalPosition({0, height, 0});
    auto& picture = look.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(&sprite);
    picture.SetSize({size, size});
    picture.SetColor(colour);
    return look;
}

/// Child 0 of the root: the sprout, the young plant and the drooping plant in turn.
engine::Animator& YoungLook(SceneObject& root, GrowableName name, float ripeSize) {
    SceneObject& young = root.scene().CreateObject("YoungPlant", &root);
    Picture(young, "Seedling", kSprout, 0.45f, kFullColour);
    Picture(young, "Growing", *Icons::Named(name), ripeSize * 0.6f, kYoungGreen).SetActive(false);
    // A thirsty plant is still itself, only faded to straw, so a dry field shows what grows.
    Picture(young, "Drooping", *Icons::Named(name), ripeSize * 0.6f, kThirsty).SetActive(false);
    young.AddComponent<PlantLook>();
    // Watering gives the young plant a little bounce.
    auto& watered = young.AddComponent<engine::Animator>();
    watered.Define("water", engine::Animator::Motion::Pulse(1.25f, 0.35f));
    return watered;
}

/// Child 1 of the root: what the player taps, switched off while the plant grows.
void TappablePlant(SceneObject& root, GrowableName name, GrowableType type, float ripeSize,
                   engine::Animator& watered) {
    SceneObject& tappable = root.scene().CreateObject("Growable", &root);
    Picture(tappable, "GrownPlant", *Icons::Named(name), ripeSize, kFullColour);
    // A tree never dries, so its child 1 is the dead look; the others show a drop asking for
    // water there and keep the dead look as child 2.
    if (type != GrowableType::Tree) {
        Picture(tappable, "WateringIcon", kWaterDrop, 0.4f, kFullColour, 0.75f).SetActive(false);
    }
    Picture(tappable, "DeadPlant", kWithered, 0.7f, kWitheredBrown).SetActive(false);

    auto& growable = tappable.AddComponent<Growable>();
    growable.WateringAnimations = {&watered};
    auto& grown = tappable.AddComponent<engine::Animator>();
    grown.Define("grow", engine::Animator::Motion::Pulse(1.2f, 0.4f));
    // Taps land on a box about the ripe plant's size, on the layer world objects are tapped on.
    tappable.layer = root.scene().layers().Define("default");
    auto& box = tappable.AddComponent<engine::BoxCollider>();
    box.center = {0, ripeSize * 0.45f, 0};
    box.size = {ripeSize * 0.8f, ripeSize * 0.9f, ripeSize * 0.6f};
    tappable.SetActive(false);
}

/// Child 2 of the root: the growing plant's bar with its time left, the ripe plant's sparkle.
void Progress(SceneObject& root, float ripeSize) {
    // The bar floats just over the young plant, which grows to 0.6 of the ripe one.
    ProgressMarker& marker = ProgressMarker::Add(root, ripeSize * 0.62f + 0.05f, 0.7f);
    marker.sparkleLift = ripeSize * 0.6f;
    SceneObject* plant = &root;
    marker.read = [plant] {
        ProgressMarker::Reading reading;
        const SceneObject* tappable = plant->child(1);
        if (tappable != nullptr && tappable->activeSelf()) {
            const auto* growable = tappable->GetComponent<Growable>();
            reading.ready = growable && growable->State == Enums::GrowableState::Ripe;
            return reading;
        }
        const GrowableManager* manager = GrowableManager::Instance;
        const GrowableObject* entry = manager ? manager->Find(*plant) : nullptr;
        if (entry != nullptr && entry->TimeToMature > 0) {
            reading.busy = true;
            reading.secondsLeft = std::max(0.0, entry->SecondsRemaining(manager->Now()));
            reading.fraction = 1.0 - reading.secondsLeft / entry->TimeToMature;
        }
        return reading;
    };
}

/// Child 3 of the root: a patch of dug earth showing the plant's cell. A crop has none: it
/// stands on the ploughed patch.
void Soil(SceneObject& root) {
    auto& soil = root.scene().CreateObject("Soil", &root).AddComponent<engine::GroundRenderer>();
    soil.SetOrder(kSoilOrder);
    // A square with its corners cut, and a low mound at the plant's foot: few triangles, as
    // a full island has a patch under every plant.
    constexpr float kHalf = 0.42f;
    constexpr float kCut = 0.3f;
    const std::vector<Vector2> patch = {{kHalf, -kCut},  {kHalf, kCut},  {kCut, kHalf},
                                        {-kCut, kHalf},  {-kHalf, kCut}, {-kHalf, -kCut},
                                        {-kCut, -kHalf}, {kCut, -kHalf}};
    GroundShapes::AddFan(soil, patch, kEarthMiddle, kEarth);
    GroundShapes::AddFan(soil, GroundShapes::Ellipse({0.22f, 0.12f}, 10), kEarthMound,
                         kEarthMiddle);
}

engine::Template PlantTemplate(GrowableName name) {
    return [name](SceneObject& root) {
        const GrowableType type = GrowableProperties::Get(name).type;
        const float ripeSize = RipeSize(type);
        engine::Animator& watered = YoungLook(root, name, ripeSize);
        TappablePlant(root, name, type, ripeSize, watered);
        Progress(root, ripeSize);
        if (type != GrowableType::Crop) {
            Soil(root);
        }
    };
}

}  // namespace

void AddPlantTemplates(SharedReferences& references) {
    for (int i = 0; i < GrowableProperties::Length; ++i) {
        references.PrefabGrowables.at(static_cast<size_t>(i)) =
            PlantTemplate(static_cast<GrowableName>(i));
    }
}
