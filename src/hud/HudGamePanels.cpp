// The task popups, the advert offer panel, the animal-cleaned popup and the frames of the
// marketplace and the three mini-games.
#include <string>

#include "core/Utils.h"
#include "hud/GameFrames.h"
#include "hud/HUDManager.h"
#include "hud/InfoPopupPanel.h"
#include "hud/LandPanel.h"
#include "hud/LevelUpPanel.h"
#include "hud/MarketPanel.h"
#include "hud/ProductionMenu.h"
#include "hud/ShedPanel.h"
#include "hud/ShopPanel.h"
#include "hud/TaskPanel.h"
#include "hud/UpgradePanel.h"
#include "platform/Ui.h"

using Enums::HUDState;

// --- Tasks -----------------------------------------------------------------------------------

void HUDManager::ShowTaskPopup() {
    // A reward collected over the open list returns to it: the list is not stacked on itself,
    // or closing it would leave its state behind.
    if (state_ != HUDState::TaskPopup) {
        PushState(HUDState::TaskPopup);
    }
    // Runs on a repeated call as well, when no state was pushed, so a list that is already open is
    // shown anew. Listeners are called before the panel is.
    OnTaskPopupShown.Invoke();
    if (TaskListPanel != nullptr) {
        TaskListPanel->ShowList();
    }
}

void HUDManager::HideTaskPopup() {
    // Only the open list closes; a stray second tap must not pop the state beneath it.
    if (state_ != HUDState::TaskPopup) {
        return;
    }
    PopState();
    if (TaskListPanel != nullptr) {
        TaskListPanel->HideList();
    }
}

void HUDManager::ShowTaskExclaimation() {
    if (TaskListPanel != nullptr) {
        TaskListPanel->ShowMarker(true);
    }
}

void HUDManager::HideTaskExclaimation() {
    if (TaskListPanel != nullptr) {
        TaskListPanel->ShowMarker(false);
    }
}

void HUDManager::ShowTaskComplete(std::string_view description, std::string_view prize,
                                  const engine::Sprite* prizeSprite) {
    PushState(HUDState::TaskComplete);  // a second completion stays on the first's state
    if (TaskListPanel != nullptr) {
        TaskListPanel->ShowComplete(description, prize, prizeSprite);
    }
}

// Closing the completion popup leads on to the task list. The pop comes first, so ShowTaskPopup
// sees the state beneath: if that was TaskPopup nothing more is pushed, and if it was Initialized
// the list is stacked on it.
void HUDManager::HideTaskComplete() {
    if (state_ != HUDState::TaskComplete) {
        return;
    }
    PopState();
    if (TaskListPanel != nullptr) {
        TaskListPanel->HideComplete();
    }
    ShowTaskPopup();
}

// --- Marketplace -----------------------------------------------------------------------------

void HUDManager::ShowMarketplaceExclaimation() {
    Utils::SetActive(true, {MarketplaceExclaimation});
}

void HUDManager::HideMarketplaceExclaimation() {
    Utils::SetActive(false, {MarketplaceExclaimation});
}

void HUDManager::ShowMarketMenu() {
    // The order of the two tests matters. ChangeState runs first and moves the state even when
    // there is no panel, while the panel is touched only if the move from Initialized succeeded.
    // Swapped, a missing panel would keep the state from moving at all.
    if (ChangeState(HUDState::Initialized, HUDState::MarketMenu) && Market != nullptr) {
        Market->Show(true);
    }
}

void HUDManager::HideMarketMenu() {
    if (ChangeState(HUDState::MarketMenu, HUDState::Initialized) && Market != nullptr) {
        Market->Show(false);
    }
}

// --- Advert offer ----------------------------------------------------------------------------

void HUDManager::ShowAdOptionMenu() {
    // The shop goes first, so the offer is stacked on what lay beneath the shop and closing the
    // offer does not bring the shop's state back. If the shop is not the current state, this call
    // does nothing.
    HideIAPMenu();
    PushState(HUDState::AdOptionMenu);
    ShowFrame(GameFrames::Frame::AdOption, true);
}

void HUDManager::HideAdOptionMenu() {
    if (state_ != HUDState::AdOptionMenu) {
        return;
    }
    ShowFrame(GameFrames::Frame::AdOption, false);
    PopState();
}

// --- Animal cleaned --------------------------------------------------------------------------

void HUDManager::ShowAnimalCleaned(Enums::Animal animalToShow, engine::SceneObject* prize,
                                   const engine::Sprite* awarded) {
    // The popup opens only from Initialized. If another menu is open the arguments go nowhere: the
    // panel is not called, and AnimalToShow keeps answering with what the panel had before.
    if (ChangeState(HUDState::Initialized, HUDState::AnimalCleanedPopup) && Frames != nullptr) {
        Frames->ShowAnimal(animalToShow, prize, awarded);
    }
}

void HUDManager::HideAnimalCleaned() {
    if (ChangeState(HUDState::AnimalCleanedPopup, HUDState::Initialized) && Frames != nullptr) {
        Frames->HideAnimal();
    }
}

// Without the frames the answer is the enumeration's zero value, not a separate mark for "no
// animal".
Enums::Animal HUDManager::AnimalToShow() const {
    return Frames != nullptr ? Frames->Animal() : Enums::Animal{};
}

// --- Mini-games ------------------------------------------------------------------------------

void HUDManager::ShowFrame(GameFrames::Frame frame, bool shown) {
    // The null check sits here once for the callers, which can move the state and leave the
    // drawing to this method even when there are no frames.
    if (Frames != nullptr) {
        Frames->Show(frame, shown);
    }
}

// The frame follows the state: if the game cannot be entered, because the HUD is in some state
// other than Initialized, nothing is drawn either. HideTopTrumps and the slots pair keep the same
// rule.
void HUDManager::ShowTopTrumps() {
    if (ChangeState(HUDState::Initialized, HUDState::TopTrumpsGame)) {
        ShowFrame(GameFrames::Frame::TopTrumps, true);
    }
}

void HUDManager::HideTopTrumps() {
    if (ChangeState(HUDState::TopTrumpsGame, HUDState::Initialized)) {
        ShowFrame(GameFrames::Frame::TopTrumps, false);
    }
}

void HUDManager::ShowSlotsGame() {
    if (ChangeState(HUDState::Initialized, HUDState::SlotsGame)) {
        ShowFrame(GameFrames::Frame::Slots, true);
    }
}

void HUDManager::HideSlotsGame() {
    if (ChangeState(HUDState::SlotsGame, HUDState::Initialized)) {
        ShowFrame(GameFrames::Frame::Slots, false);
    }
}

// Unlike the other two mini-games, this one is pushed on top of the current state instead of
// requiring Initialized. It therefore has no refusal to report and returns true, and closing it
// leads back to the state it was opened from.
bool HUDManager::ShowRecyclingGame() {
    PushState(HUDState::RecyclingGame);
    ShowFrame(GameFrames::Frame::Recycling, true);
    return true;
}

void HUDManager::HideRecyclingGame() {
    if (state_ != HUDState::RecyclingGame) {
        return;
    }
    PopState();
    ShowFrame(GameFrames::Frame::Recycling, false);
}

// --- What the player sees --------------------------------------------------------------------

const engine::SceneObject* HUDManager::OpenPanel() const {
    // The answer follows state_ alone, so only the topmost panel is reported and not those beneath
    // it. It can differ from what is still moving on screen: the shed menu gives up its state
    // before it slides out and is no longer reported, while the info popup keeps its state until
    // it has left. A state added to HUDState needs its own case here, or it is answered with null.
    switch (state_) {
        case HUDState::ShedMenu:
            return ShedMenus ? ShedMenus->ShedMenu : nullptr;
        case HUDState::FridgeMenu:
            return ShedMenus ? ShedMenus->FridgeMenu : nullptr;
        case HUDState::InfoPopup:
            return Info ? Info->InfoPopup : nullptr;
        case HUDState::IAPMenu:
            return Shop ? Shop->IAPMenu : nullptr;
        case HUDState::LevelUp:
            return LevelUp ? LevelUp->LevelUpPopup : nullptr;
        case HUDState::UpgradeMenu:
            return Upgrade ? Upgrade->UpgradeMenu : nullptr;
        case HUDState::RecyclingGame:
            return Frames ? Frames->RecyclingGame : nullptr;
        case HUDState::MarketMenu:
            // The market panel has no separate popup object to name, so the object that carries
            // the panel is reported. The test on Market must come first, as the address is taken
            // through it.
            return Market ? &Market->sceneObject() : nullptr;
        case HUDState::BuilderMenu:
            return ProductionPanel ? ProductionPanel->BuilderMenu : nullptr;
        case HUDState::SlotsGame:
            return Frames ? Frames->SlotsGame : nullptr;
        case HUDState::LandInfo:
            return Land ? Land->LandInfoPopup : nullptr;
        case HUDState::TopTrumpsGame:
            return Frames ? Frames->TopTrumpsGame : nullptr;
        case HUDState::AnimalCleanedPopup:
            return Frames ? Frames->AnimalPopup() : nullptr;
        case HUDState::AdOptionMenu:
            return Frames ? Frames->AdOptionMenu : nullptr;
        case HUDState::TaskComplete:
            return TaskListPanel ? TaskListPanel->TaskCompletePopup : nullptr;
        case HUDState::TaskPopup:
            return TaskListPanel ? TaskListPanel->TaskPopup : nullptr;
        default:
            return nullptr;  // the island, a build menu or Mossa's speech
    }
}
