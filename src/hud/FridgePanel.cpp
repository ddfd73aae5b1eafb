/*
 * Fills the fridge menu with the stock, fill and model read from the economy's managers. OnEnable
 * draws once and then subscribes, so Refresh runs again on each product change until OnDisable
 * removes the listener.
 */
#include "hud/FridgePanel.h"

#include <string>

#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "platform/Ui.h"

void FridgePanel::OnEnable() {
    Refresh();
    if (ScoreManager* score = ScoreManager::Instance) {
        stockListener_ = score->OnProductsChanged.Add([this] { Refresh(); });
    }
}

void FridgePanel::OnDisable() {
    // A handle of 0 means nothing was subscribed, as when the score manager was absent on
    // enabling; if it has gone since, there is no event left to remove from.
    if (ScoreManager* score = ScoreManager::Instance; score && stockListener_) {
        score->OnProductsChanged.Remove(stockListener_);
    }
    stockListener_ = 0;
}

void FridgePanel::Refresh() {
    const ScoreManager* score = ScoreManager::Instance;
    const SettingsManager* settings = SettingsManager::Instance;
    if (score == nullptr || settings == nullptr) {
        return;
    }
    for (size_t i = 0; i < Products.size(); ++i) {
        if (Amounts[i] != nullptr) {
            Amounts[i]->text = std::to_string(score->ProductScore(Products[i]));
        }
    }
    const auto units = score->FoodHolderFilled(Enums::FoodHolder::Fridge);
    const int capacity = settings->catalogues()
                             .foodHolders.Capacity(Enums::FoodHolder::Fridge)
                             .value_or(FoodHolderProperties::FRIDGE_CAPACITY);
    if (FillText != nullptr) {
        FillText->text = std::to_string(units) + "/" + std::to_string(capacity);
    }
    if (FillBar != nullptr) {
        Utils::SetProgress(*FillBar, static_cast<float>(units), static_cast<float>(capacity));
    }
    if (Model != nullptr) {
        // The comparison is strict, so a capacity equal to FRIDGE_CAPACITY, including the fallback
        // above, keeps the basic picture.
        Model->sprite = capacity > FoodHolderProperties::FRIDGE_CAPACITY ? BiggerModel : BasicModel;
    }
}
