#include "content/Island.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/ConstantWorldScale.h"
#include "content/GroundShapes.h"
#include "content/LandTiles.h"
#include "content/ShoreFoam.h"
#include "content/WaterRipples.h"
#include "core/Map.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "production/Shed.h"
#include "shell/PlayAnimationAtRandomTime.h"
#include "shell/WaterAnimator.h"

namespace {

using engine::Color32;
using engine::GroundRenderer;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using GroundShapes::AddBand;
using GroundShapes::AddFan;
using GroundShapes::AddNearSide;
using GroundShapes::Ellipse;
using GroundShapes::RoundedSquare;

// The island at land level 0, in the island's own units (one cell each), as half sizes along x
// and z. Land cells reach ±3.5 both ways (7 × 7); the shore starts a little beyond, so the
// corners of the outermost land cells stay clear of it while every cell with a corner past it
// counts as shore. The island grows by 12 % a level; with the shore at 3.9 east and west and
// at 4.22 north and south, a new pair of rows turns to land at every odd level and a new pair
// of columns at every even one, so each land bought gives ground to plant on. The land of every
// level holds all the land it held when the shore began at 3.7 all round, and the sand ends
// where it always did, so a save's elements keep their ground.
constexpr Vector2 kShoreInner{3.9f, 4.22f};
constexpr float kShoreOuter = 5.0f;
constexpr float kSandCorner = 1.2f;  ///< the sand's rounded corners
constexpr float kOceanSize = 240;

constexpr Color32 kSandDry{244, 226, 178, 255};
constexpr Color32 kSandWet{226, 202, 150, 255};
constexpr Color32 kSandSide{214, 186, 132, 255};
constexpr Color32 kSandSideFoot{190, 170, 128, 255};
constexpr Color32 kFoam{250, 253, 250, 210};
constexpr Color32 kShallow{118, 214, 214, 255};
constexpr Color32 kLagoon{72, 178, 206, 255};
constexpr Color32 kSea{46, 132, 184, 255};
constexpr Color32 kDeep{30, 92, 146, 255};
constexpr Color32 kPaving{214, 208, 194, 255};
constexpr Color32 kPavingEdge{186, 178, 162, 255};
constexpr Color32 kShadow{40, 50, 30, 90};

// The layers are drawn in this order, each over the one before.
enum GroundOrder {
    kWaterOrder = 0,
    kFoamOrder = 1,
    kSandOrder = 2,
    kLandOrder = 3,
    kPadOrder = 4,
    kShadowOrder = 5,
};

const engine::Sprite kShedSprite{"Shed"};
const engine::Sprite kTankSprite{"WaterTank"};
const engine::Sprite kPalmSprite{"PalmTree"};

/// A ring of the island's shape `offset` units out from the sand's edge.
std::vector<Vector2> Ring(float offset) {
    return RoundedSquare(kShoreOuter + offset, kSandCorner + offset);
}

void BuildWater(engine::Scene& scene, SceneObject& island) {
    SceneObject& water = scene.CreateObject("Water", &island);
    water.layer = scene.layers().NameToLayer("ocean");
    water.AddComponent<engine::PlaneCollider>().size = {kOceanSize, kOceanSize};
    auto& sea = water.AddComponent<GroundRenderer>();
    sea.SetOrder(kWaterOrder);
    // Shallow and bright at the beach, deepening outward; the last band reaches past anything
    // the camera can see.
    AddBand(sea, Ring(-0.4f), Ring(0.8f), kShallow, kShallow);
    AddBand(sea, Ring(0.8f), Ring(2.5f), kShallow, kLagoon);
    AddBand(sea, Ring(2.5f), Ring(7), kLagoon, kSea);
    AddBand(sea, Ring(7), Ring(20), kSea, kDeep);
    AddBand(sea, Ring(20), Ring(kOceanSize * 0.5f), kDeep, kDeep);

    // Ripples drift across the water, toward the beach on the camera's side.
    auto& ripples = scene.CreateObject("Ripples", &water).AddComponent<GroundRenderer>();
    ripples.SetOrder(kWaterOrder);
    ripples.SetTextureTile(WaterRipples::kTile);
    WaterRipples::Add(ripples, 20, -16, 30, kShoreOuter);
    auto& scroll = water.AddComponent<WaterAnimator>();
    scroll.WaterMat = &ripples.material;

    SceneObject& foamObject = scene.CreateObject("Foam", &water);
    auto& foam = foamObject.AddComponent<GroundRenderer>();
    foam.SetOrder(kFoamOrder);
    Color32 clear = kFoam;
    clear.a = 0;
    AddBand(foam, Ring(0), Ring(0.22f), kFoam, clear);
    foamObject.AddComponent<ShoreFoam>();
}

void BuildFloor(engine::Scene& scene, SceneObject& island) {
    SceneObject& floor = scene.CreateObject("Floor", &island);
    floor.layer = scene.layers().NameToLayer("floor");
    floor.AddComponent<engine::PlaneCollider>().size = {2 * kShoreOuter, 2 * kShoreOuter};
    auto& sand = floor.AddComponent<GroundRenderer>();
    sand.SetOrder(kSandOrder);
    const std::vector<Vector2> dry = Ring(-0.45f);
    AddFan(sand, dry, kSandDry, kSandDry);
    AddBand(sand, dry, Ring(0), kSandDry, kSandWet);
    AddNearSide(sand, Ring(0), 0.22f, kSandSide, kSandSideFoot);
}

void BuildShore(engine::Scene& scene, SceneObject& island) {
    SceneObject& shore = scene.CreateObject("Shore", &island);
    const int layer = scene.layers().NameToLayer("shore");
    const Vector2 middle{(kShoreInner.x + kShoreOuter) * 0.5f,
                         (kShoreInner.y + kShoreOuter) * 0.5f};
    const Vector2 width{kShoreOuter - kShoreInner.x, kShoreOuter - kShoreInner.y};
    struct Side {
        const char* name;
        Vector3 center;
        Vector3 size;
    };
    // Two long sides cover the corners; the short ones fit between them.
    const Side sides[] = {
        {"North", {0, 0, middle.y}, {2 * kShoreOuter, 0.2f, width.y}},
        {"South", {0, 0, -middle.y}, {2 * kShoreOuter, 0.2f, width.y}},
        {"East", {middle.x, 0, 0}, {width.x, 0.2f, 2 * kShoreInner.y}},
        {"West", {-middle.x, 0, 0}, {width.x, 0.2f, 2 * kShoreInner.y}},
    };
    for (const Side& side : sides) {
        SceneObject& part = scene.CreateObject(side.name, &shore);
        part.layer = layer;
        auto& box = part.AddComponent<engine::BoxCollider>();
        box.center = side.center;
        box.size = side.size;
    }
}

/// A soft shadow on the ground under a standing picture, darkest in the middle.
void AddShadow(engine::Scene& scene, SceneObject& parent, Vector2 radius) {
    auto& shadow = scene.CreateObject("Shadow", &parent).AddComponent<GroundRenderer>();
    shadow.SetOrder(kShadowOrder);
    Color32 rim = kShadow;
    rim.a = 0;
    AddFan(shadow, Ellipse(radius, 24), kShadow, rim);
}

void AddBillboard(SceneObject& object, const engine::Sprite& sprite, Vector2 size) {
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(&sprite);
    picture.SetSize(size);
    // A tap on the picture lands on a box of about its size.
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.center = {0, size.y * 0.45f, 0};
    box.size = {size.x * 0.8f, size.y * 0.9f, size.x * 0.6f};
}

void BuildWaterTank(engine::Scene& scene) {
    SceneObject& tank = scene.CreateObject("WaterTank");
    auto& pad = tank.AddComponent<GroundRenderer>();
    pad.SetOrder(kPadOrder);
    for (const Coord& cell : Map::WaterTankCells) {
        const float x = static_cast<float>(cell.x);
        const float z = static_cast<float>(cell.y);
        pad.AddQuad({x - 0.5f, z - 0.5f}, {x + 0.5f, z + 0.5f}, kPavingEdge);
        pad.AddQuad({x - 0.46f, z - 0.46f}, {x + 0.46f, z + 0.46f}, kPaving);
    }
    // The tank stands in the middle of its five cells.
    SceneObject& body = scene.CreateObject("Tank", &tank);
    body.transform().SetLocalPosition({-0.2f, 0, -0.55f});
    AddShadow(scene, body, {0.8f, 0.45f});
    AddBillboard(body, kTankSprite, {1.4f, 1.4f});
}

void BuildShed(engine::Scene& scene, SceneObject& island) {
    SceneObject& shed = scene.CreateObject("Shed", &island);
    shed.transform().SetLocalPosition({(kShoreInner.x + kShoreOuter) * 0.5f, 0, 0.8f});
    shed.AddComponent<ConstantWorldScale>();
    AddShadow(scene, shed, {0.9f, 0.45f});
    AddBillboard(shed, kShedSprite, {1.9f, 1.9f});
    shed.AddComponent<Shed>();
}

/// A palm in the far corner of the beach, for the look of it: nothing taps it.
void BuildPalm(engine::Scene& scene, SceneObject& island) {
    SceneObject& palm = scene.CreateObject("Palm", &island);
    const float corner = kShoreInner.x + 0.55f;
    palm.transform().SetLocalPosition({corner, 0, corner});
    palm.AddComponent<ConstantWorldScale>();
    AddShadow(scene, palm, {0.7f, 0.35f});
    auto& picture = palm.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(&kPalmSprite);
    picture.SetSize({1.8f, 1.8f});
    // Now and then the palm sways in the wind.
    auto& sway = palm.AddComponent<engine::Animator>();
    sway.Define("sway", engine::Animator::Motion::Pulse(1.05f, 0.8f));
    sway.pace = engine::Redraw::Ambient;
    auto& now = palm.AddComponent<PlayAnimationAtRandomTime>();
    now.TargetAnimation = &sway;
    now.Trigger = "sway";
    now.MinimumTime = 4;
    now.MaximumTime = 9;
}

SceneObject& BuildCameraRig(engine::Scene& scene) {
    // The rig is turned so that its children's local x and y run along the ground (world x and
    // z): the pointer handler pans the target within that plane.
    SceneObject& rig = scene.CreateObject("CameraRig");
    rig.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    SceneObject& target = scene.CreateObject("Target", &rig);
    SceneObject& eye = scene.CreateObject("Main Camera", &target);
    constexpr float kPitch = 52;
    constexpr float kDistance = 26;
    const Vector3 lookAt{0, 0, 0.2f};
    const float pitch = kPitch * std::numbers::pi_v<float> / 180;
    eye.transform().SetPosition(
        lookAt + Vector3{0, std::sin(pitch) * kDistance, -std::cos(pitch) * kDistance});
    eye.transform().SetRotation(engine::Quaternion::Euler(kPitch, 0, 0));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 46;
    return target;
}

}  // namespace

IslandParts BuildIsland(engine::Scene& scene) {
    IslandParts parts;
    SceneObject& island = scene.CreateObject("Island");
    parts.island = &island;
    BuildWater(scene, island);
    BuildFloor(scene, island);
    BuildShore(scene, island);
    parts.landElements = &scene.CreateObject("Expandables", &island);
    parts.oceanElements = &scene.CreateObject("Ocean", &island);
    BuildShed(scene, island);
    BuildPalm(scene, island);

    SceneObject& land = scene.CreateObject("Land");
    land.AddComponent<GroundRenderer>().SetOrder(kLandOrder);
    auto& tiles = land.AddComponent<LandTiles>();
    tiles.island = &island;
    tiles.floorHalfExtent = kShoreOuter;
    auto& rising = scene.CreateObject("NewLand", &land).AddComponent<GroundRenderer>();
    rising.SetOrder(kLandOrder);
    tiles.rising = &rising;

    BuildWaterTank(scene);
    parts.cameraTarget = &BuildCameraRig(scene);
    return parts;
}
