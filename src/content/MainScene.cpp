#include "content/MainScene.h"

#include "building/BaseClickHandler.h"
#include "building/CameraFraming.h"
#include "building/ElementRecreators.h"
#include "content/DebrisLook.h"
#include "content/DistillerTemplates.h"
#include "content/FridgeAndRescueTemplates.h"
#include "content/HudScene.h"
#include "content/Island.h"
#include "content/LandTiles.h"
#include "content/PlantTemplates.h"
#include "content/ProducerTemplates.h"
#include "content/ShellObjects.h"
#include "content/SlotsTemplate.h"
#include "content/StateDump.h"
#include "content/TimedToolTemplates.h"
#include "content/ToolTemplatesGarden.h"
#include "content/TrashSpots.h"
#include "content/TrashTemplates.h"
#include "content/TutorialLayer.h"
#include "core/CoroutineHelper.h"
#include "core/LayoutManager.h"
#include "core/Map.h"
#include "core/SharedReferences.h"
#include "core/StateManager.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "hud/MarketPanel.h"
#include "hud/TaskPanel.h"
#include "machines/OilyAnimalManager.h"
#include "market/Marketplace.h"
#include "plants/GrowableManager.h"
#include "platform/EventSystem.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "tasks/TaskManager.h"
#include "trash/TrashManager.h"
#include "tutorial/TutorialManager.h"

namespace {

/// The camera frames the land between the HUD's button columns and below its counters. It
/// starts before Mossa's director, which may slide those away.
void FrameIsland(engine::Scene& scene, const IslandParts& island, HUDManager& hud) {
    auto& framing = scene.CreateObject("CameraFraming").AddComponent<CameraFraming>();
    framing.Rig = island.cameraTarget;
    framing.Eye = island.cameraTarget->FindChild("Main Camera");
    const LandTiles* tiles = scene.FindObjectOfType<LandTiles>();
    framing.LandArea = [tiles] { return std::pair{tiles->LandMin(), tiles->LandMax()}; };
    const engine::SceneObject& root = hud.sceneObject();
    framing.HudRoot = root.GetComponent<engine::RectTransform>();
    auto rects = [&root](std::initializer_list<const char*> names) {
        std::vector<const engine::RectTransform*> found;
        for (const char* name : names) {
            if (const engine::SceneObject* part = root.FindChild(name)) {
                found.push_back(part->GetComponent<engine::RectTransform>());
            }
        }
        return found;
    };
    framing.LeftColumn = rects({"SeedsButton", "ToolsButton", "MachinesButton", "WorkshopsButton"});
    framing.RightColumn =
        rects({"LendMenuButton", "MarketButton", "TopTrumpButton", "TaskButton", "ShedButton"});
    framing.TopBar = rects({"ExperienceCounter", "Co2Counter", "WaterCounter", "MoneyCounter",
                            "DiamondCounter", "LevelBadge"});
}

}  // namespace

SceneBuild BuildMainSceneInParts(engine::Scene& scene) {
    scene.layers().Define("floor");
    scene.layers().Define("shore");
    scene.layers().Define("ocean");

    auto manager = [&scene](const char* name) -> engine::SceneObject& {
        return scene.CreateObject(name);
    };
    // SettingsManager comes first: Starts run in creation order, and its start-up fills the
    // catalogues and loads the levels and resources that every other manager reads.
    manager("SettingsManager").AddComponent<SettingsManager>();
    manager("ScoreManager").AddComponent<ScoreManager>();
    manager("UnifiedEvents").AddComponent<UnifiedEvents>();
    manager("SharedReferences").AddComponent<SharedReferences>();
    manager("StateManager").AddComponent<StateManager>();
    manager("LayoutManager").AddComponent<LayoutManager>();
    manager("CoroutineHelper").AddComponent<CoroutineHelper>();
    Map& map = manager("Map").AddComponent<Map>();
    // The saved tools, machines and workshops come back through their templates.
    ElementRecreators::Install(map);
    // A record that cannot be loaded shows as debris the player may clear.
    map.ShowDebris = [&map](Coord cell) { ShowDebrisOn(map, cell); };
    // The plants: their manager (after the map, whose loader calls it) and their templates.
    manager("GrowableManager").AddComponent<GrowableManager>();
    co_yield SceneBuild::NEXT_PART;
    AddPlantTemplates(*scene.FindObjectOfType<SharedReferences>());
    AddProducerTemplates(*scene.FindObjectOfType<SharedReferences>());
    AddTimedToolTemplates(*scene.FindObjectOfType<SharedReferences>());
    AddGardenToolTemplates(*scene.FindObjectOfType<SharedReferences>());
    AddDistillerTemplates(*scene.FindObjectOfType<SharedReferences>());
    AddTrashTemplates(*scene.FindObjectOfType<SharedReferences>());
    AddFridgeAndRescueTemplates(*scene.FindObjectOfType<SharedReferences>());
    AddSlotsTemplate(*scene.FindObjectOfType<SharedReferences>());
    co_yield SceneBuild::NEXT_PART;
    const IslandParts island = BuildIsland(scene);
    BuildBeachAnimals(scene, *island.island);
    map.MapTransforms = {island.island};
    // Buildings on the ocean move outward with the shore too, or the growing sand would bury them.
    map.Expandables = {island.landElements, island.oceanElements};
    map.Ocean = island.oceanElements;
    // The trash on the beach rides outward with the sand as the island grows.
    engine::SceneObject& trash = BuildTrashSpots(*island.island);
    manager("TrashManager").AddComponent<TrashManager>().Trash = &trash;
    co_yield SceneBuild::NEXT_PART;
    // The HUD's canvas is drawn over the island and under the shell's own popups.
    HUDManager& hud = BuildHud(scene);
    // The marketplace binds its offers to the views of the HUD's market frame.
    if (const MarketPanel* panel = scene.FindObjectOfType<MarketPanel>(true)) {
        manager("Marketplace").AddComponent<Marketplace>().ItemsParent = panel->ItemsParent;
    }
    FrameIsland(scene, island, hud);
    // New land rises once the popups a purchase brings have gone.
    scene.FindObjectOfType<LandTiles>()->islandInView = [&hud] { return hud.IsWorldState(); };
    // Mossa's layer is drawn over the HUD; its director starts after the HUD has settled.
    TutorialManager& director = BuildTutorialLayer(scene, hud, island.cameraTarget);
    // The menus tutorial points at the first piece of trash on the beach.
    director.TrashPosition = trash.child(0)->transform().position() + engine::Vector3{0, 1.1f, 0};
    co_yield SceneBuild::NEXT_PART;
    BuildShellObjects(scene);
    // Animals wash up at start after the tutorial director listens for them.
    manager("OilyAnimalManager").AddComponent<OilyAnimalManager>();
    manager("EventSystem").AddComponent<engine::EventSystem>();
    manager("BaseClickHandler").AddComponent<BaseClickHandler>().Target = island.cameraTarget;
    // The tasks start after the map has recreated the island: a task that asks what the player
    // has counts what stands when it becomes active.
    manager("TaskManager").AddComponent<TaskManager>().TaskList = hud.TaskListPanel->TaskList;
    BuildStateDump(scene);
}

void BuildMainScene(engine::Scene& scene) {
    engine::Scene::ConstructionScope building(scene);
    SceneBuild build = BuildMainSceneInParts(scene);
    while (build.Next()) {
    }
}
