// The HUD's operations on the production menu: the state moves here, the menu does the rest.
#include "hud/HUDManager.h"
#include "hud/ProductionMenu.h"
#include "production/Producer.h"

using Enums::HUDState;

// The link is made before the menu is shown, so the panel already belongs to this producer when it
// opens. If the builder menu is open already, ShowBuilderMenu returns early and only the link
// changes.
void HUDManager::ShowProducerMenu(Producer& producer) {
    if (ProductionPanel == nullptr) {
        return;
    }
    ProductionPanel->Link(producer);
    ShowBuilderMenu(producer.ProducerName);
}

void HUDManager::ForgetProducer(const Producer& producer) {
    if (ProductionPanel != nullptr) {
        ProductionPanel->Forget(producer);
    }
}

// Does nothing while the menu is open, so its state is not stacked on itself and one
// HideBuilderMenu is enough to leave it. A panel without a BuilderMenu object is refused too,
// before any state is pushed.
void HUDManager::ShowBuilderMenu(Enums::Builder name) {
    if (ProductionPanel == nullptr || ProductionPanel->BuilderMenu == nullptr ||
        state_ == HUDState::BuilderMenu) {
        return;
    }
    PushState(HUDState::BuilderMenu);
    ProductionPanel->Show(name);
}

void HUDManager::ShowCleaningStationMenu() {
    ShowBuilderMenu(Enums::Builder::CleaningStation);
}

// Works only while the builder menu is the current state. With something opened above it the call
// is ignored, because the pop would take off that other state instead.
void HUDManager::HideBuilderMenu() {
    if (state_ != HUDState::BuilderMenu) {
        return;
    }
    PopState();
    if (ProductionPanel != nullptr) {
        ProductionPanel->Hide();
    }
}

void HUDManager::OnBuilderMenuItemSelected() {
    if (ProductionPanel != nullptr) {
        ProductionPanel->OnItemSelected();
    }
}

void HUDManager::Produce() {
    if (ProductionPanel != nullptr) {
        ProductionPanel->Produce();
    }
}

void HUDManager::UpdateUpgradeButton(Enums::Builder name) {
    if (ProductionPanel != nullptr) {
        ProductionPanel->UpdateUpgradeButton(name);
    }
}

// The result is a reference, so the fallback has to outlive the call: hence the static empty
// vector. Callers must check the size before they index, since without a panel there are no
// entries.
const std::vector<bool>& HUDManager::IngredientStatus() const {
    static const std::vector<bool> none;
    return ProductionPanel != nullptr ? ProductionPanel->IngredientStatus() : none;
}

int HUDManager::BuilderMenuLastProductSelected() const {
    return ProductionPanel != nullptr ? ProductionPanel->LastProductSelected() : 0;
}
