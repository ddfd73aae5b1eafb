/*
 * Builds the game's elements on the island and measures their drawn pictures and ground meshes
 * against the cells they take. Each test first places its elements through the fixture, runs two
 * frames, then hands every element's root object to ExpectFits. That runs two checks: one projects
 * pictures through the main camera and compares them in screen pixels, the other compares ground
 * vertices in world units. Both walk the whole object tree below the root and work out the cell
 * rectangle from the same Footprint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "IslandPlay.h"
#include "core/Map.h"
#include "economy/Catalogues.h"
#include "plants/GrowableManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Camera.h"
#include "platform/GroundRenderer.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

using engine::SceneObject;
using engine::Vector3;
using Enums::GrowableName;
using Enums::MachineName;
using Enums::ToolName;
using Enums::WorkshopName;

namespace {

/// A rectangle of screen pixels, y up.
struct ScreenBox {
    // The sides start inside out, so the first point added sets all four of them. A box that got
    // no point keeps left greater than right.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;

    void Add(Vector3 screen) {
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y);
        top = std::max(top, screen.y);
    }
};

/// How far a picture may reach past the side or the front of its cells, as a share of one
/// cell's drawn width.
constexpr float kMargin = 0.03f;
/// How tall something may stand, in cells of its footprint's width: trees and buildings stand
/// taller than their cells, never wider.
constexpr float kTallest = 1.6f;

// The cells an element takes, counted from the anchor towards higher x and y. A Coord's y is the
// world's z, and cells are centred on whole numbers, so anchor (2, 1) with width 2 spans x from
// 1.5 to 3.5.
struct Footprint {
    Coord anchor;
    int width = 1;
    int depth = 1;
};

// Climbs to the topmost parent first and adds the names on the way back, so a failure names the
// object from the root down.
std::string PathOf(const SceneObject& object) {
    return object.parent() ? PathOf(*object.parent()) + "/" + object.name() : object.name();
}

// Visits the object before its children and does not look at whether they are active. A visitor
// that cares about hidden objects has to test for that itself.
void Walk(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    for (size_t i = 0; i < object.childCount(); ++i) {
        Walk(*object.child(i), visit);
    }
}

/// Where the window draws a billboard: a picture facing the camera, standing on its pivot at
/// its object's position, its size scaled by the object's world scale.
ScreenBox DrawnBox(const engine::Camera& camera, const engine::SpriteRenderer& picture) {
    const engine::Transform& t = picture.sceneObject().transform();
    const Vector3 scale = t.lossyScale();
    // The absolute value keeps the size positive for a picture mirrored by a negative scale.
    // Otherwise its two corners would swap sides around the pivot.
    const float w = picture.size().x * std::fabs(scale.x);
    const float h = picture.size().y * std::fabs(scale.y);
    const engine::Quaternion facing = camera.sceneObject().transform().rotation();
    const Vector3 right = facing.Rotate({1, 0, 0});
    const Vector3 up = facing.Rotate({0, 1, 0});
    const Vector3 foot = t.position();
    ScreenBox box;
    // Two opposite corners are enough, because the picture's edges run along the camera's own
    // right and up directions. With pivot (0.5, 0), width 1 and height 1.2, they lie 0.5 to the
    // left at the foot and 0.5 to the right at 1.2 up.
    box.Add(camera.WorldToScreenPoint(foot + right * (-picture.pivot().x * w) +
                                      up * (-picture.pivot().y * h)));
    box.Add(camera.WorldToScreenPoint(foot + right * ((1 - picture.pivot().x) * w) +
                                      up * ((1 - picture.pivot().y) * h)));
    return box;
}

/// Every picture under the element's root must lie within its footprint's drawn width (give or
/// take the margin), start no nearer than the footprint's front edge and stand no taller than
/// allowed. Every picture counts, shown or not: each is one the element can show.
void ExpectInsideFootprint(const engine::Camera& camera, SceneObject& root, Footprint f) {
    const float x0 = static_cast<float>(f.anchor.x) - 0.5f;
    const float z0 = static_cast<float>(f.anchor.y) - 0.5f;
    const float x1 = x0 + static_cast<float>(f.width);
    const float z1 = z0 + static_cast<float>(f.depth);
    ScreenBox cells;
    // All four ground corners are projected, since the view angle decides which of them ends up
    // furthest left, right or down on the screen.
    for (Vector3 corner :
         {Vector3{x0, 0, z0}, Vector3{x1, 0, z0}, Vector3{x0, 0, z1}, Vector3{x1, 0, z1}}) {
        cells.Add(camera.WorldToScreenPoint(corner));
    }
    // The footprint's drawn width divided by its cells gives one cell in pixels. A two-cell
    // footprint drawn 200 pixels wide allows 0.03 * 200 / 2 = 3 pixels.
    const float margin = kMargin * (cells.right - cells.left) / static_cast<float>(f.width);
    // The height limit is a world point above the middle of the z1 edge, projected so that it can
    // be compared with pixels. For a width of 2 it hangs 3.2 units above the ground.
    const float tallest =
        camera.WorldToScreenPoint({(x0 + x1) * 0.5f, kTallest * static_cast<float>(f.width), z1}).y;
    int pictures = 0;
    Walk(root, [&](SceneObject& object) {
        const auto* picture = object.GetComponent<engine::SpriteRenderer>();
        if (picture == nullptr || picture->sprite() == nullptr) {
            return;
        }
        ++pictures;
        const ScreenBox drawn = DrawnBox(camera, *picture);
        const std::string what = PathOf(object) + " (" + picture->sprite()->name + ")";
        // These are EXPECT checks, so one run reports every picture that breaks a limit, each with
        // its path and sprite name.
        EXPECT_GE(drawn.left, cells.left - margin) << what << " reaches past the left side";
        EXPECT_LE(drawn.right, cells.right + margin) << what << " reaches past the right side";
        EXPECT_GE(drawn.bottom, cells.bottom - margin) << what << " hangs over the front edge";
        EXPECT_LE(drawn.top, tallest) << what << " stands too tall";
    });
    // Without this count an element with no sprites at all would pass, because none of the checks
    // above would have run.
    EXPECT_GT(pictures, 0) << PathOf(root) << " shows nothing";
}

/// The ground under the element (its plinth, float, soil or ploughed patch) must lie on its
/// footprint and cover most of it, so the player sees which cells it takes.
void ExpectBaseShowsFootprint(SceneObject& root, Footprint f) {
    const float x0 = static_cast<float>(f.anchor.x) - 0.5f;
    const float z0 = static_cast<float>(f.anchor.y) - 0.5f;
    const float x1 = x0 + static_cast<float>(f.width);
    const float z1 = z0 + static_cast<float>(f.depth);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    Walk(root, [&](SceneObject& object) {
        const auto* ground = object.GetComponent<engine::GroundRenderer>();
        // Hidden ground is left out, unlike hidden pictures above: the question here is what the
        // player sees under the element now.
        if (ground == nullptr || !object.activeInHierarchy()) {
            return;
        }
        const engine::Transform& t = object.transform();
        for (const engine::GroundVertex& v : ground->vertices()) {
            // Vertices are stored relative to their object, so they are turned into world
            // positions before they are compared with cell edges.
            const Vector3 at = t.TransformPoint(v.position);
            minX = std::min(minX, at.x);
            maxX = std::max(maxX, at.x);
            minZ = std::min(minZ, at.z);
            maxZ = std::max(maxZ, at.z);
        }
    });
    const std::string what = PathOf(root);
    // With no visible ground vertex minX stays at 1e9 and maxX at -1e9, which fails here. The
    // ASSERT leaves this function only, so the caller goes on to the next element.
    ASSERT_LT(minX, maxX) << what << " has no base";
    constexpr float kSlack = 0.01f;
    EXPECT_GE(minX, x0 - kSlack) << what;
    EXPECT_LE(maxX, x1 + kSlack) << what;
    EXPECT_GE(minZ, z0 - kSlack) << what;
    EXPECT_LE(maxZ, z1 + kSlack) << what;
    // This is the area of the rectangle around all the ground, not of the mesh itself. One cell
    // needs 0.6: a base of 0.8 by 0.8 gives 0.64 and passes, one of 0.7 by 0.7 gives 0.49 and
    // fails.
    const float covered = (maxX - minX) * (maxZ - minZ);
    EXPECT_GE(covered, 0.6f * static_cast<float>(f.width * f.depth)) << what << " base too small";
}

// Adds finding and measuring elements to the play helpers inherited from IslandPlay.
class LookFootprintTest : public IslandPlay {
  protected:
    const engine::Camera& camera() { return *engine::Camera::Main(scene()); }

    /// The element standing with its root on the cell, on the land or on the water.
    SceneObject* RootAt(Coord cell) {
        Map& map = *Map::Instance;
        // Land is searched before water and the first match wins. A container that is null is
        // passed over by the loop condition.
        for (SceneObject* container : {map.LandContainer(), map.Ocean}) {
            for (size_t i = 0; container && i < container->childCount(); ++i) {
                SceneObject& root = *container->child(i);
                const Vector3 at = root.transform().position();
                // Positions are rounded to the nearest cell, so a root slightly off its centre is
                // still found. Objects named Debris are skipped, since they could be returned in
                // place of the element on the same cell.
                if (std::lround(at.x) == cell.x && std::lround(at.z) == cell.y &&
                    !root.name().starts_with("Debris")) {
                    return &root;
                }
            }
        }
        // Records a failure without stopping the test. The caller gets null and must skip its
        // measurements.
        ADD_FAILURE() << "nothing stands on " << cell.ToString();
        return nullptr;
    }

    void ExpectFits(SceneObject& root, Footprint f, const std::string& name) {
        SCOPED_TRACE(name + " on " + f.anchor.ToString());
        ExpectInsideFootprint(camera(), root, f);
        ExpectBaseShowsFootprint(root, f);
    }
    void ExpectFits(Coord anchor, int width, int depth, const std::string& name) {
        if (SceneObject* root = RootAt(anchor)) {
            ExpectFits(*root, {anchor, width, depth}, name);
        }
    }
};

// Everything is placed first and measured afterwards, so the elements are checked while standing
// next to each other. A new kind needs a row in its table with free cells of its own.
TEST_F(LookFootprintTest, EveryBuildingStandsOnItsCellsNoWiderThanThem) {
    score().SetMoney(20000);
    score().SetDiamonds(1000);
    struct Tool {
        ToolName name;
        // The tapped cell is also taken as the anchor when the element is measured, for tools and
        // machines alike.
        Coord tapped;
    };
    struct Machine {
        MachineName name;
        Coord tapped;
    };
    const Tool tools[] = {
        {ToolName::RecycleBin, {2, 1}},      {ToolName::CompostingBin, {3, 1}},
        {ToolName::VerticalGarden, {-3, 0}}, {ToolName::HydroGarden, {-2, 0}},
        {ToolName::Beehive, {2, 0}},         {ToolName::MushroomFarm, {3, 0}},
        {ToolName::AquaGarden, {-3, -1}},    {ToolName::Plough, {-2, -1}},
        {ToolName::FishingRod, {-3, -6}},    {ToolName::ShrimpCage, {-2, -6}},
    };
    const Machine machines[] = {
        {MachineName::Windmill, {1, 3}},
        {MachineName::Distiller, {2, 3}},
        {MachineName::DistillerL2, {3, 3}},
        {MachineName::Slots, {1, 2}},
        {MachineName::CleaningStation, {2, 2}},
        {MachineName::OilExtractor, {3, 2}},
        {MachineName::AnimalRescue, {2, -1}},
        {MachineName::SolarOven, {-1, 1}},
        {MachineName::SolarCooker, {0, 1}},
        {MachineName::NoElectricityFridge, {1, 1}},
        {MachineName::OceanBedCleaner, {-1, -6}},
        {MachineName::OceanCleaner, {0, -6}},
        {MachineName::OceanPlasticCleaner, {2, -6}},
        {MachineName::TidalEnegry, {3, -6}},
    };
    const std::pair<WorkshopName, Coord> workshops[] = {{WorkshopName::Bottling, {-3, 3}},
                                                        {WorkshopName::Clothing, {-1, 3}}};
    for (const Tool& tool : tools) {
        Place(tool.name, tool.tapped);
        if (tool.name == ToolName::Plough) {
            hud().UnselectTool();
        }
    }
    for (const Machine& machine : machines) {
        Place(machine.name, machine.tapped);
    }
    for (const auto& [workshop, cell] : workshops) {
        hud().SelectWorkshop(static_cast<int>(workshop), nullptr);
        TapCell(cell, 2);
    }
    // Plants in each garden, which stand inside the garden's cell.
    for (Coord garden : {Coord{-3, 0}, Coord{-2, 0}, Coord{-3, -1}}) {
        // The three cells repeat those of the vertical, hydro and aqua gardens in the tools table,
        // so moving a garden there means moving it here too.
        hud().SelectSeed(static_cast<int>(GrowableName::AloeVera), nullptr);
        TapCell(garden, 2);
    }
    hud().UnselectSeed();
    play.Do("frames 2");

    // Each kind stands on its anchor, the footprint's top-left (lowest) cell.
    const Catalogues& catalogues = settings().catalogues();
    for (const Tool& tool : tools) {
        // Sizes come from the catalogue, so the pictures are held to the same width and height as
        // the game's own data.
        const auto& entry = catalogues.tools[tool.name];
        ExpectFits(tool.tapped, entry.width, entry.height, Enums::Name(tool.name));
    }
    for (const Machine& machine : machines) {
        const auto& entry = catalogues.machines[machine.name];
        ExpectFits(machine.tapped, entry.width, entry.height, Enums::Name(machine.name));
    }
    for (const auto& [workshop, cell] : workshops) {
        const auto& entry = catalogues.workshops[workshop];
        // A workshop's anchor lies one row below the cell that was tapped: a tap on (-3, 3) is
        // measured from (-3, 2).
        ExpectFits({cell.x, cell.y - 1}, entry.width, entry.height, Enums::Name(workshop));
    }
    // Ten tools, fourteen machines and two workshops make 26. A placement that silently failed
    // changes the count, and the plants in the gardens must not add to it.
    EXPECT_EQ(play.Dump()["elements"].size(),
              std::size(tools) + std::size(machines) + std::size(workshops));
}

TEST_F(LookFootprintTest, EveryPlantAtEveryStageStaysOnItsCell) {
    // Each plant on a cell of its own; each has every stage's look in its template.
    std::vector<Coord> cells;
    // Collects the free cells among 49 candidates, so no plant is put on top of something already
    // standing there.
    for (int y = 3; y >= -3; --y) {
        for (int x = -3; x <= 3; ++x) {
            if (!Map::Instance->IsCellOccupied({x, y})) {
                cells.push_back({x, y});
            }
        }
    }
    // Must stop the test here, because the loop below indexes cells by plant number and would run
    // past the end.
    ASSERT_GE(cells.size(), static_cast<size_t>(GrowableProperties::Length));
    const engine::DateTime now = scene().services().clock().Now();
    std::vector<SceneObject*> plants;
    for (int i = 0; i < GrowableProperties::Length; ++i) {
        const Coord cell = cells[static_cast<size_t>(i)];
        // Plant i goes to cell i, and the pointer is stored at the same index. The measuring loop
        // relies on that to match plant, cell and name.
        plants.push_back(&GrowableManager::Instance->InstantiateGrowable(
            {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)},
            static_cast<GrowableName>(i), now, 0, true, Enums::GrowableState::Ripe));
    }
    play.Do("frames 2");
    for (int i = 0; i < GrowableProperties::Length; ++i) {
        const auto index = static_cast<size_t>(i);
        // Only the anchor is given, so the footprint keeps its default size of one cell by one.
        ExpectFits(*plants[index], {cells[index]}, Enums::Name(static_cast<GrowableName>(i)));
    }
}

}  // namespace
