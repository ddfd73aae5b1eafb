// The HUD's operations on the build menus and the shed and fridge menus: the state moves here,
// the panels do the rest.
#include <string>

#include "core/Utils.h"
#include "economy/SettingsManager.h"
#include "hud/BuildMenus.h"
#include "hud/HUDManager.h"
#include "hud/ShedPanel.h"
#include "platform/Ui.h"

using Enums::HUDState;

// Pairs a build menu with the state in which it is open, so that OpenMenu, CloseMenu and
// PressMenuButton serve all four menus with the same code. SelectedState must be extended along
// with it: Tools, for example, gives ToolsMenu here and ToolSelected there.
HUDState HUDManager::MenuState(BuildMenu menu) {
    switch (menu) {
        case BuildMenu::Seeds:
            return HUDState::SeedsMenu;
        case BuildMenu::Tools:
            return HUDState::ToolsMenu;
        case BuildMenu::Machines:
            return HUDState::MachinesMenu;
        case BuildMenu::Workshops:
            return HUDState::WorkshopsMenu;
    }
    // Reached only by a value outside the four cases above. With no default label, a compiler can
    // warn when a new menu is left out of the switch.
    return HUDState::SeedsMenu;
}

// The state in which an item picked from the menu is held. ApplySelection enters it once the menu
// has closed, and PressMenuButton knows by it that the next press should drop the selection.
HUDState HUDManager::SelectedState(BuildMenu menu) {
    switch (menu) {
        case BuildMenu::Seeds:
            return HUDState::SeedSelected;
        case BuildMenu::Tools:
            return HUDState::ToolSelected;
        case BuildMenu::Machines:
            return HUDState::MachineSelected;
        case BuildMenu::Workshops:
            return HUDState::WorkshopSelected;
    }
    return HUDState::SeedSelected;
}

// --- Prices and locks ------------------------------------------------------------------------

void HUDManager::UpdatePrice(Enums::GrowableName name) {
    if (Menus != nullptr) {
        Menus->UpdatePrice(name);
    }
}

void HUDManager::UpdatePrice(Enums::ToolName name) {
    if (Menus != nullptr) {
        Menus->UpdatePrice(name);
    }
}

void HUDManager::UpdatePrice(Enums::MachineName name) {
    if (Menus != nullptr) {
        Menus->UpdatePrice(name);
    }
}

void HUDManager::UpdatePrice(Enums::WorkshopName name) {
    if (Menus != nullptr) {
        Menus->UpdatePrice(name);
    }
}

void HUDManager::UpdateMenus() {
    // Without settings there is no level to go by, so the locks, the buttons and the level text
    // are all left as they are.
    const SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return;
    }
    const int level = settings->CurrentExperienceLevel();
    if (Menus != nullptr) {
        Menus->UpdateLocks(level);
    }
    if (ShedMenus != nullptr) {
        ShedMenus->UpdateLocks(level);
    }
    UpdateLandMenuButton();
    // The marketplace and the card game open from level 4.
    Utils::SetActive(level > 3, {MarketButton, TopTrumpButton});
    if (LevelNumberText != nullptr) {
        LevelNumberText->text = "Level " + std::to_string(level);
    }
}

// --- Show and hide ---------------------------------------------------------------------------

bool HUDManager::OpenMenu(BuildMenu menu) {
    // A menu opens only from Initialized; while another one is open, or an item is selected, the
    // call returns false and the panel is not touched. The result tells whether the state moved,
    // so it is true even when there are no Menus to show.
    if (!ChangeState(HUDState::Initialized, MenuState(menu))) {
        return false;
    }
    if (Menus != nullptr) {
        Menus->Show(menu);
    }
    return true;
}

// Closes this menu only from its own open state, so closing Tools while Seeds is open changes
// nothing and returns false.
bool HUDManager::CloseMenu(BuildMenu menu) {
    if (!ChangeState(MenuState(menu), HUDState::Initialized)) {
        return false;
    }
    if (Menus != nullptr) {
        Menus->Hide(menu);
    }
    return true;
}

void HUDManager::ShowSeedsMenu() {
    OpenMenu(BuildMenu::Seeds);
}

void HUDManager::HideSeedsMenu() {
    CloseMenu(BuildMenu::Seeds);
}

void HUDManager::ShowToolsMenu() {
    OpenMenu(BuildMenu::Tools);
}

void HUDManager::HideToolsMenu() {
    CloseMenu(BuildMenu::Tools);
}

void HUDManager::ShowMachinesMenu() {
    OpenMenu(BuildMenu::Machines);
}

void HUDManager::HideMachinesMenu() {
    CloseMenu(BuildMenu::Machines);
}

void HUDManager::ShowWorkshopsMenu() {
    OpenMenu(BuildMenu::Workshops);
}

void HUDManager::HideWorkshopsMenu() {
    CloseMenu(BuildMenu::Workshops);
}

// One button, three effects. For Seeds, a press in Initialized opens the menu, a press in
// SeedsMenu closes it, and a press in SeedSelected drops the chosen seed without opening anything.
// In any other state, such as ToolsMenu, the press reaches OpenMenu, which refuses it.
void HUDManager::PressMenuButton(BuildMenu menu) {
    if (state_ == SelectedState(menu)) {
        Unselect(menu);
        return;
    }
    if (state_ == MenuState(menu)) {
        CloseMenu(menu);
    } else {
        OpenMenu(menu);
    }
}

// --- Shed and fridge -------------------------------------------------------------------------

void HUDManager::ShowShedMenu() {
    if (ChangeState(HUDState::Initialized, HUDState::ShedMenu) && ShedMenus != nullptr) {
        ShedMenus->ShowShed();
    }
}

void HUDManager::HideShedMenu() {
    if (ChangeState(HUDState::ShedMenu, HUDState::Initialized) && ShedMenus != nullptr) {
        // Opened again while it was leaving: it stays.
        ShedMenus->HideShed([this] { return state_ == HUDState::ShedMenu; });
    }
}

void HUDManager::ShowFridgeMenu() {
    if (ChangeState(HUDState::Initialized, HUDState::FridgeMenu) && ShedMenus != nullptr) {
        ShedMenus->ShowFridge();
    }
}

void HUDManager::HideFridgeMenu() {
    if (ChangeState(HUDState::FridgeMenu, HUDState::Initialized) && ShedMenus != nullptr) {
        // As with the shed, the panel is given a question and not an answer: state_ has already
        // left FridgeMenu here, but it may be back there by the time the panel has finished
        // moving.
        ShedMenus->HideFridge([this] { return state_ == HUDState::FridgeMenu; });
    }
}

void HUDManager::UpdateFridgeMenu() {
    if (ShedMenus != nullptr) {
        ShedMenus->RefreshFridge();
    }
}

void HUDManager::UpdateProductAmount(Enums::Product product) {
    if (ShedMenus != nullptr) {
        ShedMenus->UpdateProductAmount(product);
    }
}
