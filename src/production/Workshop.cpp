/*
 * Adds a one-time wind turbine upgrade to the producer. Start restores a bought upgrade, offers it
 * at once or waits for level-ups. The offer is a callback in the builders catalogue, keyed by
 * ProducerName, that opens the HUD's dialog and leads to BuyWindTurbine. Purchase and loading meet
 * in ApplyUpgrade, which withdraws the offer and shortens the runs.
 */
#include "production/Workshop.h"

#include "building/BuilderProperties.h"
#include "building/BuiltElements.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "production/ProductionHud.h"

void Workshop::Awake() {
    MapElementType = Enums::MapElementName::Workshop;
    NameInt = static_cast<int>(Name);
}

void Workshop::OnLoad(const Properties& data) {
    Producer::OnLoad(data);
    // A record without the flag is a workshop that has not been upgraded.
    auto it = data.find("Upgraded");
    // Only the flag is set here; Start applies its effects, so the record has to be loaded before
    // Start runs.
    Upgraded = it != data.end() && it->second == "true";
}

Properties Workshop::Serialize() const {
    Properties properties = Producer::Serialize();
    properties["Upgraded"] = Upgraded ? "true" : "false";
    return properties;
}

nlohmann::ordered_json Workshop::DumpState() const {
    nlohmann::ordered_json state = Producer::DumpState();
    state["upgraded"] = Upgraded;
    return state;
}

void Workshop::Start() {
    Producer::Start();
    SettingsManager* settings = SettingsManager::Instance;
    if (Upgraded) {
        ApplyUpgrade();
        return;
    }
    if (settings == nullptr) {
        return;
    }
    // Level 14 fails this test (14 > 14), level 15 passes it.
    if (settings->CurrentExperienceLevel() > UpgradeAt - 1) {
        OfferUpgrade();
    } else {
        levelUpListener_ = settings->onLevelUp.Add([this] {
            const SettingsManager* current = SettingsManager::Instance;
            // The listener stays after the purchase, when the callback is gone; without the
            // Upgraded test the next level-up would offer the turbine again.
            if (!Upgraded && current != nullptr &&
                current->CurrentExperienceLevel() > UpgradeAt - 1) {
                OfferUpgrade();
            }
        });
    }
}

void Workshop::OnDestroy() {
    // The listener and the callback both capture this, so neither may outlast the workshop.
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->onLevelUp.Remove(levelUpListener_);
        settings->catalogues().builders.UpgradeCallback.erase(ProducerName);
    }
    Producer::OnDestroy();
}

void Workshop::MarkBuilt() {
    BuiltElements::MarkBuilt(Name);
}

void Workshop::OfferUpgrade() {
    SettingsManager* settings = SettingsManager::Instance;
    auto& callbacks = settings->catalogues().builders.UpgradeCallback;
    // Further level-ups come here again while the offer still stands.
    if (callbacks.count(ProducerName) != 0) {
        return;
    }
    callbacks[ProducerName] = [this] {
        if (ProductionHud* hud = ProductionHud::Find()) {
            hud->ShowUpgradeMenu("Build a wind turbine to reduce production time by 30%",
                                 "Buy for $600", [this] { BuyWindTurbine(); });
        }
    };
    if (UpgradeMarker != nullptr) {
        UpgradeMarker->SetActive(true);
    }
}

void Workshop::BuyWindTurbine() {
    ProductionHud* hud = ProductionHud::Find();
    ScoreManager* score = ScoreManager::Instance;
    // With the Upgraded test, a second confirmation after the purchase does not pay again.
    if (hud == nullptr || score == nullptr || Upgraded) {
        return;
    }
    if (!score->SetMoney(-static_cast<float>(UpgradePrice))) {
        hud->ShowIAPMenu();
        return;
    }
    // Sets Upgraded, so it has to come before Save for the record to hold "true".
    ApplyUpgrade();
    Save();
    hud->UpdateUpgradeButton(ProducerName);
    hud->HideUpgradeMenu();
}

void Workshop::ApplyUpgrade() {
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->catalogues().builders.UpgradeCallback.erase(ProducerName);
    }
    Upgraded = true;
    if (UpgradeMarker != nullptr) {
        UpgradeMarker->SetActive(false);
    }
    if (WindTurbine != nullptr) {
        WindTurbine->SetActive(true);
    }
    // Fasten multiplies, so this must happen once per workshop object: twice would give 0.7 × 0.7
    // = 0.49.
    Fasten(WindTurbineFactor);
}
