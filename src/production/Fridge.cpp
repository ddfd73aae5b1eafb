/*
 * Runs the fridge's two states, watered for the day and upgraded for good, and mirrors both into
 * the shared food holder catalogue, where its availability, error text and capacity are kept.
 * Loading only reads the record into fields; the start then turns those fields into catalogue
 * entries, models and markers, so it has to come after the load. From there a tap spends water and
 * the upgrade button leads through the menu to the purchase. Both paths change the fields first
 * and save last, because the record is built from the fields.
 */
#include "production/Fridge.h"

#include "core/Constants.h"
#include "core/Map.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Tap.h"
#include "platform/Ui.h"
#include "production/ProductionHud.h"

namespace {

constexpr size_t kModels = 1;  ///< the root's child that holds the two models
constexpr size_t kBasicModel = 0;
constexpr size_t kBiggerModel = 1;
constexpr double kOneDay = 24 * 60 * 60;

// Points into the settings' own catalogue, not at a copy, so what is written through it reaches
// its other readers. Null while there is no settings manager.
FoodHolderProperties* Stores() {
    SettingsManager* settings = SettingsManager::Instance;
    return settings ? &settings->catalogues().foodHolders : nullptr;
}

engine::Button* SharedUpgradeButton() {
    const SharedReferences* references = SharedReferences::Instance;
    engine::SceneObject* button = references ? references->UpgradeButton : nullptr;
    return button ? button->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void Fridge::Awake() {
    MapElementType = Enums::MapElementName::Machine;
    // A new fridge was last watered yesterday, so it starts dry and asks for water.
    LastWateredAt = Now().AddSeconds(-kOneDay);
}

void Fridge::Start() {
    SettingsManager* settings = SettingsManager::Instance;
    if (Upgraded) {
        // A loaded fridge already has the upgrade in its record, so only one that was not loaded
        // is saved here.
        ApplyUpgrade(!Loaded);
    } else if (settings && settings->CurrentExperienceLevel() < UpgradeAt) {
        // The listener stays after the offer appears, so each later level-up shows the button
        // again until the fridge is upgraded.
        levelListener_ = settings->onLevelUp.Add([this] {
            const SettingsManager* s = SettingsManager::Instance;
            if (!Upgraded && s && s->CurrentExperienceLevel() >= UpgradeAt) {
                ShowUpgradeButton();
            }
        });
    } else {
        ShowUpgradeButton();
    }
    // Only the day of the month counts: a fridge watered on the 5th works on every 5th. The
    // start decides the state and leaves the date alone, so a start never waters for free.
    EnsureInitialized();
    if (Loaded && LastWateredAt.Day() == Now().Day()) {
        Water();
    } else {
        Unwater();
    }
    // Makes up for the write that loading had to put off, once the fields hold usable values.
    if (recordIncomplete_) {
        Save();
        recordIncomplete_ = false;
    }
    if (settings) {
        settings->catalogues().machines[Name].currency = Enums::Currency::NotForSale;
    }
    if (ProductionHud* hud = ProductionHud::Find()) {
        hud->UpdatePrice(Name);
    }
}

void Fridge::OnDestroy() {
    // The listener captures this fridge, so it must not outlive it. A handle of 0 means none was
    // added, as when the level was already high enough at start.
    if (SettingsManager* settings = SettingsManager::Instance; settings && levelListener_) {
        settings->onLevelUp.Remove(levelListener_);
    }
}

engine::DateTime Fridge::Now() const {
    return scene().services().clock().Now().WholeSeconds();
}

engine::PreferenceStore& Fridge::Store() const {
    return scene().services().store();
}

void Fridge::Water() {
    Watered = true;
    if (FoodHolderProperties* stores = Stores()) {
        stores->Available.at(static_cast<size_t>(FoodHolderName)) = true;
    }
    Utils::SetActive(false, {Droplet});
}

void Fridge::Unwater() {
    Watered = false;
    if (FoodHolderProperties* stores = Stores()) {
        const auto store = static_cast<size_t>(FoodHolderName);
        stores->Available.at(store) = false;
        stores->Error.at(store) = std::string(TEXT_NOT_WATERED);
    }
    Utils::SetActive(true, {Droplet});
}

void Fridge::OnPointerUp(engine::Tap& tap) {
    ProductionHud* hud = ProductionHud::Find();
    ScoreManager* score = ScoreManager::Instance;
    // The tap is taken last, so without a HUD or score manager it is left untaken.
    if (hud == nullptr || score == nullptr || !tap.Take()) {
        return;
    }
    if (Watered) {
        hud->ShowFridgeMenu();
        return;
    }
    // Paying comes before any change: when it fails, the fridge stays dry and neither experience
    // nor date moves.
    if (!score->SetWater(-1)) {
        return;  // the water counter has told the player
    }
    score->SetExperience(1);
    hud->ShowInfoPopup(Constants::MESSAGE_FRIDGE_WATERED, {}, {});
    LastWateredAt = Now();
    Water();
    Save();
}

void Fridge::ShowUpgradeButton() {
    if (engine::Button* button = SharedUpgradeButton()) {
        button->sceneObject().SetActive(true);
        Utils::HookButton(*button, [this] { OnUpgradeClick(); });
    }
    Utils::SetActive(true, {UpgradeArrow});
}

void Fridge::OnUpgradeClick() {
    const SettingsManager* settings = SettingsManager::Instance;
    ProductionHud* hud = ProductionHud::Find();
    if (Upgraded || settings == nullptr || hud == nullptr ||
        settings->CurrentExperienceLevel() < UpgradeAt) {
        return;
    }
    hud->ShowUpgradeMenu(TEXT_UPGRADE, TEXT_UPGRADE_BUTTON, [this] { BuyUpgrade(); });
}

void Fridge::BuyUpgrade() {
    ProductionHud* hud = ProductionHud::Find();
    if (hud == nullptr) {
        return;
    }
    // The menu can still be open once the upgrade is done; this closes it without charging a
    // second time.
    if (Upgraded) {
        hud->HideUpgradeMenu();
        return;
    }
    if (hud->PayForUpgrade(UpgradePrice)) {
        ApplyUpgrade(true);
    }
}

void Fridge::ApplyUpgrade(bool save) {
    // Set before the save below, which writes this flag into the record.
    Upgraded = true;
    engine::Button* button = SharedUpgradeButton();
    Utils::SetActive(false,
                     {Model(kBasicModel), UpgradeArrow, button ? &button->sceneObject() : nullptr});
    Utils::SetActive(true, {Model(kBiggerModel)});
    if (FoodHolderProperties* stores = Stores()) {
        // The capacity lives in the catalogue and not in the fridge's record, so a restored
        // upgrade has to set it again at each start.
        stores->FoodHolderCapacities[FoodHolderName] = UpgradedCapacity;
    }
    if (save) {
        Save();
    }
    if (ProductionHud* hud = ProductionHud::Find()) {
        hud->UpdateFridgeMenu();
    }
}

engine::SceneObject* Fridge::Model(size_t which) const {
    engine::SceneObject* models = BuildingObject().child(kModels);
    return models ? models->child(which) : nullptr;
}

void Fridge::Save() {
    if (Map* map = Map::Instance) {
        map->RegisterElement(MapElementType, Position,
                             {{"Upgraded", Upgraded ? "true" : "false"},
                              {"LastWateredAt", Utils::DateToString(LastWateredAt)}},
                             static_cast<int>(Name));
    }
}

void Fridge::OnLoad(const Properties& data) {
    MapElement::OnLoad(data);
    // The map is still walking its list: nothing is written here. A value that is missing or
    // does not read keeps a new fridge's (basic, watered yesterday) and the start saves it.
    auto upgraded = data.find("Upgraded");
    // Only the exact words count: "True" or "1" reads as not upgraded and marks the record for
    // rewriting.
    recordIncomplete_ =
        upgraded == data.end() || (upgraded->second != "true" && upgraded->second != "false");
    Upgraded = upgraded != data.end() && upgraded->second == "true";
    auto watered = data.find("LastWateredAt");
    auto date = watered != data.end() ? Utils::ParseDate(watered->second) : std::nullopt;
    if (date) {
        LastWateredAt = *date;
    } else {
        recordIncomplete_ = true;
    }
}

nlohmann::ordered_json Fridge::DumpState() const {
    return {{"watered", Watered},
            {"upgraded", Upgraded},
            {"lastWateredAt", Utils::DateToString(LastWateredAt)}};
}
