// The HUD's selection of seeds and buildings from the build menus, and its undoing.
#include <string>

#include "core/Constants.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/BuildMenus.h"
#include "hud/HUDManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

using Enums::Currency;
using Enums::HUDState;

namespace {

// The numbers come in as plain integers and are tested before they are cast to a name. With five
// names, 0 to 4 pass, while -1 and 5 do not. This relies on the names being numbered from 0
// without gaps.
template <class Name>
bool IsNameIndex(int number) {
    return number >= 0 && number < Enums::Count<Name>();
}

}  // namespace

// --- Selection -------------------------------------------------------------------------------

bool HUDManager::CanAfford(Currency currency, int price) {
    // Only compares and takes nothing from the balance. Without a score there is no balance, so
    // nothing can be afforded.
    const ScoreManager* score = ScoreManager::Instance;
    if (score == nullptr) {
        return false;
    }
    switch (currency) {
        case Currency::Money:
            // The exact price is enough: 100 coins buy an item for 100.
            return score->Money() >= static_cast<float>(price);
        case Currency::Diamond:
            return score->Diamond() >= price;
        case Currency::NotForSale:
            return false;
    }
    return false;
}

void HUDManager::ApplySelection(BuildMenu menu, const engine::Sprite* image) {
    if (Menus != nullptr) {
        Menus->ShowBadge(menu, image);
    }
    // The close must come before SetState. CloseMenu hides the panel only while the state is the
    // menu's open one, so with the selected state already set it would refuse and leave the menu
    // on screen. SetState then replaces the Initialized that CloseMenu leaves behind.
    CloseMenu(menu);
    SetState(SelectedState(menu));
}

void HUDManager::SelectSeed(int seedNumber, const engine::Sprite* seedImage) {
    if (!IsNameIndex<Enums::GrowableName>(seedNumber)) {
        engine::Log::Warning("no seed number " + std::to_string(seedNumber) + " to select");
        return;
    }
    const auto seed = static_cast<Enums::GrowableName>(seedNumber);
    const GrowableProperties::Entry& entry = GrowableProperties::Get(seed);
    // Any currency other than coins is paid in diamonds.
    const Currency payment =
        entry.currency == Currency::Money ? Currency::Money : Currency::Diamond;
    // A seed that costs too much leads to the shop, and the earlier selection, the badge and the
    // open menu's panel are not changed.
    if (!CanAfford(payment, entry.price)) {
        ShowIAPMenu();
        return;
    }
    SelectedSeed = seed;
    ApplySelection(BuildMenu::Seeds, seedImage);
}

// Shared by tools, machines and workshops. Name sets the valid range and the catalogue's index
// type, while menu picks the field to store into, so the two must belong together: with Tools and
// MachineName, a machine's number would end up in SelectedTool. Every refusal returns before a
// field is written.
template <class Name, class Catalogue>
void HUDManager::SelectBuildable(BuildMenu menu, const Catalogue& catalogue, int number,
                                 const engine::Sprite* image) {
    if (!IsNameIndex<Name>(number)) {
        engine::Log::Warning("no building number " + std::to_string(number) + " to select");
        return;
    }
    const auto& entry = catalogue[static_cast<Name>(number)];
    // Asked before the price, because CanAfford refuses such an entry as well and the player would
    // be sent to the shop instead of being told that it is already built.
    if (entry.currency == Currency::NotForSale) {
        ShowInfoPopup(Constants::MESSAGE_ALREADY_BUILT);
        return;
    }
    if (!CanAfford(entry.currency, entry.price)) {
        ShowIAPMenu();
        return;
    }
    // The field is set before the state changes, so OnStateChange's listeners read it.
    switch (menu) {
        case BuildMenu::Tools:
            SelectedTool = static_cast<Enums::ToolName>(number);
            break;
        case BuildMenu::Machines:
            SelectedMachine = static_cast<Enums::MachineName>(number);
            break;
        case BuildMenu::Workshops:
            SelectedWorkshop = static_cast<Enums::WorkshopName>(number);
            break;
        // Listed to complete the switch; seeds have their own path in SelectSeed.
        case BuildMenu::Seeds:
            break;
    }
    ApplySelection(menu, image);
}

void HUDManager::SelectTool(int toolNumber, const engine::Sprite* toolImage) {
    SelectBuildable<Enums::ToolName>(
        BuildMenu::Tools, SettingsManager::Instance->catalogues().tools, toolNumber, toolImage);
}

void HUDManager::SelectMachine(int machineNumber, const engine::Sprite* machineImage) {
    SelectBuildable<Enums::MachineName>(BuildMenu::Machines,
                                        SettingsManager::Instance->catalogues().machines,
                                        machineNumber, machineImage);
}

void HUDManager::SelectWorkshop(int workshopNumber, const engine::Sprite* workshopImage) {
    SelectBuildable<Enums::WorkshopName>(BuildMenu::Workshops,
                                         SettingsManager::Instance->catalogues().workshops,
                                         workshopNumber, workshopImage);
}

// Only the badge and the state are reset. SelectedSeed and its siblings keep their last value, so
// it is the state, not the field, that tells whether something is selected.
void HUDManager::Unselect(BuildMenu menu) {
    if (Menus != nullptr) {
        Menus->HideBadge(menu);
    }
    SetState(HUDState::Initialized);
}

void HUDManager::UnselectSeed() {
    Unselect(BuildMenu::Seeds);
}

void HUDManager::UnselectTool() {
    Unselect(BuildMenu::Tools);
}

void HUDManager::UnselectMachine() {
    Unselect(BuildMenu::Machines);
}

void HUDManager::UnselectWorkshop() {
    Unselect(BuildMenu::Workshops);
}
