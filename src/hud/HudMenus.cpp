// The HUD's build menus and shed menu: prices and locks, the items' buttons, and the show and
// hide animations.
#include <string>

#include "building/BuildableAvailability.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/SettingsManager.h"
#include "hud/FridgePanel.h"
#include "hud/HUDManager.h"
#include "hud/PanelMotion.h"
#include "hud/TweenUtility.h"
#include "plants/GrowableProperties.h"
#include "platform/Animator.h"
#include "platform/Ui.h"
#include "production/ProductProperties.h"

using Enums::Currency;
using Enums::HUDState;

namespace {

constexpr float kItemStagger = 0.01f;  // between two items' animations
constexpr float kMenuHideTail = 0.2f;  // the last item's dispose plays out before the menu goes

engine::SceneObject* Item(engine::SceneObject* content, int index) {
    return content ? content->child(static_cast<size_t>(index)) : nullptr;
}

engine::Button* ItemButton(engine::SceneObject* item) {
    return item ? item->GetComponent<engine::Button>() : nullptr;
}

// The item's price tag (the currency image) and, beside it, the price label.
struct PriceParts {
    engine::SceneObject* tag = nullptr;
    engine::Text* label = nullptr;
};

PriceParts Price(engine::SceneObject* item) {
    if (item == nullptr) {
        return {};
    }
    engine::SceneObject* label = Utils::GetChild(*item, {0, 0, 1});
    return {Utils::GetChild(*item, {0, 0, 0}),
            label ? label->GetComponent<engine::Text>() : nullptr};
}

void ShowPriceText(engine::SceneObject* item, std::string_view text) {
    PriceParts parts = Price(item);
    Utils::SetActive(false, {parts.tag});
    if (parts.label != nullptr) {
        parts.label->text = std::string(text);
    }
}

void ShowPrice(engine::SceneObject* item, Currency currency, int price) {
    if (currency == Currency::NotForSale) {
        ShowPriceText(item, Constants::TEXT_NOT_FOR_SALE);
        return;
    }
    PriceParts parts = Price(item);
    if (parts.label != nullptr) {
        parts.label->text = std::to_string(price);
    }
    if (parts.tag == nullptr) {
        return;
    }
    if (auto* image = parts.tag->GetComponent<engine::Image>()) {
        const SharedReferences* references = SharedReferences::Instance;
        if (references != nullptr) {
            image->sprite = currency == Currency::Diamond ? references->SpriteDiamonds
                                                          : references->SpriteCoins;
        }
    }
    parts.tag->SetActive(true);
}

// The plate at the end of a locked item naming the level that unlocks it; 0 takes it away.
void ShowUnlockLevel(engine::SceneObject* item, int level) {
    engine::SceneObject* unlock = item ? item->FindChild("UnlockLevel") : nullptr;
    if (unlock == nullptr) {
        return;
    }
    unlock->SetActive(level > 0);
    engine::SceneObject* label = Utils::GetChild(*unlock, {0, 0});
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr; text && level > 0) {
        text->text = "Level " + std::to_string(level);
    }
}

void SetInteractable(engine::SceneObject* item, bool interactable) {
    if (engine::Button* button = ItemButton(item)) {
        button->interactable = interactable;
    }
}

// The picture the menu item shows, which the menu button's badge copies on selection.
const engine::Sprite* ItemPicture(engine::SceneObject* item, bool seeds) {
    engine::SceneObject* picture =
        item ? Utils::GetChild(*item, seeds ? std::initializer_list<int>{1, 1}
                                            : std::initializer_list<int>{0, 1})
             : nullptr;
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

template <class Name>
bool InRange(int number) {
    return number >= 0 && number < Enums::Count<Name>();
}

std::string_view Description(HUDManager::BuildMenu menu, int i) {
    const SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return {};
    }
    const Catalogues& catalogues = settings->catalogues();
    switch (menu) {
        case HUDManager::BuildMenu::Seeds:
            return InRange<Enums::GrowableName>(i)
                       ? GrowableProperties::Get(static_cast<Enums::GrowableName>(i)).description
                       : std::string_view{};
        case HUDManager::BuildMenu::Tools:
            return InRange<Enums::ToolName>(i)
                       ? catalogues.tools[static_cast<Enums::ToolName>(i)].description
                       : std::string_view{};
        case HUDManager::BuildMenu::Machines:
            return InRange<Enums::MachineName>(i)
                       ? catalogues.machines[static_cast<Enums::MachineName>(i)].description
                       : std::string_view{};
        case HUDManager::BuildMenu::Workshops:
            return InRange<Enums::WorkshopName>(i)
                       ? catalogues.workshops[static_cast<Enums::WorkshopName>(i)].description
                       : std::string_view{};
    }
    return {};
}

int UnlockLevel(HUDManager::BuildMenu menu, int i) {
    const SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return 0;
    }
    const Catalogues& catalogues = settings->catalogues();
    switch (menu) {
        case HUDManager::BuildMenu::Seeds:
            return InRange<Enums::GrowableName>(i)
                       ? GrowableProperties::Get(static_cast<Enums::GrowableName>(i)).unlockLevel
                       : 0;
        case HUDManager::BuildMenu::Tools:
            return InRange<Enums::ToolName>(i)
                       ? catalogues.tools[static_cast<Enums::ToolName>(i)].unlockLevel
                       : 0;
        case HUDManager::BuildMenu::Machines:
            return InRange<Enums::MachineName>(i)
                       ? catalogues.machines[static_cast<Enums::MachineName>(i)].unlockLevel
                       : 0;
        case HUDManager::BuildMenu::Workshops:
            return InRange<Enums::WorkshopName>(i)
                       ? catalogues.workshops[static_cast<Enums::WorkshopName>(i)].unlockLevel
                       : 0;
    }
    return 0;
}

}  // namespace

// --- Prices and locks ------------------------------------------------------------------------

void HUDManager::UpdatePrice(Enums::GrowableName name) {
    const GrowableProperties::Entry& seed = GrowableProperties::Get(name);
    ShowPrice(Item(SeedsContent, static_cast<int>(name)), seed.currency, seed.price);
}

template <class Name, class Catalogue>
void HUDManager::ShowBuildablePrice(engine::SceneObject* content, const Catalogue& catalogue,
                                    Name name) {
    engine::SceneObject* item = Item(content, static_cast<int>(name));
    // "Already Built" before "Coming soon": only a building in the game can have been built.
    if (catalogue[name].currency != Currency::NotForSale &&
        !BuildableAvailability::IsAvailable(name)) {
        ShowPriceText(item, TEXT_COMING_SOON);
        return;
    }
    ShowPrice(item, catalogue[name].currency, catalogue[name].price);
}

void HUDManager::UpdatePrice(Enums::ToolName name) {
    ShowBuildablePrice(ToolsContent, SettingsManager::Instance->catalogues().tools, name);
}

void HUDManager::UpdatePrice(Enums::MachineName name) {
    ShowBuildablePrice(MachinesContent, SettingsManager::Instance->catalogues().machines, name);
}

void HUDManager::UpdatePrice(Enums::WorkshopName name) {
    ShowBuildablePrice(WorkshopsContent, SettingsManager::Instance->catalogues().workshops, name);
}

void HUDManager::LockProduct(int item, engine::SceneObject& content) {
    engine::SceneObject* locked = Item(&content, item);
    ShowPriceText(locked, Constants::TEXT_LOCKED);
    SetInteractable(locked, false);
}

template <class Name, class Catalogue>
void HUDManager::UpdateBuildableMenu(engine::SceneObject* content, const Catalogue& catalogue,
                                     int level) {
    if (content == nullptr) {
        return;
    }
    for (int i = 0; i < static_cast<int>(content->childCount()) && InRange<Name>(i); ++i) {
        const auto name = static_cast<Name>(i);
        engine::SceneObject* item = Item(content, i);
        if (level < catalogue[name].unlockLevel) {
            LockProduct(i, *content);
            ShowUnlockLevel(item, catalogue[name].unlockLevel);
            continue;
        }
        ShowUnlockLevel(item, 0);
        ShowBuildablePrice(content, catalogue, name);
        item->SetActive(true);
        if (engine::SceneObject* picture = Utils::GetChild(*item, {0, 1})) {
            if (auto* image = picture->GetComponent<engine::Image>()) {
                image->color = {255, 255, 255, 255};
            }
        }
        SetInteractable(item, BuildableAvailability::IsAvailable(name));
    }
}

void HUDManager::UpdateMenus() {
    const SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return;
    }
    const int level = settings->CurrentExperienceLevel();
    if (SeedsContent != nullptr) {
        for (int i = 0;
             i < static_cast<int>(SeedsContent->childCount()) && InRange<Enums::GrowableName>(i);
             ++i) {
            const auto seed = static_cast<Enums::GrowableName>(i);
            if (level < GrowableProperties::Get(seed).unlockLevel) {
                LockProduct(i, *SeedsContent);
                ShowUnlockLevel(Item(SeedsContent, i), GrowableProperties::Get(seed).unlockLevel);
            } else {
                ShowUnlockLevel(Item(SeedsContent, i), 0);
                UpdatePrice(seed);
                SetInteractable(Item(SeedsContent, i), true);
            }
        }
    }
    const Catalogues& catalogues = settings->catalogues();
    UpdateBuildableMenu<Enums::ToolName>(ToolsContent, catalogues.tools, level);
    UpdateBuildableMenu<Enums::MachineName>(MachinesContent, catalogues.machines, level);
    UpdateBuildableMenu<Enums::WorkshopName>(WorkshopsContent, catalogues.workshops, level);
    if (const SharedReferences* references = SharedReferences::Instance) {
        for (size_t i = 0;
             i < references->Products.size() && InRange<Enums::Product>(static_cast<int>(i)); ++i) {
            const auto product = static_cast<Enums::Product>(i);
            Utils::SetActive(level >= ProductProperties::Get(product).unlockLevel,
                             {references->Products[i]});
        }
    }
    UpdateLandMenuButton();
    // The marketplace and the card game open from level 4.
    Utils::SetActive(level > 3, {MarketButton, TopTrumpButton});
    if (LevelNumberText != nullptr) {
        LevelNumberText->text = "Level " + std::to_string(level);
    }
}

void HUDManager::InitMenus() {
    auto gather = [this](BuildMenu menu, HUDState open, HUDState selected,
                         engine::SceneObject* menuObject, engine::SceneObject* button,
                         engine::SceneObject* content) {
        MenuParts& parts = Parts(menu);
        parts = MenuParts{};
        parts.menuState = open;
        parts.selectedState = selected;
        parts.menu = menuObject;
        parts.button = button;
        parts.content = content;
    };
    gather(BuildMenu::Seeds, HUDState::SeedsMenu, HUDState::SeedSelected, SeedsMenu, SeedsButton,
           SeedsContent);
    gather(BuildMenu::Tools, HUDState::ToolsMenu, HUDState::ToolSelected, ToolsMenu, ToolsButton,
           ToolsContent);
    gather(BuildMenu::Machines, HUDState::MachinesMenu, HUDState::MachineSelected, MachinesMenu,
           MachinesButton, MachinesContent);
    gather(BuildMenu::Workshops, HUDState::WorkshopsMenu, HUDState::WorkshopSelected, WorkshopsMenu,
           WorkshopsButton, WorkshopsContent);
    for (int m = 0; m < static_cast<int>(menus_.size()); ++m) {
        const auto menu = static_cast<BuildMenu>(m);
        MenuParts& menuParts = Parts(menu);
        menuParts.buttonAnimator =
            menuParts.button ? menuParts.button->GetComponent<engine::Animator>() : nullptr;
        if (menuParts.content == nullptr) {
            continue;
        }
        for (int i = 0; i < static_cast<int>(menuParts.content->childCount()); ++i) {
            engine::SceneObject* item = Item(menuParts.content, i);
            menuParts.itemAnimators.push_back(item->GetComponent<engine::Animator>());
            if (engine::Button* button = ItemButton(item)) {
                button->onClick.Add([this, menu, i, item] {
                    const engine::Sprite* picture = ItemPicture(item, menu == BuildMenu::Seeds);
                    switch (menu) {
                        case BuildMenu::Seeds:
                            SelectSeed(i, picture);
                            break;
                        case BuildMenu::Tools:
                            SelectTool(i, picture);
                            break;
                        case BuildMenu::Machines:
                            SelectMachine(i, picture);
                            break;
                        case BuildMenu::Workshops:
                            SelectWorkshop(i, picture);
                            break;
                    }
                });
            }
            if (engine::SceneObject* unlock = item->FindChild("UnlockLevel")) {
                if (auto* locked = unlock->GetComponent<engine::Button>()) {
                    locked->onClick.Add([this, menu, i] {
                        ShowInfoPopup("Unlocks at level " + std::to_string(UnlockLevel(menu, i)) +
                                      ".");
                    });
                }
            }
            engine::SceneObject* infoButton =
                item->child(0) ? item->child(0)->FindChild("info button") : nullptr;
            if (auto* info = infoButton ? infoButton->GetComponent<engine::Button>() : nullptr) {
                std::string description(Description(menu, i));
                info->onClick.Add([this, description] { ShowInfoPopup(description); });
            }
        }
    }
}

// --- Show and hide ---------------------------------------------------------------------------

void HUDManager::ShowSeedsMenu() {
    if (ChangeState(HUDState::Initialized, HUDState::SeedsMenu)) {
        ShowMenu(BuildMenu::Seeds);
    }
}

void HUDManager::HideSeedsMenu() {
    if (ChangeState(HUDState::SeedsMenu, HUDState::Initialized)) {
        HideMenu(BuildMenu::Seeds);
    }
}

void HUDManager::ShowToolsMenu() {
    if (ChangeState(HUDState::Initialized, HUDState::ToolsMenu)) {
        ShowMenu(BuildMenu::Tools);
    }
}

void HUDManager::HideToolsMenu() {
    if (ChangeState(HUDState::ToolsMenu, HUDState::Initialized)) {
        HideMenu(BuildMenu::Tools);
    }
}

void HUDManager::ShowMachinesMenu() {
    if (ChangeState(HUDState::Initialized, HUDState::MachinesMenu)) {
        ShowMenu(BuildMenu::Machines);
    }
}

void HUDManager::HideMachinesMenu() {
    if (ChangeState(HUDState::MachinesMenu, HUDState::Initialized)) {
        HideMenu(BuildMenu::Machines);
    }
}

void HUDManager::ShowWorkshopsMenu() {
    if (ChangeState(HUDState::Initialized, HUDState::WorkshopsMenu)) {
        ShowMenu(BuildMenu::Workshops);
    }
}

void HUDManager::HideWorkshopsMenu() {
    if (ChangeState(HUDState::WorkshopsMenu, HUDState::Initialized)) {
        HideMenu(BuildMenu::Workshops);
    }
}

void HUDManager::PressMenuButton(BuildMenu menu) {
    const MenuParts& parts = Parts(menu);
    if (state_ == parts.selectedState) {
        Unselect(menu);
        return;
    }
    const bool open = state_ == parts.menuState;
    switch (menu) {
        case BuildMenu::Seeds:
            open ? HideSeedsMenu() : ShowSeedsMenu();
            break;
        case BuildMenu::Tools:
            open ? HideToolsMenu() : ShowToolsMenu();
            break;
        case BuildMenu::Machines:
            open ? HideMachinesMenu() : ShowMachinesMenu();
            break;
        case BuildMenu::Workshops:
            open ? HideWorkshopsMenu() : ShowWorkshopsMenu();
            break;
    }
}

void HUDManager::ShowMenu(BuildMenu menu) {
    MenuParts& parts = Parts(menu);
    // A hide still playing would switch the menu off under the player's eyes.
    if (parts.routine != 0) {
        StopCoroutine(parts.routine);
    }
    Utils::SetActive(true, {parts.menu});
    PanelMotion::TakePointer(parts.menu, true);
    if (parts.buttonAnimator != nullptr) {
        parts.buttonAnimator->SetTrigger("focus");
    }
    parts.routine = StartCoroutine(ShowMenuRoutine(menu));
}

void HUDManager::HideMenu(BuildMenu menu) {
    MenuParts& parts = Parts(menu);
    if (parts.routine != 0) {
        StopCoroutine(parts.routine);
    }
    PanelMotion::TakePointer(parts.menu, false);
    if (parts.buttonAnimator != nullptr) {
        parts.buttonAnimator->SetTrigger("dispose");
    }
    parts.routine = StartCoroutine(HideMenuRoutine(menu));
}

engine::Routine HUDManager::ShowMenuRoutine(BuildMenu menu) {
    co_await engine::NextFrame{};
    for (engine::Animator* animator : Parts(menu).itemAnimators) {
        co_await engine::WaitSeconds{kItemStagger};
        if (animator != nullptr) {
            animator->SetTrigger("focus");
        }
    }
    Parts(menu).routine = 0;
}

engine::Routine HUDManager::HideMenuRoutine(BuildMenu menu) {
    for (engine::Animator* animator : Parts(menu).itemAnimators) {
        co_await engine::WaitSeconds{kItemStagger};
        if (animator != nullptr) {
            animator->SetTrigger("dispose");
        }
    }
    co_await engine::WaitSeconds{kMenuHideTail};
    Utils::SetActive(false, {Parts(menu).menu});
    Parts(menu).routine = 0;
}

void HUDManager::ShowShedMenu() {
    if (!ChangeState(HUDState::Initialized, HUDState::ShedMenu) || ShedMenu == nullptr) {
        return;
    }
    ShedMenu->SetActive(true);
    PanelMotion::SlideIn(*ShedMenu);
}

void HUDManager::HideShedMenu() {
    if (!ChangeState(HUDState::ShedMenu, HUDState::Initialized) || ShedMenu == nullptr) {
        return;
    }
    PanelMotion::SlideOut(*ShedMenu, [this] {
        // Opened again while it was leaving: it stays.
        if (state_ != HUDState::ShedMenu) {
            ShedMenu->SetActive(false);
        }
    });
}

void HUDManager::ShowFridgeMenu() {
    if (!ChangeState(HUDState::Initialized, HUDState::FridgeMenu) || FridgeMenu == nullptr) {
        return;
    }
    FridgeMenu->SetActive(true);
    UpdateFridgeMenu();
    PanelMotion::SlideIn(*FridgeMenu);
}

void HUDManager::HideFridgeMenu() {
    if (!ChangeState(HUDState::FridgeMenu, HUDState::Initialized) || FridgeMenu == nullptr) {
        return;
    }
    PanelMotion::SlideOut(*FridgeMenu, [this] {
        if (state_ != HUDState::FridgeMenu) {
            FridgeMenu->SetActive(false);
        }
    });
}

void HUDManager::UpdateFridgeMenu() {
    if (auto* panel = FridgeMenu ? FridgeMenu->GetComponent<FridgePanel>() : nullptr) {
        panel->Refresh();
    }
}
