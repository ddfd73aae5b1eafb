#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "hud/BuildMenus.h"
#include "hud/GameFrames.h"
#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"
#include "production/ProductionHud.h"

namespace engine {
class Canvas;
class RectTransform;
class SceneObject;
class Text;
struct Sprite;
}  // namespace engine
class GuidePort;
class InfoPopupPanel;
class LandPanel;
class LevelUpPanel;
class MarketPanel;
class MossaSpeech;
class Producer;
class ProductionMenu;
class ShedPanel;
class ShopPanel;
class TaskPanel;
class UpgradePanel;

/// The heads-up display: the counters along the top, the HUD state that tells the rest of the
/// game what the player is doing, and the one facade over the HUD's menus and popups.
///
/// Menus and exclusive panels open only from Initialized (ChangeState); popups and overlays push
/// onto whatever state is up and pop back to it; a selection sets its state directly. Taps on
/// the island act only in the world states (IsWorldState). The state lives in this object, so a
/// new load of the game scene starts from Initialized with an empty stack.
///
/// Each menu and popup is a panel of its own (BuildMenus, ShedPanel, ProductionMenu,
/// InfoPopupPanel, ShopPanel, LevelUpPanel, UpgradePanel, LandPanel, TaskPanel, MarketPanel,
/// GameFrames, MossaSpeech) that holds its scene references and does its showing; the
/// operations here move the state and hand the rest to the panel.
///
/// The HUD registers with SettingsManager as the economy's HudPort, and as the production
/// buildings' ProductionHud, when the scene has been built. The scene's content sets every scene
/// reference and panel below before the HUD starts. The operations are spread over these files:
/// HUDManager.cpp (state, start-up, counters), HudMenus.cpp (build and shed menus),
/// HudSelection.cpp (selection), HudPopups.cpp (info popup, shop, level-up, land, Mossa, the
/// harvest flight), HudBuilderMenu.cpp (production menu) and HudGamePanels.cpp (tasks, advert
/// offer, animal cleaned, market and game frames).
class HUDManager : public engine::Singleton<HUDManager>, public ProductionHud {
  public:
    /// The four build menus, in the order their states and selections are numbered.
    using BuildMenu = BuildMenus::Menu;

    // --- State -------------------------------------------------------------------------------
    Enums::HUDState State() const { return state_; }
    /// The states beneath the current one, the most recent last.
    const std::vector<Enums::HUDState>& StateStack() const { return stateStack_; }
    /// Initialized or one of the four selection states: the island takes taps.
    bool IsWorldState() const;
    /// Raised after every change of State.
    engine::SimpleEvent OnStateChange;
    /// Raised whenever the land button is shown because more land can be bought.
    engine::SimpleEvent OnLandAvailable;
    /// Raised after each land purchase attempt from the land menu, also a refused one.
    engine::SimpleEvent OnLandExpanded;

    // What the player picked last in each build menu; each keeps its value after an unselect.
    Enums::GrowableName SelectedSeed{};
    Enums::ToolName SelectedTool{};
    Enums::MachineName SelectedMachine{};
    Enums::WorkshopName SelectedWorkshop{};

    /// When true, coming back from the background does not reload the game.
    bool PreventReloading = false;
    /// Harvest icons flying to the shed icon.
    int MovingHarvests() const { return movingHarvests_; }

    // --- Counters ----------------------------------------------------------------------------
    void UpdateMoney();
    void UpdateDiamond();
    void UpdateExperience();
    void UpdateCo2();
    void UpdateWater();
    void UpdatePrice(Enums::GrowableName name);
    void UpdatePrice(Enums::ToolName name);
    void UpdatePrice(Enums::MachineName name) override;
    void UpdatePrice(Enums::WorkshopName name);
    /// Refreshes the stock figure of the product's row in the shed menu.
    void UpdateProductAmount(Enums::Product product);

    // --- Menus -------------------------------------------------------------------------------
    void ShowSeedsMenu();
    void HideSeedsMenu();
    void ShowToolsMenu();
    void HideToolsMenu();
    void ShowMachinesMenu();
    void HideMachinesMenu();
    void ShowWorkshopsMenu();
    void HideWorkshopsMenu();
    /// What a menu button does: drops its kind's selection, or closes its open menu, or opens it.
    void PressMenuButton(BuildMenu menu);
    void ShowShedMenu() override;
    void HideShedMenu();
    /// The fridge's stock against its capacity; the fridge opens it when tapped while working.
    void ShowFridgeMenu() override;
    void HideFridgeMenu();
    /// Shows the fridge menu's capacity and model again after the fridge has changed.
    void UpdateFridgeMenu() override;

    // --- Selection ---------------------------------------------------------------------------
    // A selection the player cannot afford opens the shop instead; a building already built
    // tells the player so. Called by the menu items with the item's picture.
    void SelectSeed(int seedNumber, const engine::Sprite* seedImage);
    void SelectTool(int toolNumber, const engine::Sprite* toolImage);
    void SelectMachine(int machineNumber, const engine::Sprite* machineImage);
    void SelectWorkshop(int workshopNumber, const engine::Sprite* workshopImage);
    // Back to Initialized from whatever state, with the menu button's badge hidden.
    void UnselectSeed();
    void UnselectTool();
    void UnselectMachine();
    void UnselectWorkshop();

    // --- Popups and panels -------------------------------------------------------------------
    /// Shows a message; with a callback, a button captioned `buttonMessage` that runs it (the
    /// button does not close the popup by itself). A message while one is shown is dropped.
    void ShowInfoPopup(std::string_view message, std::function<void()> callback = {},
                       std::string_view buttonMessage = {}) override;
    /// Closes the info popup; `callback` runs once it has gone and the state is back.
    void HideInfoPopup(std::function<void()> callback = {}) override;
    /// The shop: coin packs for diamonds.
    void ShowIAPMenu() override;
    /// Closes the shop; nothing happens outside the shop state.
    void HideIAPMenu() override;
    /// The level-up popup for the level just reached, three unlocks per page.
    void ShowLevelUp(int level) override;
    void HideLevelUp();
    void LevelUpNext();
    void LevelUpPrev();
    int LevelUpCurrentPage() const;
    int LevelUpMaxPage() const;
    /// A confirm dialog with a message and one buy button that runs `callback`.
    void ShowUpgradeMenu(std::string_view message, std::string_view buttonText,
                         std::function<void()> callback) override;
    void HideUpgradeMenu() override;
    /// Closes the upgrade menu and pays `price` coins for the upgrade it offered; short of
    /// coins, opens the shop instead and returns false.
    bool PayForUpgrade(int price) override;
    /// Offers the next land expansion through the upgrade menu.
    void ShowLandMenu();
    /// The table of land levels.
    void ShowLandInfo();
    void HideLandInfo();
    /// Mossa speaks the texts one tap at a time; the world waits in Tutorial meanwhile.
    void ShowMossa(std::vector<std::string> messages);
    void HideMossa();
    /// Flies a harvest icon, just placed on MainCanvas, to ShedIcon and destroys it there.
    void MoveHarvest(engine::SceneObject& go);

    // --- Task, advert, animal and game panels (HudGamePanels.cpp) ----------------------------
    /// Raised each time the task list opens; the tasks mark themselves seen.
    engine::SimpleEvent OnTaskPopupShown;
    void ShowTaskPopup();
    void HideTaskPopup();
    void ShowTaskExclaimation();
    void HideTaskExclaimation();
    /// The reward of a finished task. A second completion while it is open overwrites its texts
    /// and pushes no second state.
    void ShowTaskComplete(std::string_view description, std::string_view prize,
                          const engine::Sprite* prizeSprite);
    /// Closing a reward always opens the task list.
    void HideTaskComplete();
    void ShowMarketplaceExclaimation();
    void HideMarketplaceExclaimation();
    void ShowMarketMenu();
    void HideMarketMenu();
    /// The advert offer panel; it takes the shop's place.
    void ShowAdOptionMenu();
    void HideAdOptionMenu();
    /// The thank-you popup of a cleaned animal, its prize image showing the reward `awarded`.
    void ShowAnimalCleaned(Enums::Animal animalToShow, engine::SceneObject* prize,
                           const engine::Sprite* awarded);
    void HideAnimalCleaned();
    Enums::Animal AnimalToShow() const;
    void ShowTopTrumps();
    void HideTopTrumps();
    void ShowSlotsGame();
    void HideSlotsGame();
    /// Opens over whatever is up; always true.
    bool ShowRecyclingGame();
    void HideRecyclingGame();

    // --- Production menu (HudBuilderMenu.cpp) -----------------------------------------------
    /// Links the menu to the building and opens it for the building's kind.
    void ShowProducerMenu(Producer& producer) override;
    void ForgetProducer(const Producer& producer) override;
    /// Opens the production menu of the building kind `name` for the building linked last.
    void ShowBuilderMenu(Enums::Builder name);
    void ShowCleaningStationMenu();
    void HideBuilderMenu();
    /// Shows the recipe of the product the list has come to rest on.
    void OnBuilderMenuItemSelected();
    /// The create button: orders the selected product, or shakes the missing ingredients.
    void Produce();
    /// Shows the menu's upgrade button exactly while the building offers an upgrade.
    void UpdateUpgradeButton(Enums::Builder name) override;
    /// Whether each ingredient of the selected product is in stock, in recipe order.
    const std::vector<bool>& IngredientStatus() const;
    int BuilderMenuLastProductSelected() const;

    /// The tutorial director registers itself here (nullptr when it goes).
    void SetGuide(GuidePort* guide) { guide_ = guide; }

    // --- Scene references, set by the content ------------------------------------------------
    engine::Canvas* MainCanvas = nullptr;
    engine::RectTransform* Co2ProgressBar = nullptr;
    engine::RectTransform* ExperienceProgressBar = nullptr;
    engine::RectTransform* WaterProgressBar = nullptr;
    engine::Text* WaterText = nullptr;
    engine::Text* DiamondText = nullptr;
    engine::Text* MoneyText = nullptr;
    engine::Text* Co2Text = nullptr;
    engine::Text* Co2Text2 = nullptr;
    engine::Text* ExperienceText = nullptr;
    engine::Text* LevelNumberText = nullptr;
    engine::SceneObject* MarketButton = nullptr;
    /// The exclamation mark on the marketplace button.
    engine::SceneObject* MarketplaceExclaimation = nullptr;
    engine::SceneObject* TopTrumpButton = nullptr;
    /// Full-screen and transparent: while active it swallows every tap on the UI.
    engine::SceneObject* UIBlocker = nullptr;
    engine::SceneObject* ShedIcon = nullptr;
    /// Where harvests and their CO2 fly: over the island and the buttons, under every menu and
    /// popup. Spans the whole canvas.
    engine::SceneObject* FlightLayer = nullptr;

    // --- Panels, set by the content ----------------------------------------------------------
    BuildMenus* Menus = nullptr;
    /// The shed menu and the fridge menu.
    ShedPanel* ShedMenus = nullptr;
    /// The production menu of workshops and producing machines.
    ProductionMenu* ProductionPanel = nullptr;
    InfoPopupPanel* Info = nullptr;
    ShopPanel* Shop = nullptr;
    LevelUpPanel* LevelUp = nullptr;
    UpgradePanel* Upgrade = nullptr;
    /// The land button and the table of land levels.
    LandPanel* Land = nullptr;
    /// The task list, the reward popup of a finished task and the task button's marker.
    TaskPanel* TaskListPanel = nullptr;
    /// The marketplace's frame.
    MarketPanel* Market = nullptr;
    /// The mini-games' frames, the advert offer and the cleaned animal's popup.
    GameFrames* Frames = nullptr;
    /// The speech panel Mossa uses while no tutorial director is in the game.
    MossaSpeech* MossaPanel = nullptr;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    // State machine (HUDManager.cpp).
    bool ChangeState(Enums::HUDState correctState, Enums::HUDState nextState);
    void PushState(Enums::HUDState newState);
    void PopState();
    /// Assigns the state with its trace lines and raises OnStateChange.
    void SetState(Enums::HUDState next);
    void UpdateLandMenuButton();
    void HookEconomy();
    void UnhookEconomy();
    /// The state dump's "hud" (state and stack), "popup" (the info popup's text, or null) and
    /// "panel" (the name of the open panel, or null).
    void AddDumpSections();

    // Menus (HudMenus.cpp) and selection (HudSelection.cpp).
    void UpdateMenus();
    static Enums::HUDState MenuState(BuildMenu menu);
    static Enums::HUDState SelectedState(BuildMenu menu);
    /// From Initialized to the menu's state, with the menu shown; false when not in Initialized.
    bool OpenMenu(BuildMenu menu);
    /// From the menu's state back to Initialized, with the menu hidden.
    bool CloseMenu(BuildMenu menu);
    /// Whether the player can pay `price` in `currency`; a NotForSale price is never affordable.
    static bool CanAfford(Enums::Currency currency, int price);
    /// Shows the menu button's badge with the item's picture, hides the menu and sets the state.
    void ApplySelection(BuildMenu menu, const engine::Sprite* image);
    void Unselect(BuildMenu menu);
    template <class Name, class Catalogue>
    void SelectBuildable(BuildMenu menu, const Catalogue& catalogue, int number,
                         const engine::Sprite* image);

    // Game panels (HudGamePanels.cpp).
    void ShowFrame(GameFrames::Frame frame, bool shown);

    // Popups (HudPopups.cpp).
    engine::Routine InfoPopupShown();
    engine::Routine InfoPopupHidden(std::function<void()> callback);
    engine::Routine MossaSpeaks(std::vector<std::string> messages);
    engine::Routine MoveHarvestRoutine(engine::SceneObject& go);
    /// Closes an overlay that pushed `overlay`, also when another has opened above it since.
    void LeaveOverlay(Enums::HUDState overlay);
    /// One harvest icon fewer in flight; the shed icon goes with the last.
    void LandHarvest();
    /// The panel or popup of the current state, for the state dump (nullptr when none).
    const engine::SceneObject* OpenPanel() const;

    Enums::HUDState state_ = Enums::HUDState::Initialized;
    std::vector<Enums::HUDState> stateStack_;
    GuidePort* guide_ = nullptr;
    int movingHarvests_ = 0;
    bool infoPopupShown_ = false;  ///< shown and not yet closing
    bool paused_ = false;
    /// Removes the HUD's listeners from the economy's events.
    std::vector<std::function<void()>> unhooks_;
};
