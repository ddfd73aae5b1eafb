#include "content/Island.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/ConstantWorldScale.h"
#include "content/LandTiles.h"
#include "core/Map.h"
#include "platform/Camera.h"
#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace {

using engine::Color32;
using engine::GroundRenderer;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The island at land level 0, in the island's own units (one cell each). Land cells reach
// ±3.5; the shore colliders start a little beyond, so the corners of the outermost land cells
// stay clear of them while every cell with a corner past 3.7 counts as shore.
constexpr float kShoreInner = 3.7f;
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

// The layers are drawn in this order, each over the one before.
enum GroundOrder { kWaterOrder = 0, kFoamOrder = 1, kSandOrder = 2, kLandOrder = 3, kPadOrder = 4 };

const engine::Sprite kShedSprite{"Shed"};
const engine::Sprite kTankSprite{"WaterTank"};

constexpr int kCornerSteps = 8;

/// The outline of a square of half width `half` with corners rounded by `radius`, going round
/// counter-clockwise from the east side; the same number of points for every size, so two
/// outlines can be joined into a band.
std::vector<Vector2> RoundedSquare(float half, float radius) {
    radius = std::max(0.0f, std::min(radius, half));
    std::vector<Vector2> points;
    const float inner = half - radius;
    const float cx[4] = {inner, -inner, -inner, inner};
    const float cz[4] = {inner, inner, -inner, -inner};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= kCornerSteps; ++s) {
            float angle = (static_cast<float>(corner) + static_cast<float>(s) / kCornerSteps) *
                          std::numbers::pi_v<float> * 0.5f;
            points.push_back({cx[corner] + radius * std::cos(angle),
                              cz[corner] + radius * std::sin(angle)});
        }
    }
    return points;
}

/// The band between two outlines of the same shape, shaded from `inner` to `outer`.
void AddBand(GroundRenderer& ground, const std::vector<Vector2>& from,
             const std::vector<Vector2>& to, Color32 inner, Color32 outer) {
    const size_t n = from.size();
    const uint32_t first = static_cast<uint32_t>(ground.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        ground.AddVertex({from[i].x, 0, from[i].y}, inner);
        ground.AddVertex({to[i].x, 0, to[i].y}, outer);
    }
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t a = first + 2 * i;
        uint32_t b = first + 2 * ((i + 1) % n);
        ground.AddTriangle(a, a + 1, b + 1);
        ground.AddTriangle(a, b + 1, b);
    }
}

/// A low wall under the edges of `outline` that face the camera (which looks from the south),
/// so the layer reads as standing a little above the one below it.
void AddNearSide(GroundRenderer& ground, const std::vector<Vector2>& outline, float depth,
                 Color32 top, Color32 foot) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % n];
        // The outline runs counter-clockwise, so (dz, -dx) points outward.
        if (b.x - a.x >= 0) {
            continue;
        }
        uint32_t first = ground.AddVertex({a.x, 0, a.y}, top);
        ground.AddVertex({b.x, 0, b.y}, top);
        ground.AddVertex({b.x, -depth, b.y}, foot);
        ground.AddVertex({a.x, -depth, a.y}, foot);
        ground.AddTriangle(first, first + 1, first + 2);
        ground.AddTriangle(first, first + 2, first + 3);
    }
}

/// A ring of the island's shape `offset` units out from the sand's edge.
std::vector<Vector2> Ring(float offset) {
    return RoundedSquare(kShoreOuter + offset, kSandCorner + offset);
}

void BuildWater(engine::Scene& scene, SceneObject& island) {
    SceneObject& water = scene.CreateObject("Water", &island);
    water.layer = scene.layers().NameToLayer("ocean");
    water.AddComponent<engine::PlaneCollider>().size = {kOceanSize, kOceanSize};
    auto& sea = water.AddComponent<GroundRenderer>();
    sea.order = kWaterOrder;
    // Shallow and bright at the beach, deepening outward; the last band reaches past anything
    // the camera can see.
    AddBand(sea, Ring(-0.4f), Ring(0.8f), kShallow, kShallow);
    AddBand(sea, Ring(0.8f), Ring(2.5f), kShallow, kLagoon);
    AddBand(sea, Ring(2.5f), Ring(7), kLagoon, kSea);
    AddBand(sea, Ring(7), Ring(20), kSea, kDeep);
    AddBand(sea, Ring(20), Ring(kOceanSize * 0.5f), kDeep, kDeep);

    auto& foam = scene.CreateObject("Foam", &water).AddComponent<GroundRenderer>();
    foam.order = kFoamOrder;
    Color32 clear = kFoam;
    clear.a = 0;
    AddBand(foam, Ring(0), Ring(0.22f), kFoam, clear);
}

void BuildFloor(engine::Scene& scene, SceneObject& island) {
    SceneObject& floor = scene.CreateObject("Floor", &island);
    floor.layer = scene.layers().NameToLayer("floor");
    floor.AddComponent<engine::PlaneCollider>().size = {2 * kShoreOuter, 2 * kShoreOuter};
    auto& sand = floor.AddComponent<GroundRenderer>();
    sand.order = kSandOrder;
    const std::vector<Vector2> dry = Ring(-0.45f);
    const uint32_t centre = sand.AddVertex({0, 0, 0}, kSandDry);
    const uint32_t first = static_cast<uint32_t>(sand.vertices.size());
    for (const Vector2& p : dry) {
        sand.AddVertex({p.x, 0, p.y}, kSandDry);
    }
    const uint32_t n = static_cast<uint32_t>(dry.size());
    for (uint32_t i = 0; i < n; ++i) {
        sand.AddTriangle(centre, first + i, first + (i + 1) % n);
    }
    AddBand(sand, dry, Ring(0), kSandDry, kSandWet);
    AddNearSide(sand, Ring(0), 0.22f, kSandSide, kSandSideFoot);
}

void BuildShore(engine::Scene& scene, SceneObject& island) {
    SceneObject& shore = scene.CreateObject("Shore", &island);
    const int layer = scene.layers().NameToLayer("shore");
    const float middle = (kShoreInner + kShoreOuter) * 0.5f;
    const float width = kShoreOuter - kShoreInner;
    struct Side {
        const char* name;
        Vector3 center;
        Vector3 size;
    };
    // Two long sides cover the corners; the short ones fit between them.
    const Side sides[] = {
        {"North", {0, 0, middle}, {2 * kShoreOuter, 0.2f, width}},
        {"South", {0, 0, -middle}, {2 * kShoreOuter, 0.2f, width}},
        {"East", {middle, 0, 0}, {width, 0.2f, 2 * kShoreInner}},
        {"West", {-middle, 0, 0}, {width, 0.2f, 2 * kShoreInner}},
    };
    for (const Side& side : sides) {
        SceneObject& part = scene.CreateObject(side.name, &shore);
        part.layer = layer;
        auto& box = part.AddComponent<engine::BoxCollider>();
        box.center = side.center;
        box.size = side.size;
    }
}

void AddBillboard(SceneObject& object, const engine::Sprite& sprite, Vector2 size) {
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.sprite = &sprite;
    picture.size = size;
    // A tap on the picture lands on a box of about its size.
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.center = {0, size.y * 0.45f, 0};
    box.size = {size.x * 0.8f, size.y * 0.9f, size.x * 0.6f};
}

void BuildWaterTank(engine::Scene& scene) {
    SceneObject& tank = scene.CreateObject("WaterTank");
    auto& pad = tank.AddComponent<GroundRenderer>();
    pad.order = kPadOrder;
    for (const Coord& cell : Map::WaterTankCells) {
        const float x = static_cast<float>(cell.x);
        const float z = static_cast<float>(cell.y);
        pad.AddQuad({x - 0.5f, z - 0.5f}, {x + 0.5f, z + 0.5f}, kPavingEdge);
        pad.AddQuad({x - 0.46f, z - 0.46f}, {x + 0.46f, z + 0.46f}, kPaving);
    }
    // The tank stands in the middle of its five cells.
    SceneObject& body = scene.CreateObject("Tank", &tank);
    body.transform().localPosition = {-0.2f, 0, -0.35f};
    AddBillboard(body, kTankSprite, {1.9f, 1.9f});
}

void BuildShed(engine::Scene& scene, SceneObject& island) {
    SceneObject& shed = scene.CreateObject("Shed", &island);
    shed.transform().localPosition = {-(kShoreInner + kShoreOuter) * 0.5f, 0, 1.6f};
    shed.AddComponent<ConstantWorldScale>();
    AddBillboard(shed, kShedSprite, {1.9f, 1.9f});
}

SceneObject& BuildCameraRig(engine::Scene& scene) {
    // The rig is turned so that its children's local x and y run along the ground (world x and
    // z): the pointer handler pans the target within that plane.
    SceneObject& rig = scene.CreateObject("CameraRig");
    rig.transform().localRotation = engine::Quaternion::Euler(90, 0, 0);
    SceneObject& target = scene.CreateObject("Target", &rig);
    SceneObject& eye = scene.CreateObject("Main Camera", &target);
    constexpr float kPitch = 52;
    constexpr float kDistance = 25;
    const Vector3 lookAt{0, 0, -0.6f};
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

    SceneObject& land = scene.CreateObject("Land");
    land.AddComponent<GroundRenderer>().order = kLandOrder;
    land.AddComponent<LandTiles>().island = &island;

    BuildWaterTank(scene);
    parts.cameraTarget = &BuildCameraRig(scene);
    return parts;
}
