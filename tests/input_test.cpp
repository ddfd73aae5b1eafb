// Pointer input on the island: what a drag pans, what a tap plants or builds, and what it
// refuses, played on the real game scene through the driver's pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "PlaySession.h"
#include "building/BaseClickHandler.h"
#include "building/CameraFraming.h"
#include "building/ClickConsumer.h"
#include "building/ColliderButton.h"
#include "building/Drag.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/MapElement.h"
#include "core/SharedReferences.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/AudioService.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Ui.h"
#include "shell/OnClick.h"
#include "shell/SoundManager.h"

namespace {

using Enums::HUDState;
using Enums::MapElementName;

/// A building of the test's own: it registers its anchor when newly built, as every placed
/// element does when it starts.
class TestBuilding : public MapElement {
  public:
    MapElementName kind = MapElementName::Tool;
    int type = 0;
    void Save() override { Map::Instance->RegisterElement(kind, Position, {}, type); }

  protected:
    void Awake() override { MapElementType = kind; }
    void Start() override { EnsureInitialized(); }
};

engine::Template BuildingTemplate(MapElementName kind, int type) {
    return [kind, type](engine::SceneObject& root) {
        engine::SceneObject& body = root.scene().CreateObject("Body", &root);
        body.SetActive(false);  // set up before it wakes, as a template's fields are
        auto& building = body.AddComponent<TestBuilding>();
        building.kind = kind;
        building.type = type;
        body.SetActive(true);
    };
}

/// The clips played, in order.
class RecordingAudio : public engine::AudioService {
  public:
    std::vector<ClipId> played;
    std::optional<ClipId> LoadClip(const std::filesystem::path&) override { return std::nullopt; }
    void Play(ClipId clip, bool) override { played.push_back(clip); }
    void Stop(ClipId) override {}
};

class InputTest : public ::testing::Test {
  protected:
    RecordingAudio audio;  ///< outlives the game, whose sounds may play on it
    PlaySession play;

    void SetUp() override { play.Do("frames 2"); }

    engine::Scene& scene() { return play.app().scene(); }
    HUDManager& hud() { return *HUDManager::Instance; }
    BaseClickHandler& clicks() { return *BaseClickHandler::Instance; }
    Map& map() { return *Map::Instance; }
    float money() { return ScoreManager::Instance->Money(); }
    Catalogues& catalogues() { return SettingsManager::Instance->catalogues(); }

    /// The canvas pixel where the camera shows a cell's centre.
    engine::Vector2 CellPixel(int x, int y) {
        const engine::Camera& camera = *engine::Camera::Main(scene());
        const engine::Vector3 screen =
            camera.WorldToScreenPoint({static_cast<float>(x), 0, static_cast<float>(y)});
        return engine::Canvas::ScreenToCanvas({screen.x, screen.y}, scene().screenSize);
    }
    void DragBetweenCells(int x0, int y0, int x1, int y1) {
        const engine::Vector2 from = CellPixel(x0, y0);
        const engine::Vector2 to = CellPixel(x1, y1);
        play.Do("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                std::to_string(to.x) + " " + std::to_string(to.y));
    }
    void DragPixels(float x0, float y0, float x1, float y1) {
        play.Do("drag " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) +
                " " + std::to_string(y1) + " 20");
    }
    engine::Vector2 CameraOffset() {
        const engine::Vector3 local = clicks().Target->transform().localPosition();
        return engine::Vector2{local.x, local.y} - clicks().AnchorPoint;
    }
    nlohmann::ordered_json Popup() { return play.Dump()["popup"]; }

    void SelectTool(Enums::ToolName tool) {
        SharedReferences::Instance->PrefabTools[static_cast<size_t>(tool)] =
            BuildingTemplate(MapElementName::Tool, static_cast<int>(tool));
        hud().SelectTool(static_cast<int>(tool), nullptr);
        ASSERT_EQ(hud().State(), HUDState::ToolSelected);
    }
    void SelectWorkshop(Enums::WorkshopName workshop) {
        SharedReferences::Instance->PrefabWorkshops[static_cast<size_t>(workshop)] =
            BuildingTemplate(MapElementName::Workshop, static_cast<int>(workshop));
        hud().SelectWorkshop(static_cast<int>(workshop), nullptr);
        ASSERT_EQ(hud().State(), HUDState::WorkshopSelected);
    }
};

TEST_F(InputTest, ADragEndingOverAFreeCellPansAndPlantsNothing) {
    hud().SelectSeed(static_cast<int>(Enums::GrowableName::AloeVera), nullptr);
    ASSERT_EQ(hud().State(), HUDState::SeedSelected);
    const float before = money();

    DragBetweenCells(-2, 2, 2, 2);
    play.Do("frames 2");

    EXPECT_GT(CameraOffset().Magnitude(), 0.1f);
    EXPECT_FALSE(map().IsCellOccupied({2, 2}));
    EXPECT_EQ(money(), before);
    EXPECT_TRUE(play.Dump()["elements"].empty());
    EXPECT_EQ(hud().State(), HUDState::SeedSelected);
}

TEST_F(InputTest, TheIslandFollowsTheFinger) {
    // In each direction the cell under the press moves the way the finger went.
    for (auto [dx, dy] : {std::pair{120.0f, 0.0f}, {-120.0f, 0.0f}, {0.0f, 120.0f}, {0, -120}}) {
        const engine::Vector2 before = CellPixel(0, 0);
        DragPixels(540, 960, 540 + dx, 960 + dy);
        const engine::Vector2 moved = CellPixel(0, 0) - before;
        EXPECT_GT(moved.x * dx + moved.y * dy, 0) << dx << ", " << dy;
        // Straight along the drag: the sine of the angle between them is all but 0.
        EXPECT_NEAR((moved.x * dy - moved.y * dx) / (moved.Magnitude() * 120), 0, 0.01f)
            << "straight along the drag";
    }
}

TEST_F(InputTest, TheZoomStaysWithinItsBoundsAndThePanReachFollowsIt) {
    CameraFraming& framing = *CameraFraming::Instance;
    const float framed = CellPixel(3, 0).x - CellPixel(-3, 0).x;
    // Far out and far in, each stops at its bound; the island keeps a readable size.
    clicks().Zoom(0.01f);
    play.Do("frames 60");
    EXPECT_FLOAT_EQ(framing.Zoom(), CameraFraming::kMinZoom);
    const float farthest = CellPixel(3, 0).x - CellPixel(-3, 0).x;
    EXPECT_NEAR(farthest / framed, CameraFraming::kMinZoom, 0.05f);
    clicks().Zoom(100);
    play.Do("frames 60");
    EXPECT_FLOAT_EQ(framing.Zoom(), framing.MaxZoom());
    EXPECT_GT(CellPixel(3, 0).x - CellPixel(-3, 0).x, framed * 1.4f);
    // Zoomed in, a long drag reaches past the level's bound of 1, as far as the zoom allows.
    DragPixels(540, 1400, 540, 400);
    EXPECT_GT(CameraOffset().Magnitude(), 1.2f);
    EXPECT_LE(CameraOffset().Magnitude(), framing.MaxZoom() + 1e-4f);
    // Out again, the view comes back within the bound.
    clicks().Zoom(0.01f);
    EXPECT_LE(CameraOffset().Magnitude(), 1 + 1e-4f);
    // A pinch is no tap: a finger that goes down and up on a free cell around it plants nothing.
    hud().SelectSeed(static_cast<int>(Enums::GrowableName::AloeVera), nullptr);
    const engine::Vector2 cell = CellPixel(1, 1);
    const std::string at = std::to_string(cell.x) + " " + std::to_string(cell.y);
    play.Do("pointer down " + at);
    play.Do("zoom 1.2 " + at);
    play.Do("pointer up " + at);
    EXPECT_TRUE(play.Dump()["elements"].empty());
    hud().UnselectSeed();
    // A zoom while a menu is open does nothing.
    const float zoom = framing.Zoom();
    play.Do("press HUD/SeedsButton");
    play.Do("run 1");
    clicks().Zoom(2);
    EXPECT_FLOAT_EQ(framing.Zoom(), zoom);
}

TEST_F(InputTest, WithAWorkshopSelectedADragLeavesTheCameraWhereItWas) {
    SelectWorkshop(Enums::WorkshopName::Bottling);
    const engine::Vector3 before = clicks().Target->transform().localPosition();

    DragBetweenCells(-2, 2, 2, -2);

    EXPECT_EQ(clicks().Target->transform().localPosition(), before);
    EXPECT_FALSE(map().IsCellOccupied({2, -2}));
    EXPECT_EQ(hud().State(), HUDState::WorkshopSelected);
}

TEST_F(InputTest, ThePanStopsAtOneCellPerLandLevelPlusOne) {
    // A long drag in each direction ends on the edge of the bounds, never beyond.
    const float center = 540;
    for (auto [dx, dy] : {std::pair{900.0f, 0.0f}, {-900.0f, 0.0f}, {0.0f, 700.0f}, {500, -600}}) {
        // Twice: from wherever the last case left it, the second drag reaches the edge.
        DragPixels(center, 960, center + dx / 2, 960 + dy);
        DragPixels(center, 960, center + dx / 2, 960 + dy);
        EXPECT_NEAR(CameraOffset().Magnitude(), 1.0f, 1e-4f) << dx << ", " << dy;
    }
    // A short drag from the anchor moves by the pointer's travel over 300 pixels.
    play.Do("restart");
    play.Do("frames 2");
    DragPixels(540, 960, 600, 960);
    EXPECT_NEAR(CameraOffset().Magnitude(), 60.0f / Constants::CAMERA_SCROLL_SENSITIVITY, 1e-4f);
}

TEST_F(InputTest, AnItemThatIsNoLongerForSaleIsRefusedAndCostsNothing) {
    SelectTool(Enums::ToolName::RecycleBin);
    // The limit is reached after the selection (a bin built meanwhile marks its entry).
    catalogues().tools[Enums::ToolName::RecycleBin].currency = Enums::Currency::NotForSale;
    const float before = money();

    play.Do("tap-cell 2 2");

    EXPECT_EQ(Popup(), Constants::MESSAGE_CANNOT_BUY);
    EXPECT_EQ(money(), before);
    EXPECT_FALSE(map().IsCellOccupied({2, 2}));
}

TEST_F(InputTest, SelectingABuiltOneOfAKindToolTellsThePlayerSo) {
    catalogues().tools[Enums::ToolName::RecycleBin].currency = Enums::Currency::NotForSale;
    hud().SelectTool(static_cast<int>(Enums::ToolName::RecycleBin), nullptr);
    EXPECT_EQ(Popup(), Constants::MESSAGE_ALREADY_BUILT);
    EXPECT_NE(hud().State(), HUDState::ToolSelected);
}

TEST_F(InputTest, ThePloughStaysSelectedAfterBeingPlacedAndOtherToolsDoNot) {
    struct Case {
        Enums::ToolName tool;
        HUDState after;
    };
    SettingsManager::Instance->UpdateExperienceLevel(20);  // every tool is offered
    for (const Case& c : {Case{Enums::ToolName::Plough, HUDState::ToolSelected},
                          Case{Enums::ToolName::RecycleBin, HUDState::Initialized}}) {
        SelectTool(c.tool);
        const float before = money();
        const int price = catalogues().tools[c.tool].price;
        const int x = c.tool == Enums::ToolName::Plough ? 2 : -2;

        play.Do("tap-cell " + std::to_string(x) + " 2");
        play.Do("frames 2");

        EXPECT_EQ(hud().State(), c.after) << Enums::Name(c.tool);
        EXPECT_EQ(money(), before - static_cast<float>(price));
        EXPECT_TRUE(map().IsCellOccupied({x, 2}));
        if (c.after == HUDState::Initialized) {
            continue;
        }
        hud().UnselectTool();
    }
    EXPECT_EQ(play.Dump()["elements"].size(), 2u);
}

TEST_F(InputTest, AGameKilledRightAfterAPlacementKeepsTheBuildingItsCellsAndItsPrice) {
    SettingsManager::Instance->UpdateExperienceLevel(20);
    SelectTool(Enums::ToolName::RecycleBin);
    const float paid =
        money() - static_cast<float>(catalogues().tools[Enums::ToolName::RecycleBin].price);

    play.Do("tap-cell -2 2");
    play.Do("restart");  // no frame ran: the building never reached its own start-up
    play.Do("frames 2");

    EXPECT_EQ(money(), paid);
    EXPECT_TRUE(map().IsCellOccupied({-2, 2})) << "the claim was kept, not released as an orphan";
    EXPECT_EQ(play.Dump()["elements"].size(), 1u);
}

TEST_F(InputTest, GroundThatDoesNotSuitTheItemIsRefused) {
    // Land items fail silently off the land; ocean items say where they belong.
    struct Case {
        Enums::ToolName tool;
        int x, y;
        nlohmann::json popup;
        bool placed;
    };
    const Case cases[] = {
        {Enums::ToolName::RecycleBin, 0, -7, nullptr, false},  // ocean
        {Enums::ToolName::RecycleBin, 4, 0, nullptr, false},   // shore
        {Enums::ToolName::RecycleBin, 0, 0, nullptr, false},   // the water tank's cell
        {Enums::ToolName::FishingRod, 2, 2, Constants::MESSAGE_BUILD_ON_OCEAN, false},  // land
        {Enums::ToolName::FishingRod, 4, 0, Constants::MESSAGE_BUILD_ON_OCEAN, false},  // shore
        {Enums::ToolName::FishingRod, 0, -7, nullptr, true},                            // ocean
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Enums::Name(c.tool)) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        play.Do("restart");
        play.Do("frames 2");
        SelectTool(c.tool);
        const float before = money();

        play.Do("tap-cell " + std::to_string(c.x) + " " + std::to_string(c.y));
        play.Do("frames 2");

        EXPECT_EQ(Popup(), c.popup);
        EXPECT_EQ(map().MapKeys.size(), c.placed ? 1u : 0u);
        EXPECT_EQ(money() < before, c.placed);
        // What is built on the ocean stands in the ocean's container.
        EXPECT_EQ(map().Ocean->childCount(), c.placed ? 1u : 0u);
        if (c.placed) {
            EXPECT_EQ(map().Ocean->child(0)->transform().position(), (engine::Vector3{0, 0, -7}));
        }
    }
}

TEST_F(InputTest, ACropIsSownOnlyThroughThePlough) {
    SettingsManager::Instance->UpdateExperienceLevel(20);
    hud().SelectSeed(static_cast<int>(Enums::GrowableName::Cucumber), nullptr);
    const float before = money();

    // While the plough holds the world, a tap with a crop is dropped without a word...
    clicks().Block3DWorld = true;
    play.Do("tap-cell 2 2");
    EXPECT_TRUE(Popup().is_null());
    // ...and any other tap says where crops grow.
    clicks().Block3DWorld = false;
    play.Do("tap-cell 2 2");
    EXPECT_EQ(Popup(), Constants::MESSAGE_BUILD_ON_PLOUGH);

    EXPECT_EQ(money(), before);
    EXPECT_FALSE(map().IsCellOccupied({2, 2}));
}

TEST_F(InputTest, ATapOnATappableObjectActsOnceAndADragOverItIsNoTap) {
    engine::SceneObject& crate = scene().CreateObject("Crate");
    crate.transform().SetPosition({2, 0, 2});
    crate.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    auto& button = crate.AddComponent<ColliderButton>();
    int clicked = 0;
    button.OnClick.Add([&clicked] { ++clicked; });
    hud().SelectSeed(static_cast<int>(Enums::GrowableName::AloeVera), nullptr);
    const float before = money();

    play.Do("tap-cell 2 2");
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(money(), before);

    // A drag ending over it is no tap, and plants nothing either.
    DragBetweenCells(1, 1, 2, 2);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(money(), before);
    // With the world blocked the object hears no tap, but the seed is still planted there.
    clicks().Block3DWorld = true;
    play.Do("tap-cell 2 2");
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(map().IsCellOccupied({2, 2}));
}

TEST_F(InputTest, TheTapRelayPassesATapOnAndLeavesItToTheObjectsThatAct) {
    engine::SceneObject& crate = scene().CreateObject("Crate");
    crate.transform().SetPosition({2, 0, 2});
    crate.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    int relayed = 0;
    crate.AddComponent<OnClick>().OnClickListener.Add([&relayed] { ++relayed; });
    int clicked = 0;
    crate.AddComponent<ColliderButton>().OnClick.Add([&clicked] { ++clicked; });

    play.Do("tap-cell 2 2");
    EXPECT_EQ(relayed, 1);
    EXPECT_EQ(clicked, 1) << "the relay takes no tap from the button beside it";
    DragBetweenCells(1, 1, 2, 2);
    EXPECT_EQ(relayed, 1) << "a drag ending over it is no tap";
}

TEST_F(InputTest, AFootprintThatDoesNotFitIsRefusedWithAMessage) {
    // The island's outer column: no 2 × 2 footprint around (3, 3) stays clear of the shore.
    SelectWorkshop(Enums::WorkshopName::Clothing);
    const float before = money();

    play.Do("tap-cell 3 3");

    EXPECT_EQ(Popup(), Constants::MESSAGE_CANNOT_BUILD);
    EXPECT_EQ(money(), before);
    EXPECT_TRUE(play.Dump()["elements"].empty());
}

TEST_F(InputTest, ABuildingTheCoinsCannotPayForOpensTheShopAndCostsNothing) {
    SelectWorkshop(Enums::WorkshopName::Bottling);
    ScoreManager::Instance->SetMoney(-money() + 10);  // less than its 50 coins

    play.Do("tap-cell 2 2");

    EXPECT_EQ(hud().State(), HUDState::IAPMenu);
    EXPECT_EQ(money(), 10.0f);
    EXPECT_FALSE(map().IsCellOccupied({2, 2}));
    EXPECT_TRUE(play.Dump()["elements"].empty());
}

TEST_F(InputTest, APlacementSoundsAndIsAnnouncedWhileARefusalOnlyClicks) {
    enum Clip { kClick = 1, kPlant, kTool };
    SoundManager& sound = *SoundManager::Instance;
    sound.Click = engine::AudioSource(&audio, kClick);
    sound.Plant = engine::AudioSource(&audio, kPlant);
    sound.Tool = engine::AudioSource(&audio, kTool);
    std::vector<std::string> heard;
    clicks().OnGrowablePlanted.Add([&heard](int seed) {
        heard.push_back(std::string("planted ") +
                        Enums::Name(static_cast<Enums::GrowableName>(seed)));
    });
    clicks().OnBuild.Add([&heard] { heard.push_back("built"); });
    using Clips = std::vector<engine::AudioService::ClipId>;
    auto played = [this, &heard](auto&& action) {
        audio.played.clear();
        heard.clear();
        action();
        return audio.played;
    };

    hud().SelectSeed(static_cast<int>(Enums::GrowableName::AloeVera), nullptr);
    EXPECT_EQ(played([&] { play.Do("tap-cell 2 2"); }), (Clips{kPlant, kClick}));
    EXPECT_EQ(heard, (std::vector<std::string>{"planted AloeVera", "built"}));
    EXPECT_EQ(played([&] { play.Do("tap-cell 4 0"); }), (Clips{kClick}));  // the shore: refused
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(played([&] { DragBetweenCells(-2, 2, 2, -2); }), Clips{});
    SelectTool(Enums::ToolName::RecycleBin);
    EXPECT_EQ(played([&] { play.Do("tap-cell -2 2"); }), (Clips{kTool, kClick}));
    EXPECT_EQ(heard, (std::vector<std::string>{"built"}));
}

/// The UI's own input behaviours on a bare canvas: a card the finger carries and an area that
/// swallows taps, inside a scrolling list.
class InputWidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = world.NewScene();
        engine::Canvas& canvas = engine::Canvas::CreateRoot(*scene, "Canvas");
        events = &scene->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        clicks = &scene->CreateObject("BaseClickHandler").AddComponent<BaseClickHandler>();

        engine::SceneObject& list = Element("List", canvas.sceneObject(), {0, 0, 1080, 1920});
        scroll = &list.AddComponent<engine::ScrollRect>();
        content =
            Element("Content", list, {0, 0, 1080, 3000}).GetComponent<engine::RectTransform>();
        scroll->content = content;
        Element("Swallower", content->sceneObject(), {0, 1000, 1080, 400})
            .AddComponent<ClickConsumer>();
        engine::SceneObject& card = Element("Card", canvas.sceneObject(), {100, 100, 100, 100});
        drag = &card.AddComponent<Drag>();
        scene->RunFrame(1.0f / 60);
    }

    engine::SceneObject& Element(const char* name, engine::SceneObject& parent, engine::Rect rect) {
        engine::SceneObject& object = scene->CreateObject(name, &parent);
        auto& t = object.AddComponent<engine::RectTransform>();
        t.anchorMin = t.anchorMax = {0, 0};
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = {rect.x + rect.width / 2, rect.y + rect.height / 2};
        t.sizeDelta = {rect.width, rect.height};
        object.AddComponent<engine::Image>();
        return object;
    }
    engine::Vector2 Centre(const engine::SceneObject& object) {
        return engine::Canvas::UnitsToCanvas(
            object.GetComponent<engine::RectTransform>()->WorldRect().center());
    }

    TestWorld world;
    std::unique_ptr<engine::Scene> scene;
    engine::EventSystem* events = nullptr;
    BaseClickHandler* clicks = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    Drag* drag = nullptr;
};

TEST_F(InputWidgetsTest, ACarriedCardFollowsTheFingerLetsTapsThroughAndSpringsBack) {
    const engine::Vector2 start = Centre(drag->sceneObject());
    const auto& image = *drag->sceneObject().GetComponent<engine::Image>();

    events->PointerDown(start);
    events->PointerMove({500, 700});
    events->PointerMove({600, 800});

    EXPECT_TRUE(drag->Dragged);
    EXPECT_EQ(Centre(drag->sceneObject()), (engine::Vector2{600, 800}));
    EXPECT_FALSE(image.raycastTarget);  // the drop target under it can be found
    events->PointerUp({600, 800});
    EXPECT_EQ(Centre(drag->sceneObject()), start);
    EXPECT_TRUE(image.raycastTarget);
}

TEST_F(InputWidgetsTest, AnAreaThatSwallowsTapsKeepsItsDragsToItself) {
    // The finger moves down the screen, which would scroll the list down (canvas pixels: y down).
    // (The tap it swallows is in ui_test's table of taps.)
    const engine::Vector2 before = content->anchoredPosition;

    events->PointerDown({540, 720});  // on the swallowing area
    events->PointerMove({540, 1020});
    events->PointerUp({540, 1020});
    EXPECT_EQ(content->anchoredPosition, before);

    // Elsewhere on the list the same drag scrolls it.
    events->PointerDown({540, 1320});
    events->PointerMove({540, 1620});
    events->PointerUp({540, 1620});
    EXPECT_NE(content->anchoredPosition, before);
}

}  // namespace
