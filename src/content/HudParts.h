#pragma once

// The pieces of the HUD's content, each built under the canvas root in drawing order (later
// pieces are drawn over earlier ones and take taps first).

namespace engine {
class SceneObject;
}
class HUDManager;
class SharedReferences;

void BuildTopBar(engine::SceneObject& root, HUDManager& hud);
void BuildSideButtons(engine::SceneObject& root, HUDManager& hud);
void BuildBuildMenus(engine::SceneObject& root, HUDManager& hud);
/// The shed menu with one stock row per product, which become SharedReferences::Products, on
/// pages that the island's shed switches.
void BuildShedMenu(engine::SceneObject& root, HUDManager& hud, SharedReferences& references);
/// The fridge menu, on the shed menu's panel, with the shared upgrade button
/// (SharedReferences::UpgradeButton).
void BuildFridgeMenu(engine::SceneObject& root, HUDManager& hud, SharedReferences& references);
/// The production menu of workshops and producing machines.
void BuildProductionMenu(engine::SceneObject& root, HUDManager& hud);
/// The table of land levels, on the land's panel that the side buttons made.
void BuildLandInfo(engine::SceneObject& root, HUDManager& hud);
void BuildUpgradeMenu(engine::SceneObject& root, HUDManager& hud);
void BuildLevelUpPopup(engine::SceneObject& root, HUDManager& hud, SharedReferences& references);
void BuildShop(engine::SceneObject& root, HUDManager& hud);
/// The task list with its row template, and the reward popup of a finished task; after the
/// side buttons, whose task button carries the list's marker.
void BuildTaskPanels(engine::SceneObject& root, HUDManager& hud, SharedReferences& references);
/// The advert offer panel that the shop leads to, among the game frames.
void BuildAdOptionMenu(engine::SceneObject& root, HUDManager& hud);
/// The thank-you popup of each rescuable animal, with its prize image.
void BuildAnimalPopups(engine::SceneObject& root, HUDManager& hud, SharedReferences& references);
/// The marketplace's five offer views in a column under the frame's panel, and the frame's
/// MarketPanel; returns the column.
engine::SceneObject& BuildMarketOffers(engine::SceneObject& frame, engine::SceneObject& panel);
/// The frames of the marketplace and the three mini-games, on the HUD's GameFrames and the
/// marketplace's MarketPanel.
void BuildGameFrames(engine::SceneObject& root, HUDManager& hud);
void BuildMossaPanel(engine::SceneObject& root, HUDManager& hud);
void BuildInfoPopup(engine::SceneObject& root, HUDManager& hud);
/// The shed icon harvests fly to, and the blocker over everything.
void BuildOverlays(engine::SceneObject& root, HUDManager& hud, SharedReferences& references);
