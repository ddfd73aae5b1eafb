/*
 * Start brings the pages and tab buttons in line with ActiveTab; after that ToggleTab moves it,
 * and both leave the showing and shading to ShowTab. A tap goes to the registered HUD, which opens
 * the menu.
 */
#include "production/Shed.h"

#include "core/Constants.h"
#include "platform/DumpRegistry.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Tap.h"
#include "platform/Ui.h"
#include "production/ProductionHud.h"

void Shed::Start() {
    // The scene's pages and tabs start as the active page says: that one shown, the rest hidden.
    for (int tab = 0; tab < static_cast<int>(Tabs.size()); ++tab) {
        ShowTab(tab, tab == ActiveTab);
    }
    if (engine::DumpRegistry* registry = engine::DumpRegistry::Find(scene())) {
        // The dumped page is null when ActiveTab lies outside Tabs or points at an empty slot.
        registry->Add("shed", sceneObject(), [this]() -> nlohmann::ordered_json {
            const auto tab = static_cast<size_t>(ActiveTab);
            const bool known = ActiveTab >= 0 && tab < Tabs.size() && Tabs[tab] != nullptr;
            return {{"page", known ? nlohmann::ordered_json(Tabs[tab]->name())
                                   : nlohmann::ordered_json(nullptr)}};
        });
    }
}

void Shed::OnPointerUp(engine::Tap& tap) {
    ProductionHud* hud = ProductionHud::Find();
    // The HUD is tested first, so without one the tap is not taken.
    if (hud != nullptr && tap.Take()) {
        hud->ShowShedMenu();
    }
}

void Shed::ToggleTab(int show) {
    // The page already shown and a page that does not exist, such as 3 of three, change nothing.
    if (show == ActiveTab || show < 0 || show >= static_cast<int>(Tabs.size())) {
        return;
    }
    ShowTab(ActiveTab, false);
    ActiveTab = show;
    ShowTab(ActiveTab, true);
}

void Shed::ShowTab(int tab, bool shown) {
    if (tab < 0) {
        return;
    }
    const auto index = static_cast<size_t>(tab);
    if (index < Tabs.size() && Tabs[index] != nullptr) {
        Tabs[index]->SetActive(shown);
    }
    // The two lists are checked apart, so a page without a button image still switches.
    if (index < TabImages.size() && TabImages[index] != nullptr) {
        TabImages[index]->color =
            shown ? Constants::COLOR_TAB_SELECTED : Constants::COLOR_TAB_UNSELECTED;
    }
}
