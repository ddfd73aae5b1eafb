#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "content/LandTiles.h"
#include "content/MainScene.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GroundRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "platform/sdl/CanvasViewport.h"

using engine::Vector2;
using engine::Vector3;

namespace {

/// The game scene after its first frame, on a save at the given land level.
struct IslandWorld {
    explicit IslandWorld(int landLevel) {
        world.store->SetInt(std::string(Constants::KEY_CURRENT_LAND_LEVEL), landLevel);
        scene = world.NewScene();
        BuildMainScene(*scene);
        scene->RunFrame(1.0f / 60);
    }
    const Map& map() const { return *Map::Instance; }
    const LandTiles& tiles() const { return *scene->FindObjectOfType<LandTiles>(); }
    const engine::Camera& camera() const { return *engine::Camera::Main(*scene); }

    /// The pointer ray a finger on the drawn cell sends, on a window of `output` pixels: from
    /// the pixel where the renderer draws the cell centre, back through the canvas to the camera.
    engine::Ray TapRay(Coord cell, Vector2 output) const {
        const Vector3 screen = camera().WorldToScreenPoint(
            {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
        const Vector2 pixel =
            engine::CanvasViewport::ForOutput(output).ScreenToPixel(screen, scene->screenSize);
        engine::Canvas canvas;
        canvas.windowSize = output;
        const Vector2 tapped =
            engine::Canvas::CanvasToScreen(canvas.WindowToCanvas(pixel), scene->screenSize);
        return camera().ScreenPointToRay(tapped);
    }

    TestWorld world;
    std::unique_ptr<engine::Scene> scene;
};

enum class Ground { Land, Shore, Ocean };

const char* Name(Ground g) {
    return g == Ground::Land ? "land" : g == Ground::Shore ? "shore" : "ocean";
}

TEST(IslandTest, CellsAreLandShoreOrOceanAsTheLandLevelSays) {
    struct Case {
        int landLevel;
        Coord cell;
        Ground expected;
    };
    // Level 0: 7 x 7 land around the centre, shore around it, the ocean beyond (the cells
    // centred on the floor's very edge, five out, are left out: a ray may meet either side). The
    // island grows by 12 % a level, so at level 2 the first shore ring has become land.
    const Case cases[] = {
        {0, {3, 3}, Ground::Land},   {0, {-3, 2}, Ground::Land},   {0, {2, -3}, Ground::Land},
        {0, {4, 0}, Ground::Shore},  {0, {-4, -4}, Ground::Shore}, {0, {0, 4}, Ground::Shore},
        {0, {-4, 1}, Ground::Shore}, {0, {0, -7}, Ground::Ocean},  {0, {7, 2}, Ground::Ocean},
        {2, {4, 0}, Ground::Land},   {2, {-4, -4}, Ground::Land},  {2, {5, 0}, Ground::Shore},
        {2, {0, -8}, Ground::Ocean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.landLevel) + ", cell " + c.cell.ToString() +
                     " should be " + Name(c.expected));
        IslandWorld island(c.landLevel);
        const engine::Ray tap = island.TapRay(c.cell, {540, 960});
        Coord shoreCenter;
        Coord oceanCenter;
        const bool shore = island.map().IsShore(tap, shoreCenter);
        const bool ocean = island.map().IsOcean(tap, oceanCenter);
        // The map's land test looks only at the shore: the ocean is told apart by the floor.
        if (c.expected != Ground::Ocean) {
            EXPECT_EQ(island.map().IsLandAvailable(c.cell), c.expected == Ground::Land);
        }
        EXPECT_EQ(shore, c.expected == Ground::Shore);
        EXPECT_EQ(ocean, c.expected == Ground::Ocean);
        // A tap on land or shore finds the floor cell that is drawn under the finger.
        if (c.expected != Ground::Ocean) {
            EXPECT_EQ(shoreCenter, c.cell);
        }
        EXPECT_EQ(oceanCenter, c.cell);
    }
}

TEST(IslandTest, EveryLandLevelAddsGroundToPlantOn) {
    // Columns (x) and rows (z) of land per level: new rows at odd levels, new columns at even.
    const int columns[] = {7, 7, 9, 9, 11, 11, 13, 13, 15, 15};
    const int rows[] = {7, 9, 9, 11, 11, 13, 13, 15, 15, 17};
    std::vector<Coord> before;
    for (int level = 0; level <= 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        IslandWorld island(level);
        const std::vector<Coord>& cells = island.tiles().LandCells();
        EXPECT_EQ(island.tiles().LandMax().x - island.tiles().LandMin().x, columns[level]);
        EXPECT_EQ(island.tiles().LandMax().y - island.tiles().LandMin().y, rows[level]);
        EXPECT_EQ(cells.size(), static_cast<size_t>(columns[level] * rows[level]));
        for (const Coord& cell : before) {
            EXPECT_NE(std::find(cells.begin(), cells.end(), cell), cells.end())
                << cell.ToString() << " was land a level before";
        }
        // What is drawn as land takes a seed: a tap there finds that cell clear of the shore.
        for (const Coord& cell : cells) {
            if (std::find(before.begin(), before.end(), cell) != before.end()) {
                continue;
            }
            Coord center;
            const bool shore = island.map().IsShore(island.TapRay(cell, {540, 960}), center);
            EXPECT_FALSE(shore) << cell.ToString();
            EXPECT_EQ(center, cell);
        }
        before = cells;
    }
}

TEST(IslandTest, BoughtLandRisesIntoPlace) {
    IslandWorld island(0);
    EXPECT_TRUE(island.tiles().NewCells().empty());  // a start shows the island as it is
    ScoreManager::Instance->SetExperience(5);
    ScoreManager::Instance->SetCo2(1);
    ASSERT_TRUE(SettingsManager::Instance->ExpandLand());
    island.scene->RunFrame(1.0f / 60);
    // The two new rows: z = 4 and z = -4 across the seven columns.
    const std::vector<Coord>& gained = island.tiles().NewCells();
    EXPECT_EQ(gained.size(), 14u);
    EXPECT_TRUE(
        std::all_of(gained.begin(), gained.end(), [](Coord c) { return c.y == 4 || c.y == -4; }));
    const engine::SceneObject* rising = island.scene->Find("Land/NewLand");
    ASSERT_NE(rising, nullptr);
    const auto& ground = *rising->GetComponent<engine::GroundRenderer>();
    ASSERT_FALSE(ground.vertices().empty());
    // It waits under the level-up the experience brought, then rises once that has gone.
    ASSERT_FALSE(HUDManager::Instance->IsWorldState());
    for (int frame = 0; frame < 60; ++frame) {
        island.scene->RunFrame(1.0f / 60);
    }
    EXPECT_LT(rising->transform().localPosition().y, -0.25f);
    EXPECT_EQ(ground.vertices().front().color.a, 0);
    HUDManager::Instance->HideLevelUp();
    for (int frame = 0; frame < 12; ++frame) {
        island.scene->RunFrame(1.0f / 60);
    }
    EXPECT_GT(ground.vertices().front().color.a, 60);
    EXPECT_LT(ground.vertices().front().color.a, 255);
    for (int frame = 0; frame < 36; ++frame) {
        island.scene->RunFrame(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(island.tiles().RiseProgress(), 1.0f);
    EXPECT_FLOAT_EQ(rising->transform().localPosition().y, 0.0f);
    EXPECT_EQ(ground.vertices().front().color.a, 255);
}

TEST(IslandTest, TheCameraShowsEveryLandCellClearOfTheHud) {
    // A phone held upright, the window's default shape, a landscape window and a wide one.
    const Vector2 windows[] = {{1080, 1920}, {540, 960}, {1280, 720}, {2560, 1080}};
    const char* hudParts[] = {
        "SeedsButton",  "ToolsButton",    "MachinesButton", "WorkshopsButton", "LendMenuButton",
        "MarketButton", "TopTrumpButton", "TaskButton",     "ShedButton",      "ExperienceCounter",
        "Co2Counter",   "WaterCounter",   "MoneyCounter",   "DiamondCounter",  "LevelBadge"};
    for (int level = 0; level <= 9; ++level) {
        for (const Vector2 window : windows) {
            SCOPED_TRACE("level " + std::to_string(level) + ", window " + std::to_string(window.x) +
                         " x " + std::to_string(window.y));
            IslandWorld island(level);
            engine::Canvas::SetWindowSize(*island.scene, window);
            island.scene->RunFrame(1.0f / 60);
            const engine::SceneObject* hud = island.scene->Find("HUD");
            ASSERT_NE(hud, nullptr);
            std::vector<engine::Rect> covered;
            for (const char* name : hudParts) {
                const engine::SceneObject* part = hud->FindChild(name);
                ASSERT_NE(part, nullptr) << name;
                covered.push_back(part->GetComponent<engine::RectTransform>()->WorldRect());
            }
            const engine::Rect screen = hud->GetComponent<engine::RectTransform>()->WorldRect();
            float narrowest = 1e9f;
            for (const Coord& cell : island.tiles().LandCells()) {
                // The cell's four corners, in canvas units as the renderer lays the world under the
                // HUD.
                std::vector<Vector2> corners;
                for (float dx : {-0.5f, 0.5f}) {
                    for (float dz : {-0.5f, 0.5f}) {
                        const Vector3 at = island.camera().WorldToScreenPoint(
                            {static_cast<float>(cell.x) + dx, 0, static_cast<float>(cell.y) + dz});
                        corners.push_back(
                            {at.x * engine::Canvas::kReferenceSize.x / island.scene->screenSize.x,
                             at.y * engine::Canvas::kReferenceSize.y / island.scene->screenSize.y});
                    }
                }
                engine::Rect box{corners[0].x, corners[0].y, 0, 0};
                for (const Vector2& c : corners) {
                    const float x1 = std::max(box.xMax(), c.x), y1 = std::max(box.yMax(), c.y);
                    box.x = std::min(box.x, c.x);
                    box.y = std::min(box.y, c.y);
                    box.width = x1 - box.x;
                    box.height = y1 - box.y;
                }
                narrowest = std::min(narrowest, box.width);
                EXPECT_TRUE(box.x >= screen.x && box.xMax() <= screen.xMax() && box.y >= screen.y &&
                            box.yMax() <= screen.yMax())
                    << cell.ToString() << " leaves the screen";
                for (size_t i = 0; i < covered.size(); ++i) {
                    const engine::Rect& r = covered[i];
                    const bool overlap = box.x < r.xMax() && r.x < box.xMax() && box.y < r.yMax() &&
                                         r.y < box.yMax();
                    EXPECT_FALSE(overlap) << cell.ToString() << " lies under " << hudParts[i];
                }
            }
            // And the island is not a dot: even the largest shows its far cells some 30 units wide.
            EXPECT_GT(narrowest, 30.0f);
        }
    }
}

TEST(IslandTest, TheWaterTankHoldsItsFiveCellsOfLand) {
    IslandWorld island(0);
    for (const Coord& cell : Map::WaterTankCells) {
        EXPECT_TRUE(island.map().IsCellOccupied(cell)) << cell.ToString();
        EXPECT_FALSE(island.map().IsLandAvailable(cell)) << cell.ToString();
    }
    EXPECT_TRUE(island.map().IsLandAvailable({1, -1}));
}

TEST(IslandTest, ATapInTheBarsOfAWideWindowStillFindsTheCellDrawnThere) {
    // On a landscape window the canvas is a column in the middle; the world is drawn beyond it.
    IslandWorld island(0);
    Coord center;
    EXPECT_TRUE(island.map().IsOcean(island.TapRay({-9, 0}, {1920, 1080}), center));
    EXPECT_EQ(center, (Coord{-9, 0}));
    EXPECT_TRUE(island.map().IsShore(island.TapRay({-4, 2}, {1920, 1080}), center));
    EXPECT_EQ(center, (Coord{-4, 2}));
}

TEST(IslandTest, TheMapIsHandedTheIslandsContainers) {
    IslandWorld island(3);
    const Map& map = island.map();
    ASSERT_EQ(map.MapTransforms.size(), 1u);
    const float scale = 1 + Constants::MAP_WIDTH_SCALE_FACTOR * 3;
    EXPECT_FLOAT_EQ(map.MapTransforms[0]->transform().localScale().x, scale);
    ASSERT_NE(map.LandContainer(), nullptr);
    EXPECT_EQ(map.LandContainer()->name(), "Expandables");
    ASSERT_NE(map.Ocean, nullptr);
    EXPECT_EQ(map.Ocean->name(), "Ocean");
    // The shed rides out with the shore but keeps its size.
    const engine::SceneObject* shed = island.scene->Find("Island/Shed");
    ASSERT_NE(shed, nullptr);
    EXPECT_NEAR(shed->transform().lossyScale().x, 1.0f, 1e-5f);
    EXPECT_NE(island.scene->Find("CameraRig/Target"), nullptr);
}

}  // namespace
