#include "content/ToolTemplatesGarden.h"

#include "building/Icons.h"
#include "content/BuildingLook.h"
#include "core/SharedReferences.h"
#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel3D.h"
#include "tools/AquaGarden.h"
#include "tools/CompostingBin.h"
#include "tools/Hydrogarden.h"
#include "tools/Plough.h"
#include "tools/VerticalGarden.h"

namespace {

using BuildingLook::Picture;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using Enums::ToolName;

const engine::Sprite kCompost{"Compost"};
const engine::Sprite kWater{"Water"};
const engine::Sprite kTime{"Time"};

/// Fresh furrows are pale; compost darkens them.
constexpr Color32 kBareSoil{226, 196, 150, 255};
constexpr Color32 kRichSoil{128, 92, 60, 255};
/// Above the grass tiles and building plates, below the shadows of what stands on it.
constexpr int kSoilOrder = 4;

/// The object that takes the building's taps: a box on the layer world objects are tapped on.
SceneObject& Tappable(SceneObject& root, const char* name, Vector3 size) {
    SceneObject& object = root.scene().CreateObject(name, &root);
    object.layer = root.scene().layers().Define("default");
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.center = {0, size.y * 0.5f, 0};
    box.size = size;
    return object;
}

/// Tilled soil lying on the cell: a bed with a darker rim and furrows across it.
SceneObject& Soil(SceneObject& parent, const char* name, Color32 soil) {
    SceneObject& look = parent.scene().CreateObject(name, &parent);
    auto& bed = look.AddComponent<engine::GroundRenderer>();
    bed.SetOrder(kSoilOrder);
    const auto shade = [](Color32 c, int percent) {
        return Color32{static_cast<uint8_t>(c.r * percent / 100),
                       static_cast<uint8_t>(c.g * percent / 100),
                       static_cast<uint8_t>(c.b * percent / 100), c.a};
    };
    constexpr float kHalf = 0.46f;
    bed.AddQuad({-kHalf, -kHalf}, {kHalf, kHalf}, shade(soil, 80));
    bed.AddQuad({-kHalf + 0.04f, -kHalf + 0.04f}, {kHalf - 0.04f, kHalf - 0.04f}, soil, 0.001f);
    constexpr int kFurrows = 4;
    for (int i = 0; i < kFurrows; ++i) {
        const float z = -kHalf + 0.13f + static_cast<float>(i) * 0.22f;
        bed.AddQuad({-kHalf + 0.08f, z}, {kHalf - 0.08f, z + 0.06f}, shade(soil, 70), 0.002f);
    }
    return look;
}

/// Child 0 the patch's looks (the fertilized one shown, as a crop's ground shows it), child 1
/// the patch's behaviour: a crop keeps a copy of this with child 1 switched off.
void PloughTemplate(SceneObject& root) {
    SceneObject& ground = root.scene().CreateObject("Ground", &root);
    SceneObject& fertilized = Soil(ground, "FertilizedObject", kRichSoil);
    SceneObject& unfertilized = Soil(ground, "UnfertilizedObject", kBareSoil);
    unfertilized.SetActive(false);
    SceneObject& icon = Picture(ground, "FertilizeIcon", &kCompost, 0.4f, {0, 0.7f, 0});
    icon.SetActive(false);
    auto& patch = Tappable(root, "Patch", {0.9f, 0.4f, 0.9f}).AddComponent<Plough>();
    patch.FertilizedObject = &fertilized;
    patch.UnfertilizedObject = &unfertilized;
    patch.FertilizeIcon = &icon;
}

constexpr BuildingLook::Footprint kOneCell{};

/// The tappable body stands on the plinth, so what it carries stands there too.
SceneObject& OnPlinth(SceneObject& body) {
    body.transform().SetLocalPosition(BuildingLook::OnTop(kOneCell));
    return body;
}

void CompostingBinTemplate(SceneObject& root) {
    BuildingLook::Standing(root, "Look", Icons::Named(ToolName::CompostingBin), 0.8f, kOneCell,
                           {150, 112, 76, 255});
    SceneObject& binObject = OnPlinth(Tappable(root, "Bin", {0.7f, 0.8f, 0.55f}));
    SceneObject& counter = root.scene().CreateObject("TextObject", &binObject);
    counter.transform().SetLocalPosition({0, 0.95f, 0});
    auto& text = counter.AddComponent<engine::TextLabel3D>();
    text.SetText("0");
    text.SetBackground({60, 45, 30, 170});
    SceneObject& progress = Picture(binObject, "ProgressObject", &kTime, 0.32f, {-0.28f, 0.9f, 0});
    SceneObject& bar = Picture(progress, "ProgressBar", &kCompost, 0.3f, {0.45f, 0.02f, 0});
    bar.transform().SetLocalScale({0, 1, 1});
    progress.SetActive(false);
    auto& bin = binObject.AddComponent<CompostingBin>();
    bin.Text = &text;
    bin.TextObject = &counter;
    bin.ProgressObject = &progress;
    bin.ProgressBar = &bar;
}

/// An anchor for hosted plants under the tool's behaviour object.
SceneObject& Anchor(SceneObject& parent, const char* name, Vector3 at) {
    SceneObject& anchor = parent.scene().CreateObject(name, &parent);
    anchor.transform().SetLocalPosition(at);
    return anchor;
}

/// The gardens' pictures, as wide as a cell allows.
constexpr float kGardenSize = 0.86f;

void VerticalGardenTemplate(SceneObject& root) {
    BuildingLook::Standing(root, "Look", Icons::Named(ToolName::VerticalGarden), kGardenSize,
                           kOneCell, {168, 130, 92, 255});
    SceneObject& body = OnPlinth(Tappable(root, "Garden", {0.7f, 0.95f, 0.45f}));
    // The plants' places were set for a wall 1.2 cells across: the anchor scales them down to
    // this one.
    SceneObject& plants = Anchor(body, "PlantsParent", {0, 0.04f, -0.05f});
    plants.transform().SetLocalScale(Vector3::One() * (kGardenSize / 1.2f));
    SceneObject& can = Picture(body, "WateringCan", &kWater, 0.34f, {0.26f, 0.88f, 0});
    can.SetActive(false);
    auto& garden = body.AddComponent<VerticalGarden>();
    garden.PlantsParents = {&plants};
    garden.WateringCan = &can;
}

void HydrogardenTemplate(SceneObject& root) {
    BuildingLook::Standing(root, "Look", Icons::Named(ToolName::HydroGarden), kGardenSize, kOneCell,
                           {150, 200, 214, 255});
    SceneObject& body = OnPlinth(Tappable(root, "Garden", {0.8f, 0.86f, 0.55f}));
    SceneObject& left = Anchor(body, "PlantsParentLeft", {-0.19f, 0.3f, -0.05f});
    SceneObject& right = Anchor(body, "PlantsParentRight", {0.19f, 0.3f, -0.05f});
    for (SceneObject* anchor : {&left, &right}) {
        anchor->transform().SetLocalScale({0.52f, 0.52f, 0.52f});
    }
    body.AddComponent<Hydrogarden>().PlantsParents = {&left, &right};
}

void AquaGardenTemplate(SceneObject& root) {
    BuildingLook::Standing(root, "Look", Icons::Named(ToolName::AquaGarden), kGardenSize, kOneCell,
                           {120, 180, 210, 255});
    SceneObject& body = OnPlinth(Tappable(root, "Garden", {0.8f, 0.95f, 0.55f}));
    SceneObject& plants = Anchor(body, "PlantsParent", {0, 0.43f, -0.05f});
    plants.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    body.AddComponent<AquaGarden>().PlantsParents = {&plants};
}

}  // namespace

void AddGardenToolTemplates(SharedReferences& references) {
    auto set = [&references](ToolName name, engine::Template prefab) {
        references.PrefabTools.at(static_cast<size_t>(name)) = std::move(prefab);
    };
    set(ToolName::Plough, PloughTemplate);
    set(ToolName::CompostingBin, CompostingBinTemplate);
    set(ToolName::VerticalGarden, VerticalGardenTemplate);
    set(ToolName::HydroGarden, HydrogardenTemplate);
    set(ToolName::AquaGarden, AquaGardenTemplate);
}
