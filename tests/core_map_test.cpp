/*
 * Runs the map against a real scene and a save store, and checks how elements claim cells, get
 * registered, move and come back after a restart. The store lives in the fixture and outlives the
 * scene, so calling StartGame a second time acts as a restart on the same save. A test starts the
 * game, runs a frame, changes the map through its own calls or through Build, then looks at the
 * live map, at the raw store entries, or at what a restart recreates. The land level is a plain
 * fixture field that the map reads back through a callback.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "LogCapture.h"
#include "core/Map.h"
#include "core/MapElement.h"
#include "platform/Physics.h"

using Enums::MapElementName;
using json = nlohmann::ordered_json;

namespace {

// A building of this test's own: it saves one property of its own beside the map's.
class TestBuilding : public MapElement {
  public:
    std::string colour = "green";
    int type = 3;

    // The base class loads first, then this class's own property. A record without "colour" fails
    // here; the map then leaves that building out but keeps its record in the store.
    void OnLoad(const Properties& data) override {
        MapElement::OnLoad(data);
        colour = RequireProperty(data, "colour");
    }
    // Writes the whole record anew under the element's current cell. The type travels as an
    // argument of its own, not among the properties.
    void Save() override {
        Map::Instance->RegisterElement(MapElementType, Position, {{"colour", colour}}, type);
    }
};

// The element sits on a child, not on the root, so Build has to search the children for it, and
// BuildingObject() has to lead back to the root that is placed and parented.
engine::Template BuildingTemplate() {
    return [](engine::SceneObject& root) {
        root.SetName("Building");
        root.scene().CreateObject("Body", &root).AddComponent<TestBuilding>();
    };
}

// A small island: land from -3 to 3 on both axes, a shore box along x = 4, ocean beyond.
class MapTest : public ::testing::Test {
  protected:
    TestWorld world;
    int landLevel = 0;
    engine::SimpleEvent landUp;
    // Keys in the order the recreators were called. StartGame does not clear the list, so it runs
    // on across restarts.
    std::vector<std::string> recreated;
    std::unique_ptr<engine::Scene> scene;  // last: it closes before what it points at

    void StartGame() {
        // The old scene has to close before the next one is made, so that two maps never share
        // Map::Instance and the store.
        scene.reset();
        scene = world.NewScene();
        // Stays open until StartGame returns, so the objects and the map's fields below are all
        // set within it.
        engine::Scene::ConstructionScope building(*scene);
        int floor = scene->layers().Define("floor");
        int shore = scene->layers().Define("shore");
        int ocean = scene->layers().Define("ocean");
        auto& island = scene->CreateObject("Island");
        auto& ground = scene->CreateObject("Floor", &island);
        ground.layer = floor;
        // Seven units centred on the origin reach from -3.5 to 3.5, which is the outer edge of
        // cells -3 to 3.
        ground.AddComponent<engine::PlaneCollider>().size = {7, 7};
        auto& beach = scene->CreateObject("Shore", &island);
        beach.layer = shore;
        beach.transform().SetLocalPosition({4, 0, 0});
        auto& box = beach.AddComponent<engine::BoxCollider>();
        // Around x = 4 this spans 3.5 to 4.5, so it meets the floor's edge exactly and touches the
        // cells at x = 3.
        box.size = {1, 0.2f, 9};
        auto& sea = scene->CreateObject("Sea");
        sea.layer = ocean;
        // Slightly below the floor, so a ray from above meets the floor first wherever there is
        // one.
        sea.transform().SetLocalPosition({0, -0.1f, 0});
        sea.AddComponent<engine::PlaneCollider>().size = {100, 100};
        auto& land = scene->CreateObject("Expandables", &island);
        auto& oceanContainer = scene->CreateObject("Ocean");

        auto& map = scene->CreateObject("Map").AddComponent<Map>();
        map.MapTransforms = {&island};
        map.Expandables = {&land};
        map.Ocean = &oceanContainer;
        // Read afresh at each call: a test sets landLevel first and then invokes landUp.
        map.LandLevel = [this] { return landLevel; };
        map.LandLevelChanged = &landUp;
        // Other kinds, such as Trash and Workshop, get no recreator, and the tests on bad records
        // rely on that.
        for (auto kind : {MapElementName::Tool, MapElementName::Machine}) {
            map.SetRecreator(kind, [this, &map](const ElementRecord& record) {
                // Noted before the building is made, so a record that then fails to load is listed
                // too.
                recreated.push_back(record.key);
                map.RecreateBuilding(record,
                                     {BuildingTemplate(), record.kind == MapElementName::Machine});
            });
        }
    }
    void Frame() { scene->RunFrame(1.0f / 60); }
    // Looked up at each call because StartGame replaces the map. References to the map or to
    // buildings taken before a restart are dangling after it.
    Map& map() { return *Map::Instance; }
    json Stored(const std::string& key) { return json::parse(world.store->GetString(key)); }

    // Order matters: the root is placed, its single cell claimed and the colour set before
    // Initialize, because the element is registered, with its colour, by the time Initialize
    // returns.
    TestBuilding& Build(Coord cell, const std::string& colour = "green") {
        auto& root = scene->Instantiate(BuildingTemplate(), map().LandContainer());
        root.transform().SetPosition({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
        map().PutMapElementSize(MapElementName::Tool, cell, cell, cell);
        auto* building = root.GetComponentInChildren<TestBuilding>();
        building->colour = colour;
        building->Initialize();
        return *building;
    }
    std::vector<TestBuilding*> Buildings() { return scene->FindObjectsOfType<TestBuilding>(); }
};

}  // namespace

TEST_F(MapTest, AFreshIslandHoldsOnlyTheWaterTank) {
    StartGame();
    Frame();
    EXPECT_TRUE(map().MapKeys.empty());
    std::vector<Coord> cells;
    for (const auto& [cell, kind] : map().map) {
        EXPECT_EQ(kind, MapElementName::WaterTank);
        cells.push_back(cell);
    }
    // Compared as a sequence, so the order in which the map yields the tank's cells counts as
    // well.
    EXPECT_EQ(cells, (std::vector<Coord>{{1, 0}, {0, 0}, {-1, 0}, {-1, -1}, {0, -1}}));
    EXPECT_FALSE(world.store->HasKey("MAP_ALLOCATIONS")) << "nothing is written until a claim";
}

TEST_F(MapTest, RegisteringWritesOneRecordPerCellAndRewritesIt) {
    StartGame();
    Frame();
    int registrations = 0;
    auto listener = map().OnElementRegistered.Add([&](int kind, int type) {
        EXPECT_EQ(kind, static_cast<int>(MapElementName::Machine));
        EXPECT_EQ(type, 4);
        ++registrations;
    });
    map().RegisterElement(MapElementName::Machine, {-1, -1}, {{"level", "1"}}, 4);
    map().RegisterElement(MapElementName::Machine, {-1, -1}, {{"level", "2"}}, 4);
    EXPECT_EQ(registrations, 2);
    // The listener expects a machine of type 4, so the tools registered further down would fail
    // its checks if it were still attached.
    map().OnElementRegistered.Remove(listener);
    // The second registration replaced the first: the key is listed once, and the properties below
    // hold level 2 only.
    EXPECT_EQ(Stored("mapkeys"), json::array({"-1,-1"}));
    EXPECT_EQ(world.store->GetInt("elem-1,-1"), 7);
    EXPECT_EQ(world.store->GetString("elemprop-1,-1"),
              R"({"level":"2","type":"4","position":"\"-1,-1\""})");
    // Cells that would share a key without a separator keep records of their own.
    map().RegisterElement(MapElementName::Tool, {1, 10}, {}, 0);
    map().RegisterElement(MapElementName::Tool, {11, 0}, {}, 0);
    EXPECT_EQ(map().MapKeys.size(), 3u);
}

TEST_F(MapTest, AWideFootprintIsStoredCellByCell) {
    StartGame();
    Frame();
    // x from 4 to 5 and y from 1 to 2 make four cells. The area is filed under its anchor "4,1",
    // while each cell also gets an allocation entry with the kind.
    map().PutMapElementSize(MapElementName::Workshop, {4, 1}, {5, 2}, {4, 1});
    EXPECT_EQ(Stored("MAP_AREAS")["4,1"], json::array({"4,1", "4,2", "5,1", "5,2"}));
    EXPECT_EQ(Stored("MAP_ALLOCATIONS")["5,2"], 8);
    EXPECT_TRUE(map().IsCellOccupied({5, 2}));
    // Naming the anchor alone frees the whole footprint, even though no element was ever
    // registered there.
    map().UnregisterElement({4, 1});
    EXPECT_FALSE(map().IsCellOccupied({5, 2}));
    EXPECT_FALSE(Stored("MAP_AREAS").contains("4,1"));
}

TEST_F(MapTest, LandIsFreeAwayFromTheShoreAndElements) {
    StartGame();
    Frame();
    EXPECT_TRUE(map().IsLandAvailable({2, 2}));
    EXPECT_FALSE(map().IsLandAvailable({0, 0})) << "the water tank";
    // Cell (3, 2) reaches x = 3.5, just where the shore box begins, so contact at the edge is
    // enough to refuse it.
    EXPECT_FALSE(map().IsLandAvailable({3, 2})) << "a corner touches the shore";
    map().map.Set({2, 2}, MapElementName::Empty);
    EXPECT_TRUE(map().IsLandAvailable({2, 2})) << "an Empty cell counts as free";

    Coord center;
    engine::Ray onShore{{4, 10, 1}, engine::Vector3::Down()};
    engine::Ray onLand{{2, 10, 2}, engine::Vector3::Down()};
    engine::Ray atSea{{20, 10, 20}, engine::Vector3::Down()};
    EXPECT_FALSE(map().IsShore(onLand, center));
    EXPECT_FALSE(map().IsOcean(onLand, center));
    EXPECT_EQ(center, (Coord{2, 2}));
    EXPECT_TRUE(map().IsOcean(atSea, center));
    EXPECT_EQ(center, (Coord{20, 20}));
    EXPECT_FALSE(map().IsShore(onShore, center)) << "the shore lies outside the floor";
    // This ray lands on the floor in cell (3, 1), whose side touches the shore box; the one at x =
    // 4 misses the floor altogether.
    engine::Ray floorEdge{{3, 10, 1}, engine::Vector3::Down()};
    EXPECT_TRUE(map().IsShore(floorEdge, center));
}

TEST_F(MapTest, ARestartRecreatesEveryElementThroughItsRecreator) {
    StartGame();
    Frame();
    Build({2, 2}, "red");
    Build({-2, 1}, "blue");
    // Only a record is written, with no building in the scene, so the third building after the
    // restart can come from nothing but the save.
    map().RegisterElement(MapElementName::Machine, {20, 20}, {{"colour", "grey"}}, 1);
    StartGame();
    Frame();
    EXPECT_EQ(recreated, (std::vector<std::string>{"2,2", "-2,1", "20,20"}));
    auto buildings = Buildings();
    ASSERT_EQ(buildings.size(), 3u);
    EXPECT_TRUE(buildings[0]->Loaded);
    EXPECT_EQ(buildings[0]->Position, (Coord{2, 2}));
    EXPECT_EQ(buildings[0]->colour, "red");
    EXPECT_EQ(buildings[1]->colour, "blue");
    EXPECT_EQ(buildings[0]->BuildingObject().parent(), map().LandContainer());
    EXPECT_EQ(buildings[2]->BuildingObject().parent(), map().Ocean) << "built on the ocean";
    EXPECT_EQ(buildings[2]->BuildingObject().transform().position(), (engine::Vector3{20, 0, 20}));
}

TEST_F(MapTest, BadRecordsAreSkippedAndKeptWhileTheRestLoad) {
    StartGame();
    Frame();
    Build({2, 2}, "red");
    map().RegisterElement(MapElementName::Tool, {1, 2}, {}, 0);                  // no "colour"
    map().RegisterElement(MapElementName::Tool, {2, 1}, {{"colour", "x"}}, 99);  // no such tool
    map().RegisterElement(MapElementName::Trash, {-2, 2}, {}, 0);  // nothing recreates trash
    map().RegisterElement(MapElementName::Tool, {-2, -2}, {{"colour", "pink"}}, 1);
    map().RegisterElement(MapElementName::Empty, {3, 3}, {}, 0);  // a dropped element
    // Written straight to the store, and added to the key list by hand, so that the save looks as
    // if cell 9,9 had been registered with this kind.
    world.store->SetInt("elem9,9", 42);                           // unknown kind
    world.store->SetString("elemprop9,9", "{}");
    json keys = Stored("mapkeys");
    keys.push_back("9,9");
    world.store->SetString("mapkeys", keys.dump());

    // Has to exist before the restart, since the messages checked below are logged while the
    // records load.
    LogCapture log;
    StartGame();
    Frame();
    std::vector<std::string> colours;
    for (auto* b : Buildings()) {
        colours.push_back(b->colour);
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"red", "pink"}));
    for (const char* kept : {"elemprop1,2", "elemprop2,1", "elemprop-2,2", "elem9,9"}) {
        EXPECT_TRUE(world.store->HasKey(kept)) << kept;
    }
    EXPECT_FALSE(world.store->HasKey("elem3,3")) << "Empty records are dropped";
    EXPECT_NE(log.text().find("unknown type"), std::string::npos);
    EXPECT_NE(log.text().find("\"colour\""), std::string::npos);
}

TEST_F(MapTest, AClaimWithoutItsElementIsReleasedAtStart) {
    StartGame();
    Frame();
    // The game was killed between claiming the cells and the building's first save.
    map().PutMapElementSize(MapElementName::Workshop, {1, 2}, {2, 3}, {1, 2});
    StartGame();
    Frame();
    EXPECT_FALSE(map().IsCellOccupied({2, 3}));
    EXPECT_FALSE(map().Areas.Contains({1, 2}));
    EXPECT_TRUE(map().IsCellOccupied({0, 0})) << "the water tank stays";
}

TEST_F(MapTest, ARelocationThatCannotHappenChangesNothing) {
    StartGame();
    Frame();
    Build({1, 2});
    Build({2, 2});
    EXPECT_FALSE(map().RelocateMapElement({1, 2}, {2, 2})) << "another element anchors there";
    // Stretches the first element to (1, 2) and (1, 3), so that a move can have a free anchor and
    // still be blocked by its second cell.
    map().PutMapElementSize(MapElementName::Tool, {1, 2}, {1, 3}, {1, 2});
    const std::string areas = world.store->GetString("MAP_AREAS");
    const std::string cells = world.store->GetString("MAP_ALLOCATIONS");
    // The shift of (1, -1) takes the cells to (2, 1) and (2, 2). The stored text must stay
    // identical, so a refused move may not release or write any cell first.
    EXPECT_FALSE(map().RelocateMapElement({1, 2}, {2, 1})) << "(2, 2) is held";
    EXPECT_EQ(world.store->GetString("MAP_AREAS"), areas);
    EXPECT_EQ(world.store->GetString("MAP_ALLOCATIONS"), cells);
    EXPECT_TRUE(map().IsCellOccupied({1, 3}));
    EXPECT_EQ(map().MapKeys, (std::vector<std::string>{"1,2", "2,2"}));

    // Shifted by two rows, the cells become (1, 4) and (1, 5). Both lie past the floor's edge at
    // 3.5: a move is judged by what holds the cells, not by the ground.
    EXPECT_TRUE(map().RelocateMapElement({1, 2}, {1, 4}));
    EXPECT_FALSE(map().IsCellOccupied({1, 2}));
    EXPECT_TRUE(map().IsCellOccupied({1, 5}));
}

TEST_F(MapTest, GrowingLandScalesTheIslandAndMovesBuildingsOutward) {
    StartGame();
    Frame();
    TestBuilding& building = Build({2, 2}, "red");
    landLevel = 2;
    landUp.Invoke();
    EXPECT_FLOAT_EQ(scene->Find("Island")->transform().localScale().x, 1.24f);
    EXPECT_EQ(building.Position, (Coord{2, 2})) << "(2, 2) × 1.24 rounds back to (2, 2)";
    landLevel = 5;
    landUp.Invoke();
    // At level 5 the scale is 1 + 5 × 0.12 = 1.6, and 2 × 1.6 = 3.2 rounds to 3. The key and the
    // claimed cell must follow the building.
    EXPECT_EQ(building.Position, (Coord{3, 3}));
    EXPECT_NEAR(building.BuildingObject().transform().lossyScale().x, 1, 1e-5)
        << "buildings keep their size while the land grows";
    EXPECT_EQ(map().MapKeys, (std::vector<std::string>{"3,3"}));
    EXPECT_TRUE(map().IsCellOccupied({3, 3}));
    EXPECT_FALSE(map().IsCellOccupied({2, 2}));
    // The level is still 5, yet the building must stay at (3, 3): growing it again on load would
    // give 3 × 1.6 = 4.8, which is cell 5.
    StartGame();
    Frame();
    ASSERT_EQ(Buildings().size(), 1u);
    EXPECT_EQ(Buildings()[0]->colour, "red");
    EXPECT_EQ(Buildings()[0]->Position, (Coord{3, 3}));
    EXPECT_NEAR(Buildings()[0]->BuildingObject().transform().lossyScale().x, 1, 1e-5)
        << "a building recreated on a grown island keeps the size of one cell";
}
