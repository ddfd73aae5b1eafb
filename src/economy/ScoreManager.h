#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/Enums.h"
#include "economy/WaterProducers.h"
#include "platform/Event.h"
#include "platform/Singleton.h"

namespace engine {
class PreferenceStore;
}
class HudPort;

/// The player's resources: coins, diamonds, water, captured CO2, experience and the stock of
/// the 37 products. Every change goes through the Set operations below, which refuse a change
/// that would go below zero (or water above capacity) and leave everything as it was, write
/// the new value to the store at once, raise the counter events the HUD listens to and the
/// game-wide events that tasks count.
///
/// Stored keys: "MONEY" (float as text), "DIAMOND", "WATER", "CO2", "EXPERIENCE" (longs as
/// text) and "PRODUCT_SCORES" (a JSON array of the 37 counts in Product order).
class ScoreManager : public engine::Singleton<ScoreManager> {
  public:
    static constexpr std::string_view MESSAGE_INSUFFICIENT_WATER = "You do not have enough water!";
    static constexpr std::string_view TEXT_GET_MORE_WATER = "Get More Water";
    static constexpr std::string_view KEY_PRODUCT_SCORES = "PRODUCT_SCORES";
    /// The diamonds a rewarded advert would pay.
    static constexpr int REWARD_AD_DIAMONDS = 5;

    float Money() const { return money_; }
    int64_t Diamond() const { return diamond_; }
    /// The water held, never above the capacity: a stored count beyond it (an edited save)
    /// counts as a full tank.
    int64_t Water() const { return std::min(water_, WaterCapacity()); }
    int64_t Co2Total() const { return co2Total_; }
    /// CO2 counted toward the current CO2 level: the total less the targets of the lower levels.
    int64_t Co2ThisLevel() const { return co2ThisLevel_; }
    int64_t ExperienceTotal() const { return experienceTotal_; }
    /// Experience counted toward the current level: the total less the lower levels' targets.
    int64_t ExperienceThisLevel() const { return experienceThisLevel_; }
    int32_t ProductScore(Enums::Product product) const;
    const std::array<int32_t, Enums::Count<Enums::Product>()>& ProductScores() const {
        return productScores_;
    }
    /// Units stocked in a store: the stock of every product that store holds.
    int64_t FoodHolderFilled(Enums::FoodHolder holder) const;

    bool SetMoney(float delta);
    bool SetDiamonds(int delta);
    /// Pays or refunds a price in its currency; an unaffordable price opens the shop. Nothing
    /// can be paid in NotForSale.
    bool SetAmount(int delta, Enums::Currency which);
    /// Water short: the info popup offers more water. Above capacity: refused silently.
    /// SetWater(0) refreshes the counter and the distillers.
    bool SetWater(int delta);
    /// Adds experience; reaching the level's target raises the level by one.
    void SetExperience(int delta);
    void SetCo2(int delta);
    bool SetProduct(Enums::Product name, int amount, bool notifyObservers);
    /// Takes the units (`amount` is negative for a sale) and pays `sellFor` coins.
    bool SellProduct(Enums::Product name, int amount, float sellFor);
    /// Exchanges `price` diamonds for `amount` coins.
    void BuyMoney(int amount, int price);
    /// Asks for a rewarded advert (5 diamonds), for water filled to capacity, or for an offer;
    /// when none is shown the player is told so.
    void ShowRewardAd();
    void GetWater();
    void GetDiamondFromOffer();
    /// Recounts the CO2 toward the current CO2 level after a land purchase.
    void LandLevelUpdated();

    /// Loads the resources and the stock and derives the experience level from the total.
    /// Called once by SettingsManager at the end of its start-up.
    void Initialize();

    /// Raised after a stock change whose caller asks for it (the HUD and the marketplace).
    engine::SimpleEvent OnProductsChanged;
    // Counter refreshes: raised after each change of the resource.
    engine::SimpleEvent OnMoneyChanged;
    engine::SimpleEvent OnDiamondChanged;
    engine::SimpleEvent OnWaterChanged;
    engine::SimpleEvent OnExperienceChanged;
    engine::SimpleEvent OnCo2Changed;
    engine::IntEvent OnProductAmountChanged;  ///< (Product) whose stock changed

    /// The distillers, told to start or stop making water after each water change.
    WaterProducers Distillers;

  protected:
    void OnDestroy() override;

  private:
    engine::PreferenceStore& Store() const;
    int64_t WaterCapacity() const;
    void LoadProductScores();
    void RecountFoodHolders();
    void SaveProductScores();
    void ShowInfo(std::string_view message) const;

    float money_ = 0;
    int64_t diamond_ = 0;
    int64_t water_ = 0;
    int64_t co2Total_ = 0;
    int64_t co2ThisLevel_ = 0;
    int64_t experienceTotal_ = 0;
    int64_t experienceThisLevel_ = 0;
    std::array<int32_t, Enums::Count<Enums::Product>()> productScores_{};
    std::array<int64_t, Enums::Count<Enums::FoodHolder>()> foodHolderFilled_{};
    engine::SimpleEvent::Handle landListener_ = 0;
};
