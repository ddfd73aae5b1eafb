/*
 * Keeps the player's balances (money, diamonds, water, experience, CO2 and product stock) in
 * memory and writes each accepted change to the preference store before the matching change event
 * fires. Initialize loads the stored values and must run before the setters, which add a signed
 * delta to what is in memory. Money, diamonds, water and stock refuse a change that would go below
 * zero and report it by returning false, with nothing altered. Experience and CO2 keep a lifetime
 * total plus the part earned in the current level, and only the total is stored. The HUD,
 * settings, ads and events are looked up at each use, and most steps simply do without them when
 * they are absent.
 */
#include "economy/ScoreManager.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "core/Utils.h"
#include "economy/HudPort.h"
#include "economy/SettingsManager.h"
#include "economy/StoredRange.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/StoredText.h"
#include "production/ProductProperties.h"
#include "shell/AdManager.h"
#include "shell/SoundManager.h"

using Economy::ClampStored;
using Enums::Currency;
using Enums::Product;

namespace {

// The keys are held as std::string because the Utils calls take them by const std::string
// reference; building them once avoids a temporary on every save.
const std::string KEY_MONEY(Constants::KEY_MONEY);
const std::string KEY_DIAMOND(Constants::KEY_DIAMOND);
const std::string KEY_WATER(Constants::KEY_WATER);
const std::string KEY_CO2(Constants::KEY_CO2);
const std::string KEY_EXPERIENCE(Constants::KEY_EXPERIENCE);
const std::string KEY_STOCK(ScoreManager::KEY_PRODUCT_SCORES);

constexpr int PRODUCT_COUNT = Enums::Count<Product>();

// The targets of every experience level below `level`.
int64_t ExperienceBelow(int level) {
    int64_t sum = 0;
    // Level 3 adds entries 0, 1 and 2, and level 0 adds nothing. The second bound makes a level
    // past the end of the table add the whole table instead of reading beyond it.
    for (int i = 0; i < level && i < static_cast<int>(Constants::LEVELS_EXPERIENCE.size()); ++i) {
        sum += Constants::LEVELS_EXPERIENCE[static_cast<size_t>(i)];
    }
    return sum;
}

// The targets of every CO2 level below `level`.
int64_t Co2Below(int level) {
    int64_t sum = 0;
    for (int i = 0; i < level && i < static_cast<int>(Constants::LEVELS_CO2.size()); ++i) {
        sum += Constants::LEVELS_CO2[static_cast<size_t>(i)];
    }
    return sum;
}

// Null both when there are no settings and when no HUD has registered, so callers test the result
// once and skip the display step.
HudPort* Hud() {
    const SettingsManager* settings = SettingsManager::Instance;
    return settings ? settings->hud() : nullptr;
}

}  // namespace

engine::PreferenceStore& ScoreManager::Store() const {
    return scene().services().store();
}

int64_t ScoreManager::WaterCapacity() const {
    const SettingsManager* settings = SettingsManager::Instance;
    // Without settings the default capacity applies, so the limit test in SetWater still has a
    // value to work with.
    return settings ? settings->MaxWaterCapacity() : Constants::DEFAULT_WATER_CAPACITY;
}

void ScoreManager::ShowInfo(std::string_view message) const {
    if (HudPort* hud = Hud()) {
        hud->ShowInfoPopup(message, {}, {});
    }
}

int32_t ScoreManager::ProductScore(Product product) const {
    // The checked access throws for a value outside the enumeration instead of reading past the
    // array.
    return productScores_.at(static_cast<size_t>(product));
}

int64_t ScoreManager::FoodHolderFilled(Enums::FoodHolder holder) const {
    return foodHolderFilled_.at(static_cast<size_t>(holder));
}

bool ScoreManager::SetMoney(float delta) {
    float next = money_ + delta;
    // Spending down to exactly 0 is allowed. The test runs on a local copy, so a refused payment
    // leaves the balance, the store and the listeners untouched.
    if (next < 0) {
        return false;
    }
    money_ = next;
    Utils::SetFloat(Store(), KEY_MONEY, money_);
    OnMoneyChanged.Invoke();
    return true;
}

bool ScoreManager::SetDiamonds(int delta) {
    int64_t next = diamond_ + delta;
    if (next < 0) {
        return false;
    }
    diamond_ = next;
    Utils::SetLong(Store(), KEY_DIAMOND, diamond_);
    OnDiamondChanged.Invoke();
    // Two events with different content: OnDiamondChanged says only that the balance moved, while
    // this one carries the signed delta, negative for a payment.
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnDiamondsChanged.Invoke(delta);
    }
    return true;
}

// A payment is a negative delta. The shop opens here on refusal, whereas SetMoney and SetDiamonds
// refuse silently, so callers that want another reaction use those directly, as BuyMoney does.
bool ScoreManager::SetAmount(int delta, Currency which) {
    bool paid = false;
    switch (which) {
        case Currency::Money:
            paid = SetMoney(static_cast<float>(delta));
            break;
        case Currency::Diamond:
            paid = SetDiamonds(delta);
            break;
        default:
            return false;  // not for sale: nothing to pay, nothing to show
    }
    if (!paid) {
        if (HudPort* hud = Hud()) {
            hud->ShowIAPMenu();
        }
    }
    return paid;
}

bool ScoreManager::SetWater(int delta) {
    int64_t next = Water() + delta;
    if (next < 0) {
        if (HudPort* hud = Hud()) {
            // The offer of more water waits until the popup has gone, or its own message would
            // be dropped while this one is still shown.
            hud->ShowInfoPopup(
                MESSAGE_INSUFFICIENT_WATER,
                [] {
                    // The button may be pressed long after this call has returned, so the HUD and
                    // the score manager are looked up again then. Neither lambda captures `this`,
                    // which could be gone by that time.
                    if (HudPort* shown = Hud()) {
                        shown->HideInfoPopup([] {
                            if (ScoreManager* score = ScoreManager::Instance) {
                                score->GetWater();
                            }
                        });
                    }
                },
                TEXT_GET_MORE_WATER);
        }
        return false;
    }
    int64_t capacity = WaterCapacity();
    // An addition that does not fit is refused whole, not cut to the capacity: with a capacity of
    // 100 and 95 held, +10 returns false and leaves 95, while +5 is accepted.
    if (next > capacity) {
        return false;
    }
    water_ = next;
    if (delta < 0) {
        SoundManager::PlayWater();
    }
    Utils::SetLong(Store(), KEY_WATER, water_);
    OnWaterChanged.Invoke();
    // Passes true while there is room for more water and false once the tank is full: at a
    // capacity of 100, 99 gives true and 100 gives false. It comes after the update so that the
    // answer reflects the new amount.
    Distillers.TellAll(water_ < capacity);
    return true;
}

void ScoreManager::SetExperience(int delta) {
    // The batch lasts until the function returns, so any store writes made while the level
    // advances fall inside it together with the experience total.
    engine::StoreBatch batch(Store());
    experienceTotal_ += delta;
    experienceThisLevel_ += delta;
    if (SettingsManager* settings = SettingsManager::Instance) {
        if (experienceThisLevel_ >= settings->NextExperienceLevelAt()) {
            settings->NextExperienceLevel();
            // Worked out from the total and the level that settings report after the advance, so
            // experience beyond the target is kept. With targets of 10 and 20, a total of 13 at
            // level 1 leaves 3 towards the next.
            experienceThisLevel_ =
                experienceTotal_ - ExperienceBelow(settings->CurrentExperienceLevel());
        }
    }
    Utils::SetLong(Store(), KEY_EXPERIENCE, experienceTotal_);
    OnExperienceChanged.Invoke();
}

void ScoreManager::SetCo2(int delta) {
    // Both figures grow together, but no CO2 level is raised here; the part for the current level
    // is rebased in LandLevelUpdated when the land goes up.
    co2Total_ += delta;
    co2ThisLevel_ += delta;
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnCarbonCaptured.Invoke(delta);
    }
    Utils::SetLong(Store(), KEY_CO2, co2Total_);
    OnCo2Changed.Invoke();
}

bool ScoreManager::SetProduct(Product name, int amount, bool notifyObservers) {
    // Must come first, because the value is used as an array index below.
    if (!Enums::IsDefined<Product>(static_cast<int64_t>(name))) {
        engine::Log::Error("error caught: no product " + std::to_string(static_cast<int>(name)) +
                           " to stock");
        return false;
    }
    auto index = static_cast<size_t>(name);
    // Summed in 64 bits so that overflow can be seen: 2147483647 plus 1 is refused here, where a
    // 32-bit sum would already have overflowed. Taking more than is in stock is refused by the
    // same test.
    int64_t next = static_cast<int64_t>(productScores_[index]) + amount;
    if (next < 0 || next > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    productScores_[index] = static_cast<int32_t>(next);
    if (amount > 0) {
        if (UnifiedEvents* events = UnifiedEvents::Instance) {
            events->OnProductAdded.Invoke(static_cast<int>(name), amount);
        }
    }
    // Producers test a store's room before they produce; stocking itself never refuses.
    foodHolderFilled_[static_cast<size_t>(ProductProperties::Get(name).holder)] += amount;
    // The flag silences only OnProductsChanged. OnProductAmountChanged below is raised for every
    // accepted change, after the stock has been saved.
    if (notifyObservers) {
        OnProductsChanged.Invoke();
    }
    SaveProductScores();
    OnProductAmountChanged.Invoke(static_cast<int>(name));
    return true;
}

// The amount is added as given, so goods leave the stock when it is negative: -3 takes three away.
// The stock is changed first, and when it refuses, no money is paid.
bool ScoreManager::SellProduct(Product name, int amount, float sellFor) {
    if (!SetProduct(name, amount, false)) {
        return false;
    }
    SetMoney(sellFor);
    return true;
}

void ScoreManager::BuyMoney(int amount, int price) {
    // The diamonds are taken before the coins are given, so a refusal gives nothing away: with 5
    // diamonds and a price of 10 the balance would be -5, and only the message follows.
    if (SetDiamonds(-price)) {
        if (UnifiedEvents* events = UnifiedEvents::Instance) {
            events->OnDiamondsConverted.Invoke(amount, price);
        }
        SetMoney(static_cast<float>(amount));
        return;
    }
    if (HudPort* hud = Hud()) {
        // The shop is closed before the message is shown. SetAmount would have opened it instead,
        // which is no help to a player who is short of diamonds.
        hud->HideIAPMenu();
        hud->ShowInfoPopup(Constants::MESSAGE_INSUFFICIENT_DIAMONDS, {}, {});
    }
}

void ScoreManager::ShowRewardAd() {
    AdManager* ads = AdManager::Instance;
    // The diamonds are granted in the callback, not on the return value, which decides only
    // whether to show the message. The callback finds the manager again through Instance, as this
    // object may be gone when it runs.
    bool shown = ads != nullptr && ads->ShowRewardAd([] {
        if (ScoreManager* score = ScoreManager::Instance) {
            score->SetDiamonds(REWARD_AD_DIAMONDS);
        }
    });
    if (!shown) {
        if (HudPort* hud = Hud()) {
            hud->HideIAPMenu();
        }
        ShowInfo(Constants::MESSAGE_NO_AD);
    }
}

void ScoreManager::GetWater() {
    AdManager* ads = AdManager::Instance;
    bool shown = ads != nullptr && ads->ShowRewardAd([] {
        if (ScoreManager* score = ScoreManager::Instance) {
            // The shortfall is measured when the reward arrives, so water gained or used in the
            // meantime is counted. With a capacity of 100 and 30 held it adds 70, landing exactly
            // on the limit that SetWater still accepts; a figure taken earlier could overshoot and
            // be refused.
            score->SetWater(static_cast<int>(score->WaterCapacity() - score->Water()));
        }
    });
    if (!shown) {
        ShowInfo(Constants::MESSAGE_NO_AD);
    }
}

void ScoreManager::GetDiamondFromOffer() {
    AdManager* ads = AdManager::Instance;
    // No diamonds are credited here; this only opens the offer or tells the player that there is
    // none.
    if (ads == nullptr || !ads->ShowOffer()) {
        ShowInfo(Constants::MESSAGE_NO_OFFERS);
    }
}

void ScoreManager::LandLevelUpdated() {
    const SettingsManager* settings = SettingsManager::Instance;
    int co2Level = settings ? settings->CurrentCo2Level() : 0;
    // Rebased from the total instead of set to 0, so a surplus carries over: a total of 130 with
    // 100 needed for the levels below leaves 30.
    co2ThisLevel_ = co2Total_ - Co2Below(co2Level);
}

void ScoreManager::Initialize() {
    SettingsManager* settings = SettingsManager::Instance;
    // An id of 0 means that no listener is held, so a repeated Initialize does not register a
    // second one.
    if (settings != nullptr && landListener_ == 0) {
        landListener_ = settings->onLandUp.Add([this] { LandLevelUpdated(); });
    }
    LoadProductScores();
    // Needs the loaded counts, so it has to follow LoadProductScores.
    RecountFoodHolders();

    const engine::PreferenceStore& store = Store();
    co2Total_ =
        ClampStored<int64_t>(KEY_CO2, Utils::GetLong(store, KEY_CO2, Constants::DEFAULT_CO2), 0);
    co2ThisLevel_ = co2Total_;
    experienceTotal_ = ClampStored<int64_t>(
        KEY_EXPERIENCE, Utils::GetLong(store, KEY_EXPERIENCE, Constants::DEFAULT_EXPERIENCE), 0);
    experienceThisLevel_ = experienceTotal_;
    water_ = ClampStored<int64_t>(KEY_WATER,
                                  Utils::GetLong(store, KEY_WATER, Constants::DEFAULT_WATER), 0);
    diamond_ = ClampStored<int64_t>(
        KEY_DIAMOND, Utils::GetLong(store, KEY_DIAMOND, Constants::DEFAULT_DIAMOND), 0);
    money_ = ClampStored<float>(KEY_MONEY,
                                Utils::GetFloat(store, KEY_MONEY, Constants::DEFAULT_MONEY), 0);

    int co2Level = settings ? settings->CurrentCo2Level() : 0;
    // Gives the same result as LandLevelUpdated, since co2ThisLevel_ still holds the whole total
    // at this point.
    co2ThisLevel_ -= Co2Below(co2Level);

    // The level follows from the total, whatever level is stored.
    int level = 0;
    // Takes off one target per level until the rest is too small. With targets of 10 and 20, a
    // total of 35 becomes 25, then 5, at level 2. The limit on `level` is tested first, so the
    // table is not read beyond the last level.
    while (level < SettingsManager::LAST_EXPERIENCE_LEVEL &&
           experienceThisLevel_ >= Constants::LEVELS_EXPERIENCE[static_cast<size_t>(level)]) {
        experienceThisLevel_ -= Constants::LEVELS_EXPERIENCE[static_cast<size_t>(level)];
        ++level;
    }
    if (settings != nullptr) {
        settings->UpdateExperienceLevel(level);
    }
}

void ScoreManager::OnDestroy() {
    // The listener captured `this`, so it must be removed before the object goes, or the next land
    // level would call into a destroyed manager.
    if (SettingsManager* settings = SettingsManager::Instance; settings && landListener_ != 0) {
        settings->onLandUp.Remove(landListener_);
    }
}

// Reads the stored counts over a stock of zeros: a shorter array leaves the rest at 0, entries
// beyond the 37 products and counts that are not whole numbers of 0 or more are not taken.
void ScoreManager::LoadProductScores() {
    // Clearing first makes every early return below leave an empty stock rather than counts from
    // before.
    productScores_.fill(0);
    const engine::PreferenceStore& store = Store();
    if (!store.HasKey(KEY_STOCK)) {
        return;
    }
    auto parsed = engine::ParseJsonText(store.GetString(KEY_STOCK));
    if (!parsed.is_array()) {
        engine::Log::Warning("the stored " + KEY_STOCK +
                             " is not a list of counts; the stock starts empty");
        return;
    }
    if (parsed.size() > PRODUCT_COUNT) {
        engine::Log::Warning("the stored " + KEY_STOCK + " holds " + std::to_string(parsed.size()) +
                             " counts; only the first " + std::to_string(PRODUCT_COUNT) +
                             " are products");
    }
    size_t copied = std::min(parsed.size(), static_cast<size_t>(PRODUCT_COUNT));
    for (size_t i = 0; i < copied; ++i) {
        const auto& count = parsed[i];
        std::string key = KEY_STOCK + "[" + std::to_string(i) + "]";
        // False for fractions, text and null, and also for a number written as 3.0, which JSON
        // parsing treats as floating point.
        if (count.is_number_integer()) {
            // Unsigned values are capped before the cast, because one above the int64_t maximum
            // would otherwise turn negative. The clamp below then narrows the result to the range
            // of a 32-bit count.
            int64_t value = count.is_number_unsigned()
                                ? static_cast<int64_t>(std::min<uint64_t>(
                                      count.get<uint64_t>(), std::numeric_limits<int64_t>::max()))
                                : count.get<int64_t>();
            productScores_[i] = static_cast<int32_t>(
                ClampStored<int64_t>(key, value, 0, std::numeric_limits<int32_t>::max()));
        } else {
            engine::Log::Warning("the stored " + key + " (" + engine::ShortText(count.dump()) +
                                 ") is not a count; read as 0");
        }
        // Raised for each position taken from the list, including those read as 0; positions past
        // its end raise nothing.
        OnProductAmountChanged.Invoke(static_cast<int>(i));
    }
}

// Rebuilds each holder's fill as the sum of the counts of the products assigned to it. SetProduct
// keeps the same sum up to date by adding its delta, so both must use the holder given by
// ProductProperties.
void ScoreManager::RecountFoodHolders() {
    foodHolderFilled_.fill(0);
    for (int i = 0; i < PRODUCT_COUNT; ++i) {
        auto product = static_cast<Product>(i);
        foodHolderFilled_[static_cast<size_t>(ProductProperties::Get(product).holder)] +=
            productScores_[static_cast<size_t>(i)];
    }
}

void ScoreManager::SaveProductScores() {
    // Written as a plain list in enumeration order, so the position is the only link between a
    // count and its product. Reordering Product would hand stored counts to the wrong products;
    // new ones belong at the end.
    Store().SetString(KEY_STOCK, nlohmann::json(productScores_).dump());
}
