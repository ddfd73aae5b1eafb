/*
 * Turns the catalogue entries and the player's level into what the items of the four build menus
 * show, and passes clicks on those items to HUDManager. Position is the key throughout: child i of
 * a content object stands for enumeration value i, which indexes the catalogue and is the number
 * given to the HUD. Show, Hide and the badges work on the Parts that Init gathers, so Init has to
 * run before them; prices, locks and HideAll read the scene references directly. Parts::routine
 * holds one animation per menu, so a new show or hide replaces the one still playing.
 */
#include "hud/BuildMenus.h"

#include <string>

#include "building/BuildableAvailability.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "hud/PanelMotion.h"
#include "plants/GrowableProperties.h"
#include "platform/Animator.h"
#include "platform/Ui.h"

using Enums::Currency;

namespace {

// Seconds waited before each item's trigger, so the length of an animation grows with the number
// of items: ten items add at least 0.1 s.
constexpr float kItemStagger = 0.01f;  // between two items' animations
constexpr float kMenuHideTail = 0.2f;  // the last item's dispose plays out before the menu goes

// The null test lets callers pass a menu whose content was not set; the other helpers accept the
// resulting null item in turn.
engine::SceneObject* Item(engine::SceneObject* content, int index) {
    return content ? content->child(static_cast<size_t>(index)) : nullptr;
}

engine::Button* ItemButton(engine::SceneObject* item) {
    return item ? item->GetComponent<engine::Button>() : nullptr;
}

// The item's price tag (the currency image) and, beside it, the price label.
struct PriceParts {
    // Either field may be null when the item lacks that child or component, so each is tested on
    // its own before its contents are used.
    engine::SceneObject* tag = nullptr;
    engine::Text* label = nullptr;
};

PriceParts Price(engine::SceneObject* item) {
    if (item == nullptr) {
        return {};
    }
    // Both paths share their first two steps, child 0 of the item and child 0 of that; the last
    // index picks the tag (0) or the label (1). Rearranging the item's children breaks this
    // lookup.
    engine::SceneObject* label = Utils::GetChild(*item, {0, 0, 1});
    return {Utils::GetChild(*item, {0, 0, 0}),
            label ? label->GetComponent<engine::Text>() : nullptr};
}

void ShowPriceText(engine::SceneObject* item, std::string_view text) {
    PriceParts parts = Price(item);
    // The tag is switched off because words such as "Coming soon" stand without a currency
    // picture. ShowPrice switches it on again when a number returns.
    Utils::SetActive(false, {parts.tag});
    if (parts.label != nullptr) {
        parts.label->text = std::string(text);
    }
}

void ShowPrice(engine::SceneObject* item, Currency currency, int price) {
    // An entry that is not for sale shows words in place of its price, so the number in the
    // catalogue never reaches the label.
    if (currency == Currency::NotForSale) {
        ShowPriceText(item, Constants::TEXT_NOT_FOR_SALE);
        return;
    }
    PriceParts parts = Price(item);
    if (parts.label != nullptr) {
        parts.label->text = std::to_string(price);
    }
    // The label is already written by now, so an item without a currency image still shows its
    // number.
    if (parts.tag == nullptr) {
        return;
    }
    if (auto* image = parts.tag->GetComponent<engine::Image>()) {
        const SharedReferences* references = SharedReferences::Instance;
        if (references != nullptr) {
            // Only Diamond is told apart here; any other currency that gets this far shows the
            // coin picture.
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
    // At 0 only the plate's visibility changes. Its old text stays, unseen, until a later call
    // with a positive level rewrites it.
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
    // Seed items keep their picture under child 1, the items of the other three menus under child
    // 0, so the caller has to say which layout it has.
    engine::SceneObject* picture =
        item ? Utils::GetChild(*item, seeds ? std::initializer_list<int>{1, 1}
                                            : std::initializer_list<int>{0, 1})
             : nullptr;
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

// Guards the casts from child index to enumeration value. A content object may have more children
// than the enumeration has names, and the catalogues must not be indexed past their end.
template <class Name>
bool InRange(int number) {
    return number >= 0 && number < Enums::Count<Name>();
}

std::string_view Description(BuildMenus::Menu menu, int i) {
    const SettingsManager* settings = SettingsManager::Instance;
    // Without a SettingsManager there is no catalogue to read, and even the seeds, whose text
    // comes from GrowableProperties, get an empty description.
    if (settings == nullptr) {
        return {};
    }
    const Catalogues& catalogues = settings->catalogues();
    switch (menu) {
        case BuildMenus::Menu::Seeds:
            return InRange<Enums::GrowableName>(i)
                       ? GrowableProperties::Get(static_cast<Enums::GrowableName>(i)).description
                       : std::string_view{};
        case BuildMenus::Menu::Tools:
            return InRange<Enums::ToolName>(i)
                       ? catalogues.tools[static_cast<Enums::ToolName>(i)].description
                       : std::string_view{};
        case BuildMenus::Menu::Machines:
            return InRange<Enums::MachineName>(i)
                       ? catalogues.machines[static_cast<Enums::MachineName>(i)].description
                       : std::string_view{};
        case BuildMenus::Menu::Workshops:
            return InRange<Enums::WorkshopName>(i)
                       ? catalogues.workshops[static_cast<Enums::WorkshopName>(i)].description
                       : std::string_view{};
    }
    return {};
}

int UnlockLevel(BuildMenus::Menu menu, int i) {
    // Gives 0 when there is no SettingsManager or the index has no name, the same value
    // ShowUnlockLevel takes to mean that no level is needed.
    const SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return 0;
    }
    const Catalogues& catalogues = settings->catalogues();
    switch (menu) {
        case BuildMenus::Menu::Seeds:
            return InRange<Enums::GrowableName>(i)
                       ? GrowableProperties::Get(static_cast<Enums::GrowableName>(i)).unlockLevel
                       : 0;
        case BuildMenus::Menu::Tools:
            return InRange<Enums::ToolName>(i)
                       ? catalogues.tools[static_cast<Enums::ToolName>(i)].unlockLevel
                       : 0;
        case BuildMenus::Menu::Machines:
            return InRange<Enums::MachineName>(i)
                       ? catalogues.machines[static_cast<Enums::MachineName>(i)].unlockLevel
                       : 0;
        case BuildMenus::Menu::Workshops:
            return InRange<Enums::WorkshopName>(i)
                       ? catalogues.workshops[static_cast<Enums::WorkshopName>(i)].unlockLevel
                       : 0;
    }
    return 0;
}

template <class Name, class Catalogue>
void ShowBuildablePrice(engine::SceneObject* content, const Catalogue& catalogue, Name name) {
    // Sets the price part only. Whether the item can be clicked is decided separately in
    // UpdateBuildableMenu, and the level is not looked at here.
    engine::SceneObject* item = Item(content, static_cast<int>(name));
    // "Already Built" before "Coming soon": only a building in the game can have been built.
    if (catalogue[name].currency != Currency::NotForSale &&
        !BuildableAvailability::IsAvailable(name)) {
        ShowPriceText(item, BuildMenus::TEXT_COMING_SOON);
        return;
    }
    ShowPrice(item, catalogue[name].currency, catalogue[name].price);
}

void LockProduct(int item, engine::SceneObject& content) {
    // Changes the label and the button but not the "UnlockLevel" plate, so callers follow it with
    // ShowUnlockLevel.
    engine::SceneObject* locked = Item(&content, item);
    ShowPriceText(locked, Constants::TEXT_LOCKED);
    SetInteractable(locked, false);
}

template <class Name, class Catalogue>
void UpdateBuildableMenu(engine::SceneObject* content, const Catalogue& catalogue, int level) {
    if (content == nullptr) {
        return;
    }
    // Stops at the shorter of the two: with 8 children and 6 names, items 0 to 5 are updated and
    // the last two are left as the scene has them.
    for (int i = 0; i < static_cast<int>(content->childCount()) && InRange<Name>(i); ++i) {
        const auto name = static_cast<Name>(i);
        engine::SceneObject* item = Item(content, i);
        // Reaching the level is enough. With an unlock level of 3, a player at level 2 gets a
        // locked item with the plate "Level 3"; at level 3 the test fails and the item is priced.
        if (level < catalogue[name].unlockLevel) {
            LockProduct(i, *content);
            ShowUnlockLevel(item, catalogue[name].unlockLevel);
            continue;
        }
        ShowUnlockLevel(item, 0);
        ShowBuildablePrice(content, catalogue, name);
        item->SetActive(true);
        // LockProduct does not touch the tint, so this branch alone sets it, to opaque white.
        if (engine::SceneObject* picture = Utils::GetChild(*item, {0, 1})) {
            if (auto* image = picture->GetComponent<engine::Image>()) {
                image->color = {255, 255, 255, 255};
            }
        }
        // An unlocked building can still be unclickable: the level opens the item, while
        // availability decides whether its button responds.
        SetInteractable(item, BuildableAvailability::IsAvailable(name));
    }
}

}  // namespace

// --- Prices and locks ------------------------------------------------------------------------

void BuildMenus::UpdatePrice(Enums::GrowableName name) {
    // Does not test the player's level. Called for a locked seed it would replace the locked label
    // with a price, so UpdateLocks calls it only for seeds within reach.
    const GrowableProperties::Entry& seed = GrowableProperties::Get(name);
    ShowPrice(Item(SeedsContent, static_cast<int>(name)), seed.currency, seed.price);
}

void BuildMenus::UpdatePrice(Enums::ToolName name) {
    // Reads the catalogue through SettingsManager::Instance, which must be set by then. As with
    // the seeds, the level is not tested.
    ShowBuildablePrice(ToolsContent, SettingsManager::Instance->catalogues().tools, name);
}

void BuildMenus::UpdatePrice(Enums::MachineName name) {
    ShowBuildablePrice(MachinesContent, SettingsManager::Instance->catalogues().machines, name);
}

void BuildMenus::UpdatePrice(Enums::WorkshopName name) {
    ShowBuildablePrice(WorkshopsContent, SettingsManager::Instance->catalogues().workshops, name);
}

void BuildMenus::UpdateLocks(int level) {
    const SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return;
    }
    if (SeedsContent != nullptr) {
        // Both branches set the plate, the label and the button, so the result depends on the
        // level given and not on the previous call. Seeds have no availability test, which is why
        // they do not go through UpdateBuildableMenu.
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
}

void BuildMenus::Init(HUDManager& hud) {
    auto gather = [this](Menu menu, engine::SceneObject* menuObject, engine::SceneObject* button,
                         engine::SceneObject* content) {
        Parts& parts = PartsOf(menu);
        // Starts from empty Parts so that itemAnimators holds one entry per item. The click
        // handlers further down are added to the buttons themselves and are not cleared here, so
        // Init is meant to run once.
        parts = Parts{};
        parts.menu = menuObject;
        parts.button = button;
        parts.content = content;
    };
    gather(Menu::Seeds, SeedsMenu, SeedsButton, SeedsContent);
    gather(Menu::Tools, ToolsMenu, ToolsButton, ToolsContent);
    gather(Menu::Machines, MachinesMenu, MachinesButton, MachinesContent);
    gather(Menu::Workshops, WorkshopsMenu, WorkshopsButton, WorkshopsContent);
    for (int m = 0; m < static_cast<int>(menus_.size()); ++m) {
        const auto menu = static_cast<Menu>(m);
        Parts& menuParts = PartsOf(menu);
        menuParts.buttonAnimator =
            menuParts.button ? menuParts.button->GetComponent<engine::Animator>() : nullptr;
        if (menuParts.content == nullptr) {
            continue;
        }
        for (int i = 0; i < static_cast<int>(menuParts.content->childCount()); ++i) {
            engine::SceneObject* item = Item(menuParts.content, i);
            // Stored even when null, which keeps one entry per child; the routines test each entry
            // before triggering it.
            menuParts.itemAnimators.push_back(item->GetComponent<engine::Animator>());
            if (engine::Button* button = ItemButton(item)) {
                // The picture is looked up at the click, so the badge gets the sprite the item
                // shows then. The HUD is held by reference and must outlive these handlers.
                button->onClick.Add([&hud, menu, i, item] {
                    const engine::Sprite* picture = ItemPicture(item, menu == Menu::Seeds);
                    switch (menu) {
                        case Menu::Seeds:
                            hud.SelectSeed(i, picture);
                            break;
                        case Menu::Tools:
                            hud.SelectTool(i, picture);
                            break;
                        case Menu::Machines:
                            hud.SelectMachine(i, picture);
                            break;
                        case Menu::Workshops:
                            hud.SelectWorkshop(i, picture);
                            break;
                    }
                });
            }
            if (engine::SceneObject* unlock = item->FindChild("UnlockLevel")) {
                if (auto* locked = unlock->GetComponent<engine::Button>()) {
                    locked->onClick.Add([&hud, menu, i] {
                        // The level is read from the catalogue at the click, unlike the
                        // description below, which is fixed during Init.
                        hud.ShowInfoPopup("Unlocks at level " +
                                          std::to_string(UnlockLevel(menu, i)) + ".");
                    });
                }
            }
            engine::SceneObject* infoButton =
                item->child(0) ? item->child(0)->FindChild("info button") : nullptr;
            if (auto* info = infoButton ? infoButton->GetComponent<engine::Button>() : nullptr) {
                // Copied into a string that the handler owns. The catalogues must therefore be
                // filled before Init runs, or the popup keeps the text found at that moment.
                std::string description(Description(menu, i));
                info->onClick.Add([&hud, description] { hud.ShowInfoPopup(description); });
            }
        }
    }
}

// --- Show and hide ---------------------------------------------------------------------------

void BuildMenus::Show(Menu menu) {
    Parts& parts = PartsOf(menu);
    // A hide still playing would switch the menu off under the player's eyes.
    if (parts.routine != 0) {
        StopCoroutine(parts.routine);
    }
    Utils::SetActive(true, {parts.menu});
    // The menu is switched on before the routine starts, so its items are already active when
    // their animators are triggered.
    PanelMotion::TakePointer(parts.menu, true);
    if (parts.buttonAnimator != nullptr) {
        parts.buttonAnimator->SetTrigger("focus");
    }
    parts.routine = StartCoroutine(ShowRoutine(menu));
}

void BuildMenus::Hide(Menu menu) {
    Parts& parts = PartsOf(menu);
    // Stops a show that is still playing, which would otherwise go on sending "focus" to items
    // while this hide sends them "dispose".
    if (parts.routine != 0) {
        StopCoroutine(parts.routine);
    }
    // Given up at the start of the hide, while the menu object itself stays active until
    // HideRoutine has played the items out.
    PanelMotion::TakePointer(parts.menu, false);
    if (parts.buttonAnimator != nullptr) {
        parts.buttonAnimator->SetTrigger("dispose");
    }
    parts.routine = StartCoroutine(HideRoutine(menu));
}

engine::Routine BuildMenus::ShowRoutine(Menu menu) {
    co_await engine::NextFrame{};
    // The list is walked across waits, so it must not change while a routine runs; Init is the
    // only place that fills it.
    for (engine::Animator* animator : PartsOf(menu).itemAnimators) {
        co_await engine::WaitSeconds{kItemStagger};
        if (animator != nullptr) {
            animator->SetTrigger("focus");
        }
    }
    // Marks the animation as finished, so the next Show or Hide does not try to stop a routine
    // that has ended.
    PartsOf(menu).routine = 0;
}

engine::Routine BuildMenus::HideRoutine(Menu menu) {
    for (engine::Animator* animator : PartsOf(menu).itemAnimators) {
        co_await engine::WaitSeconds{kItemStagger};
        if (animator != nullptr) {
            animator->SetTrigger("dispose");
        }
    }
    // With ten items the menu goes dark no sooner than 10 x 0.01 + 0.2 = 0.3 s after the hide
    // began.
    co_await engine::WaitSeconds{kMenuHideTail};
    Utils::SetActive(false, {PartsOf(menu).menu});
    PartsOf(menu).routine = 0;
}

void BuildMenus::HideAll() {
    // Uses the scene references and not Parts, so it also works before Init. Routines, button
    // animations and badges are left as they are.
    Utils::SetActive(false, {SeedsMenu, ToolsMenu, MachinesMenu, WorkshopsMenu});
}

// --- Selection badge -------------------------------------------------------------------------

void BuildMenus::ShowBadge(Menu menu, const engine::Sprite* image) {
    const Parts& parts = PartsOf(menu);
    engine::SceneObject* badge = parts.button ? parts.button->child(1) : nullptr;
    if (badge == nullptr) {
        return;
    }
    badge->SetActive(true);
    engine::SceneObject* badgeImage = badge->child(0);
    if (auto* picture = badgeImage ? badgeImage->GetComponent<engine::Image>() : nullptr) {
        // A null image, which ItemPicture gives for an item without a picture, is assigned too, so
        // the previous selection's sprite does not remain.
        picture->sprite = image;
    }
}

void BuildMenus::HideBadge(Menu menu) {
    const Parts& parts = PartsOf(menu);
    if (parts.button != nullptr) {
        // Only hides the badge; its sprite stays until the next ShowBadge replaces it.
        Utils::SetActive(false, {parts.button->child(1)});
    }
}
