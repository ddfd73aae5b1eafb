/*
 * Creates the HUD's canvas root and its manager, then has each part build its objects under that
 * root and store pointers to them in the manager or in the shared references. The order of the
 * calls is both the drawing order and a chain of dependencies, since some parts write into panels
 * that earlier ones created. The shared references must already exist in the scene, and they
 * receive their sprites before any part is built.
 */
#include "content/HudScene.h"

#include <stdexcept>

#include "content/HudParts.h"
#include "content/HudWidgets.h"
#include "core/SharedReferences.h"
#include "hud/HUDManager.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace {

/// The named sprites the game's panels and unlock lists show.
void AssignSprites(SharedReferences& references) {
    using HudWidgets::Sprite;
    references.SpriteCoins = Sprite("Coins");
    references.SpriteDiamonds = Sprite("Diamonds");
    references.SpriteDiamondsBig = Sprite("Diamonds");
    references.SpriteLand = Sprite("Land");
    references.SpriteSolarDistiller = Sprite("Distiller");
    references.SpriteRecyclingGame = Sprite("RecyclingGame");
    references.SpriteMarketplace = Sprite("Marketplace");
    references.SpriteTopTrump = Sprite("TopTrump");
    references.SpriteCleanTurtle = Sprite("Turtle");
    references.SpriteWindTurbine = Sprite("Windmill");
    references.SpriteNoElectricityFridgeL2 = Sprite("NoElectricityFridgeL2");
    references.SpriteTrash = Sprite("Trash");
}

}  // namespace

HUDManager& BuildHud(engine::Scene& scene) {
    engine::Canvas& canvas = engine::Canvas::CreateRoot(scene, "HUD");
    engine::SceneObject& root = canvas.sceneObject();
    HUDManager& hud = root.AddComponent<HUDManager>();
    hud.MainCanvas = &canvas;
    // The shared references are not registered yet while the scene is being built.
    SharedReferences* references = scene.FindObjectOfType<SharedReferences>();
    // By now the canvas and the manager are already in the scene, and throwing does not remove
    // them.
    if (references == nullptr) {
        throw std::logic_error("the HUD is built after the shared references");
    }
    AssignSprites(*references);
    BuildTopBar(root, hud);
    BuildSideButtons(root, hud);
    // Placed here, the flight layer is drawn over the counters and side buttons but under every
    // menu and popup built below.
    hud.FlightLayer = &HudWidgets::Node(root, "Flights", HudWidgets::Fill());
    BuildBuildMenus(root, hud);
    BuildShedMenu(root, hud, *references);
    // Must follow BuildShedMenu, which creates the ShedPanel that this call stores its frame in.
    BuildFridgeMenu(root, hud, *references);
    BuildProductionMenu(root, hud);
    // The games' own popups (the shop, the upgrade menu) come over their frames.
    BuildGameFrames(root, hud);
    BuildLandInfo(root, hud);
    BuildUpgradeMenu(root, hud);
    BuildLevelUpPopup(root, hud, *references);
    BuildShop(root, hud);
    BuildTaskPanels(root, hud, *references);
    BuildAnimalPopups(root, hud, *references);
    BuildAdOptionMenu(root, hud);
    BuildMossaPanel(root, hud);
    BuildInfoPopup(root, hud);
    BuildOverlays(root, hud, *references);
    return hud;
}
