/*
 * Drives the score and settings managers inside a built main scene and checks balances, events,
 * HUD requests and stored values after each step. A test seeds the store first, because the values
 * are read as the game opens, and then calls the setters, which take a change rather than a new
 * balance. A recorder stands in for the HUD, so a test can read back what the player would have
 * been shown. Closing the scene and opening another on the same store acts as a restart, which
 * separates what was saved from what is derived afresh, such as the experience level from the
 * experience total.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "content/MainScene.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/UnifiedEvents.h"
#include "core/Utils.h"
#include "economy/HudPort.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"

using Enums::Currency;
using Enums::FoodHolder;
using Enums::Product;

namespace {

// Notes what the economy asks of the HUD. A popup's button can be pressed; a closing popup runs
// its follow-up at once, as the real one does when its motion ends.
class RecordingHud : public HudPort {
  public:
    // In call order and with the popup text, so that tests can compare the whole list. Neither
    // Restart nor FreshWorld clears it: requests from earlier rounds of a table stay in it.
    std::vector<std::string> calls;
    // Kept and not run, so the popup stays open until the test presses the button by calling this.
    std::function<void()> popupButton;
    std::string popupButtonCaption;

    void ShowIAPMenu() override { calls.push_back("ShowIAPMenu"); }
    void HideIAPMenu() override { calls.push_back("HideIAPMenu"); }
    void ShowInfoPopup(std::string_view message, std::function<void()> callback,
                       std::string_view buttonMessage) override {
        calls.push_back("ShowInfoPopup: " + std::string(message));
        popupButton = std::move(callback);
        popupButtonCaption = buttonMessage;
    }
    void HideInfoPopup(std::function<void()> then) override {
        calls.push_back("HideInfoPopup");
        // The follow-up may be empty, and calling an empty std::function throws.
        if (then) {
            then();
        }
    }
    void ShowLevelUp(int level) override {
        calls.push_back("ShowLevelUp " + std::to_string(level));
    }
};

// Keeps the order of the start and stop messages, which shows both whether a water change reached
// the distillers and which way it switched them.
class RecordingDistiller : public WaterProducer {
  public:
    std::vector<std::string> told;
    void StartProducingWater() override { told.push_back("start"); }
    void StopProducingWater() override { told.push_back("stop"); }
};

// Everything a player sees of the economy, to compare a game before and after a restart.
struct Snapshot {
    // Compared exactly by the defaulted operator==, so the amounts used with it must be
    // representable in a float, as 776.5 is.
    float money;
    int64_t diamond, water, co2Total, co2ThisLevel, experienceTotal, experienceThisLevel;
    int experienceLevel, nextExperienceAt, co2Level, nextCo2At, landLevel, capacity;
    // One count per product, indexed by the enum value, which is also the product's position in
    // the stored PRODUCT_SCORES list.
    std::array<int32_t, Enums::Count<Product>()> products;
    int64_t shed, fridge;
    bool operator==(const Snapshot&) const = default;
};

class EconomyTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so the scene goes first, while the HUD recorder and
    // the world with its store still exist. Declaring the scene above them would turn that around.
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    RecordingHud hud;
    std::unique_ptr<engine::Scene> scene;

    /// A new player's store, for the next case of a table.
    void FreshWorld() {
        // The scene was made by the old world, so it has to close before that world is replaced.
        scene.reset();
        world = std::make_unique<TestWorld>();
    }

    /// Opens the game on the world's store; `withHud` false leaves the HUD port empty.
    void Open(bool withHud = true) {
        scene = world->NewScene();
        // The managers are reached through their static instances, which must be in place once
        // this returns, because the next step already dereferences one of them.
        BuildMainScene(*scene);
        if (withHud) {
            // The port is set before the first frame, so anything that frame asks of the HUD is
            // recorded too.
            Settings().SetHud(&hud);
        }
        scene->RunFrame(1 / 60.f);
    }
    /// The player closes the game (nothing extra saved) and opens it again on the same store.
    void Restart(bool withHud = true) {
        // The old game closes before the new one is built. Whatever it had not yet written to the
        // store is lost, which is what makes a restart a test of saving.
        scene.reset();
        Open(withHud);
    }

    ScoreManager& Score() { return *ScoreManager::Instance; }
    SettingsManager& Settings() { return *SettingsManager::Instance; }
    engine::PreferenceStore& Store() { return *world->store; }

    Snapshot Take() {
        const ScoreManager& s = Score();
        const SettingsManager& l = Settings();
        return {s.Money(),
                s.Diamond(),
                s.Water(),
                s.Co2Total(),
                s.Co2ThisLevel(),
                s.ExperienceTotal(),
                s.ExperienceThisLevel(),
                l.CurrentExperienceLevel(),
                l.NextExperienceLevelAt(),
                l.CurrentCo2Level(),
                l.NextCo2LevelAt(),
                l.LandLevel(),
                l.MaxWaterCapacity(),
                s.ProductScores(),
                s.FoodHolderFilled(FoodHolder::Shed),
                s.FoodHolderFilled(FoodHolder::Fridge)};
    }
};

TEST_F(EconomyTest, ANewGameStartsWithTheDefaultResourcesAndLevels) {
    Open();
    EXPECT_EQ(Score().Money(), 1000.0f);
    EXPECT_EQ(Score().Diamond(), 0);
    EXPECT_EQ(Score().Water(), 10);
    EXPECT_EQ(Score().Co2Total(), 0);
    EXPECT_EQ(Score().ExperienceTotal(), 0);
    EXPECT_EQ(Settings().CurrentExperienceLevel(), 1);
    EXPECT_EQ(Settings().NextExperienceLevelAt(), 5);
    EXPECT_EQ(Settings().CurrentCo2Level(), 0);
    EXPECT_EQ(Settings().NextCo2LevelAt(), 1);
    EXPECT_EQ(Settings().LandLevel(), 0);
    EXPECT_EQ(Settings().MaxWaterCapacity(), 10);
    EXPECT_FALSE(Settings().ElibigleForMoreLand());
    EXPECT_EQ(Map::Instance->CurrentLandLevel(), 0);
    // The map holds a pointer to the settings' own event, so the addresses are compared. This link
    // is how an expansion bought through the settings reaches the map.
    EXPECT_EQ(Map::Instance->LandLevelChanged, &Settings().onLandUp);
    // The shed takes products from the start; the fridge only once one is built.
    const auto& holders = Settings().catalogues().foodHolders;
    EXPECT_TRUE(holders.Available[static_cast<size_t>(FoodHolder::Shed)]);
    EXPECT_FALSE(holders.Available[static_cast<size_t>(FoodHolder::Fridge)]);
    // The derived experience level is written back.
    EXPECT_EQ(Store().GetInt("EXPERIENCE_LEVEL", 0), 1);
}

// One row of the spend table: the store is seeded with the text, the spend is tried, and the
// balance is read back as a double so that coins, diamonds and stock share one check.
struct SpendCase {
    const char* what;
    const char* key;
    const char* stored;  ///< the stored text before the spend
    std::function<bool(ScoreManager&)> spend;
    std::function<double(const ScoreManager&)> read;
    bool accepted;
    double after;
};

TEST_F(EconomyTest, ASpendBelowZeroIsRefusedAndChangesNothing) {
    // Each resource is tried at or just past its limit: 1000 - 1000 = 0 is accepted, while 999.5 -
    // 1000 = -0.5 is refused, as are 2 - 3 for diamonds and for salt, the first entry of the
    // product list.
    const std::vector<SpendCase> cases = {
        {"all the coins", "MONEY", "1000", [](ScoreManager& s) { return s.SetMoney(-1000); },
         [](const ScoreManager& s) { return s.Money(); }, true, 0},
        {"half a coin short", "MONEY", "999.5", [](ScoreManager& s) { return s.SetMoney(-1000); },
         [](const ScoreManager& s) { return s.Money(); }, false, 999.5},
        {"all the diamonds", "DIAMOND", "3", [](ScoreManager& s) { return s.SetDiamonds(-3); },
         [](const ScoreManager& s) { return static_cast<double>(s.Diamond()); }, true, 0},
        {"a diamond short", "DIAMOND", "2", [](ScoreManager& s) { return s.SetDiamonds(-3); },
         [](const ScoreManager& s) { return static_cast<double>(s.Diamond()); }, false, 2},
        {"a salt short", "PRODUCT_SCORES", "[2]",
         [](ScoreManager& s) { return s.SetProduct(Product::Salt, -3, true); },
         [](const ScoreManager& s) { return static_cast<double>(s.ProductScore(Product::Salt)); },
         false, 2},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        // Seeding comes before Open, since a running game would not pick the text up.
        Store().SetString(c.key, c.stored);
        Open();
        int changes = 0;
        // One counter serves all three events, so a refused spend that notified observers of some
        // other resource would be noticed as well.
        for (engine::SimpleEvent* e :
             {&Score().OnMoneyChanged, &Score().OnDiamondChanged, &Score().OnProductsChanged}) {
            e->Add([&changes] { ++changes; });
        }
        EXPECT_EQ(c.spend(Score()), c.accepted);
        EXPECT_EQ(c.read(Score()), c.after);
        if (!c.accepted) {
            // The text itself must be unchanged. For salt this means that the short list "[2]" is
            // not even rewritten at full length, neither by opening the game nor by the refusal.
            EXPECT_EQ(Store().GetString(c.key), c.stored);
            EXPECT_EQ(changes, 0);
        }
        EXPECT_TRUE(hud.calls.empty()) << "a plain spend shows nothing";
        // Closes the game while the counter, which the listeners hold by reference, is still
        // alive.
        scene.reset();
    }
}

TEST_F(EconomyTest, AnUnaffordablePriceOpensTheShopAndNotForSaleShowsNothing) {
    Store().SetString("MONEY", "9.5");
    Store().SetString("DIAMOND", "1");
    Open();
    // SetAmount picks the balance by currency and, unlike a plain SetMoney or SetDiamonds, opens
    // the shop when the price cannot be met: 9.5 is short of 10 coins and 1 is short of 2
    // diamonds.
    EXPECT_FALSE(Score().SetAmount(-10, Currency::Money));
    EXPECT_FALSE(Score().SetAmount(-2, Currency::Diamond));
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"ShowIAPMenu", "ShowIAPMenu"}));
    hud.calls.clear();
    // NotForSale has no balance behind it, so the charge fails without an offer to buy more. The
    // diamond charge after it takes the last one, 1 - 1 = 0, and succeeds silently.
    EXPECT_FALSE(Score().SetAmount(-1, Currency::NotForSale));
    EXPECT_TRUE(Score().SetAmount(-1, Currency::Diamond));
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_EQ(Score().Money(), 9.5f);
    EXPECT_EQ(Score().Diamond(), 0);
}

TEST_F(EconomyTest, WaterStaysWithinZeroAndCapacityAndDrivesTheDistillers) {
    Store().SetString("WATER", "9");
    Open();
    RecordingDistiller distiller;
    Score().Distillers.Join(distiller);

    // 9 + 3 = 12 exceeds the capacity of 10. The gain is refused whole instead of being cut to 1,
    // and neither the player nor the distillers hear of it.
    EXPECT_FALSE(Score().SetWater(3)) << "above capacity";
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_TRUE(distiller.told.empty());
    EXPECT_TRUE(Score().SetWater(1));
    EXPECT_EQ(distiller.told, std::vector<std::string>{"stop"}) << "full: the distillers rest";
    // 10 - 9 = 1 leaves room again, which sets the distillers going.
    EXPECT_TRUE(Score().SetWater(-9));
    EXPECT_EQ(distiller.told.back(), "start");
    EXPECT_EQ(Store().GetString("WATER"), "1");

    // 1 - 2 would be negative. Unlike the refusal at the upper limit, this one tells the player
    // and offers a way to get water.
    EXPECT_FALSE(Score().SetWater(-2));
    EXPECT_EQ(Score().Water(), 1);
    ASSERT_EQ(hud.calls, std::vector<std::string>{"ShowInfoPopup: You do not have enough water!"});
    EXPECT_EQ(hud.popupButtonCaption, "Get More Water");
    ASSERT_TRUE(hud.popupButton);
    // Pressing the button closes the popup first and asks for an advert in the follow-up, so the
    // new popup comes after the hide and is not closed by it.
    hud.popupButton();
    EXPECT_EQ(hud.calls, (std::vector<std::string>{
                             "ShowInfoPopup: You do not have enough water!", "HideInfoPopup",
                             "ShowInfoPopup: " + std::string(Constants::MESSAGE_NO_AD)}));
    EXPECT_EQ(Score().Water(), 1) << "no advert, no water";

    // The distiller is a local that dies before the fixture closes the scene, so it has to leave
    // the group first. The count staying at 2 shows that it hears nothing after leaving.
    Score().Distillers.Leave(distiller);
    EXPECT_TRUE(Score().SetWater(0));
    EXPECT_EQ(distiller.told.size(), 2u);
}

TEST_F(EconomyTest, StockChangesRaiseProductAddedOnlyForGainsAndFillTheirStore) {
    Open();
    std::vector<std::pair<int, int>> added;
    // Receives the product's enum value and the units gained.
    UnifiedEvents::Instance->OnProductAdded.Add([&](int p, int n) { added.push_back({p, n}); });
    int observed = 0;
    Score().OnProductsChanged.Add([&] { ++observed; });

    // Taking from an empty stock is refused, even though the caller asked for the observers to be
    // notified.
    EXPECT_FALSE(Score().SetProduct(Product::Apple, -1, true));
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(Score().SetProduct(Product::Apple, 2, true));
    // The last argument decides only whether OnProductsChanged fires. This gain still raises
    // OnProductAdded and still fills the fridge.
    EXPECT_TRUE(Score().SetProduct(Product::AppleJam, 3, false));
    EXPECT_TRUE(Score().SetProduct(Product::Apple, -1, true));
    EXPECT_EQ(added, (std::vector<std::pair<int, int>>{{static_cast<int>(Product::Apple), 2},
                                                       {static_cast<int>(Product::AppleJam), 3}}));
    EXPECT_EQ(observed, 2) << "only callers that ask notify the observers";
    // Each product counts toward its own holder: apples leave 2 - 1 = 1 in the shed, and the 3
    // jars of jam go to the fridge.
    EXPECT_EQ(Score().FoodHolderFilled(FoodHolder::Shed), 1);
    EXPECT_EQ(Score().FoodHolderFilled(FoodHolder::Fridge), 3);
    // The list has an entry for every product, zeros included, in enum order. Reordering the enum
    // would therefore hand saved counts to other products.
    EXPECT_EQ(Store().GetString("PRODUCT_SCORES"),
              "[0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0]");
}

TEST_F(EconomyTest, ASaleTakesTheUnitsAndPaysOnlyWhenTheStockSuffices) {
    // The ninth entry, index 8, is tea.
    Store().SetString("PRODUCT_SCORES", "[0,0,0,0,0,0,0,0,3]");
    Open();
    // Units are passed as a negative change and the price is for the whole sale, not per unit:
    // selling 3 for 120 gives 1000 + 120 = 1120. With 4 asked and 3 held, nothing is taken or
    // paid.
    EXPECT_FALSE(Score().SellProduct(Product::Tea, -4, 160));
    EXPECT_EQ(Score().Money(), 1000.0f);
    EXPECT_TRUE(Score().SellProduct(Product::Tea, -3, 120));
    EXPECT_EQ(Score().ProductScore(Product::Tea), 0);
    EXPECT_EQ(Score().Money(), 1120.0f);
}

TEST_F(EconomyTest, DiamondsBuyCoinsOnlyWhenThereAreEnough) {
    Store().SetString("DIAMOND", "19");
    Open();
    std::vector<std::string> events;
    // This event carries the change and not the new balance, hence the -20 expected further down.
    UnifiedEvents::Instance->OnDiamondsChanged.Add(
        [&](int d) { events.push_back("diamonds " + std::to_string(d)); });
    UnifiedEvents::Instance->OnDiamondsConverted.Add([&](int coins, int price) {
        events.push_back("converted " + std::to_string(coins) + " " + std::to_string(price));
    });
    Score().OnMoneyChanged.Add([&] { events.push_back("money"); });

    Score().BuyMoney(1000, 20);
    EXPECT_EQ(Score().Diamond(), 19);
    EXPECT_EQ(Score().Money(), 1000.0f);
    EXPECT_TRUE(events.empty());
    // The shop closes before the message appears, so that the popup does not share the screen with
    // it.
    EXPECT_EQ(hud.calls,
              (std::vector<std::string>{
                  "HideIAPMenu",
                  "ShowInfoPopup: " + std::string(Constants::MESSAGE_INSUFFICIENT_DIAMONDS)}));

    ASSERT_TRUE(Score().SetDiamonds(1));
    // Topping up to exactly 20 diamonds raised a change event of its own, which is dropped so that
    // only the purchase is compared.
    events.clear();
    Score().BuyMoney(1000, 20);
    // The order is part of the check: diamonds are taken first, the conversion is announced next,
    // and the observers of the coins hear last.
    EXPECT_EQ(events, (std::vector<std::string>{"diamonds -20", "converted 1000 20", "money"}));
    EXPECT_EQ(Score().Diamond(), 0);
    EXPECT_EQ(Score().Money(), 2000.0f);
}

TEST_F(EconomyTest, WithNoAdvertAvailableThePlayerIsToldAndNothingIsPaid) {
    Open();
    Score().ShowRewardAd();
    Score().GetWater();
    Score().GetDiamondFromOffer();
    const std::string noAd = "ShowInfoPopup: " + std::string(Constants::MESSAGE_NO_AD);
    // The reward advert is asked for from the shop, so the shop is hidden before its popup. The
    // water request has no shop to hide, and the offer request has a message of its own.
    EXPECT_EQ(hud.calls, (std::vector<std::string>{
                             "HideIAPMenu", noAd, noAd,
                             "ShowInfoPopup: " + std::string(Constants::MESSAGE_NO_OFFERS)}));
    EXPECT_EQ(Score().Diamond(), 0);
}

TEST_F(EconomyTest, EachGainRaisesAtMostOneLevelAndARestartDerivesTheRestFromTheTotal) {
    Open();
    int levelUps = 0;
    Settings().onLevelUp.Add([&] { ++levelUps; });

    Score().SetExperience(4);
    EXPECT_EQ(Settings().CurrentExperienceLevel(), 1);
    Score().SetExperience(1);  // exactly the target of level 1
    // Reaching a target is enough: 4 + 1 = 5 raises the level, and 5 - 5 = 0 is left toward the
    // next target of 10.
    EXPECT_EQ(Settings().CurrentExperienceLevel(), 2);
    EXPECT_EQ(Score().ExperienceThisLevel(), 0);
    EXPECT_EQ(Settings().NextExperienceLevelAt(), 10);

    Score().SetExperience(40);  // past the targets of levels 2 and 3 at once
    EXPECT_EQ(Settings().CurrentExperienceLevel(), 3);
    // 40 - 10 = 30 remains, which already passes level 3's target of 20, yet a single gain raises
    // no second level.
    EXPECT_EQ(Score().ExperienceThisLevel(), 30);
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"ShowLevelUp 2", "ShowLevelUp 3"}));
    // The level saved here is 3 although the total of 45 is enough for 4. The restart shows that
    // the total wins.
    EXPECT_EQ(Store().GetInt("EXPERIENCE_LEVEL", 0), 3);
    EXPECT_EQ(Store().GetString("EXPERIENCE"), "45");

    Restart();
    EXPECT_EQ(Settings().CurrentExperienceLevel(), 4);  // 45 = 0 + 5 + 10 + 20, and 10 toward 40
    EXPECT_EQ(Score().ExperienceThisLevel(), 10);
    EXPECT_EQ(Settings().NextExperienceLevelAt(), 40);
}

TEST_F(EconomyTest, AGainAfterPassingTwoTargetsRaisesTheNextLevel) {
    Open();
    Score().SetExperience(20);  // level 1 target 5, then level 2 target 10: 15 counted
    ASSERT_EQ(Settings().CurrentExperienceLevel(), 2);
    // The 15 counted already exceed 10, so a gain of any size triggers the check: 15 + 1 - 10 = 6
    // toward the target after that.
    Score().SetExperience(1);
    EXPECT_EQ(Settings().CurrentExperienceLevel(), 3);
    EXPECT_EQ(Score().ExperienceThisLevel(), 6);
}

TEST_F(EconomyTest, TheLastLevelIsReachedAtTheSumOfAllTargetsAndNeverPassed) {
    // 16935 is the sum of all targets. One point less leaves 2199 of the last 2200, so the level
    // stays at 19. The full total must come last, because the code after the loop reopens that
    // store.
    for (auto [total, level, next] : {std::tuple{16934, 19, 2200}, std::tuple{16935, 20, 0}}) {
        SCOPED_TRACE(total);
        FreshWorld();
        Utils::SetLong(Store(), "EXPERIENCE", total);
        Store().SetInt("EXPERIENCE_LEVEL", 3);  // disagrees with the total: the total decides
        Open();
        EXPECT_EQ(Settings().CurrentExperienceLevel(), level);
        EXPECT_EQ(Settings().NextExperienceLevelAt(), next);
        EXPECT_EQ(Store().GetInt("EXPERIENCE_LEVEL", 0), level);
        scene.reset();
    }
    // No fresh world is made here, so this is the store of the last round, at level 20.
    Open();
    // The next target reads 0 at the last level. It must be taken as "no more levels", since any
    // gain would otherwise pass it.
    Score().SetExperience(500);
    EXPECT_EQ(Settings().CurrentExperienceLevel(), 20);
    EXPECT_EQ(Settings().NextExperienceLevelAt(), 0);
    EXPECT_TRUE(hud.calls.empty()) << "no level-up past the last level";
}

TEST_F(EconomyTest, TheFirstLandIsBoughtAtLevelTwoWithOneCo2For100Coins) {
    Open();
    int landUps = 0;
    Settings().onLandUp.Add([&] { ++landUps; });
    // Exactly level 1's target, giving the level 2 that the first land requires.
    Score().SetExperience(5);
    EXPECT_FALSE(Settings().ElibigleForMoreLand()) << "no CO2 captured yet";
    // Captured CO2 does not raise the CO2 level by itself, unlike experience. It only meets the
    // condition, and the level moves with the purchase.
    Score().SetCo2(50);
    ASSERT_TRUE(Settings().ElibigleForMoreLand());

    EXPECT_TRUE(Settings().ExpandLand());
    EXPECT_EQ(Score().Money(), 900.0f);
    EXPECT_EQ(Settings().LandLevel(), 1);
    EXPECT_EQ(Settings().CurrentCo2Level(), 1);
    EXPECT_EQ(Settings().NextCo2LevelAt(), 20);
    EXPECT_EQ(landUps, 1);
    // Nothing here calls the map directly; it follows through the shared land event.
    EXPECT_EQ(Map::Instance->CurrentLandLevel(), 1);
    EXPECT_EQ(Store().GetInt("CURRENT_LAND_LEVEL", 0), 1);
    EXPECT_EQ(Store().GetInt("CO2_LEVEL", 0), 1);
    // CO2 beyond the target carries over: the next CO2 condition already holds, the experience
    // condition (level 4) does not.
    EXPECT_EQ(Score().Co2ThisLevel(), 49);
    EXPECT_FALSE(Settings().ElibigleForMoreLand());
    EXPECT_FALSE(Settings().ExpandLand());
    EXPECT_EQ(Settings().LandLevel(), 1);
    EXPECT_EQ(Score().Money(), 900.0f);
}

TEST_F(EconomyTest, LandWithoutTheCoinsOpensTheShopOrWithNoHudChangesNothing) {
    // One coin short of the price of 100, while experience and CO2 meet their conditions exactly,
    // so that money alone stops the purchase.
    Store().SetString("MONEY", "99");
    Utils::SetLong(Store(), "EXPERIENCE", 5);
    Utils::SetLong(Store(), "CO2", 1);
    // The round without a HUD runs first and must record nothing, because the recorder and the
    // store are shared with the second round.
    for (bool withHud : {false, true}) {
        SCOPED_TRACE(withHud ? "with a HUD" : "no HUD yet");
        Open(withHud);
        int landUps = 0;
        Settings().onLandUp.Add([&] { ++landUps; });
        ASSERT_TRUE(Settings().ElibigleForMoreLand());
        // Taken after opening, since opening writes keys of its own, such as the derived
        // experience level. The refused purchase may not add any.
        std::vector<std::string> keysBefore = Store().Keys();

        EXPECT_FALSE(Settings().ExpandLand());
        EXPECT_EQ(Score().Money(), 99.0f);
        EXPECT_EQ(Settings().LandLevel(), 0);
        EXPECT_EQ(Settings().CurrentCo2Level(), 0);
        EXPECT_EQ(landUps, 0);
        EXPECT_EQ(Store().Keys(), keysBefore);
        EXPECT_EQ(Store().GetString("MONEY"), "99");
        EXPECT_EQ(hud.calls,
                  withHud ? std::vector<std::string>{"ShowIAPMenu"} : std::vector<std::string>{});
        scene.reset();
    }
}

TEST_F(EconomyTest, AfterTheNinthExpansionNoMoreLandIsOfferedAndTheCo2CounterIsFull) {
    Store().SetInt("CURRENT_LAND_LEVEL", 8);
    Store().SetInt("CO2_LEVEL", 8);
    Utils::SetLong(Store(), "EXPERIENCE", 16935);
    // The CO2 left for level 8 is (3881 + 2000) - 3881 = 2000, which just meets its target.
    Utils::SetLong(Store(), "CO2", 3881 + 2000);  // the targets of levels 0..7, then level 8's
    Store().SetString("MONEY", "5000");
    Open();
    ASSERT_TRUE(Settings().ElibigleForMoreLand());
    EXPECT_TRUE(Settings().ExpandLand());
    // The last land costs 2000 coins: 5000 - 2000 = 3000.
    EXPECT_EQ(Score().Money(), 3000.0f);
    EXPECT_EQ(Settings().LandLevel(), 9);
    EXPECT_EQ(Settings().CurrentCo2Level(), 9);
    EXPECT_EQ(Settings().NextCo2LevelAt(), 2000) << "kept until the next start";
    // Money is not the obstacle, with 3000 coins left; the tables simply have no further level.
    // That is why the refusal opens no shop.
    EXPECT_FALSE(Settings().ElibigleForMoreLand());
    EXPECT_FALSE(Settings().ExpandLand());
    EXPECT_TRUE(hud.calls.empty());

    Restart();
    EXPECT_EQ(Settings().LandLevel(), 9);
    EXPECT_EQ(Settings().NextCo2LevelAt(), 0);
    EXPECT_FALSE(Settings().ExpandLand());
    EXPECT_EQ(Score().Money(), 3000.0f);
}

TEST_F(EconomyTest, ARestartOnTheSameStoreShowsEveryResourceLevelAndProductAsBefore) {
    Open();
    ASSERT_TRUE(Score().SetMoney(-123.5f));
    ASSERT_TRUE(Score().SetDiamonds(7));
    ASSERT_TRUE(Score().SetWater(-3));
    Score().SetCo2(30);
    Score().SetExperience(12);
    ASSERT_TRUE(Settings().ExpandLand());
    ASSERT_TRUE(Score().SetProduct(Product::Salt, 4, true));
    ASSERT_TRUE(Score().SetProduct(Product::LemonCurd, 2, true));
    ASSERT_TRUE(Score().SetProduct(Product::DriedTomato, 9, true));
    // The steps above give 1000 - 123.5 - 100 = 776.5 coins, 30 - 1 = 29 CO2 toward the next
    // target and 12 - 5 = 7 experience at level 2. Products from both ends of the list are
    // included.
    Snapshot before = Take();
    EXPECT_EQ(before.money, 776.5f);
    EXPECT_EQ(before.co2ThisLevel, 29);
    EXPECT_EQ(before.experienceLevel, 2);

    Restart();
    EXPECT_EQ(Take(), before);
}

using Reader = std::function<int64_t(const ScoreManager&, const SettingsManager&)>;

// Resource, Level and Stock adapt different getters to the one Reader signature, so that a table
// row can name a getter and the loop can call each row alike. This one takes a 64-bit getter of
// the score manager.
Reader Resource(int64_t (ScoreManager::*get)() const) {
    return [get](const ScoreManager& s, const SettingsManager&) { return (s.*get)(); };
}
Reader Level(int (SettingsManager::*get)() const) {
    return [get](const ScoreManager&, const SettingsManager& l) { return (l.*get)(); };
}
// For values that need a cast or a sum over several counts before they can be compared.
Reader Stock(std::function<int64_t(const ScoreManager&)> read) {
    return [read](const ScoreManager& s, const SettingsManager&) { return read(s); };
}

struct TamperCase {
    const char* key;
    // The alternative held here also decides the type under which the value is stored: resources
    // and the product list go in as text, levels as integers.
    engine::StoredValue stored;
    Reader read;
    int64_t expected;
};

TEST_F(EconomyTest, TamperedStoredValuesAreClampedWhereTheyAreRead) {
    const std::vector<TamperCase> cases = {
        {"WATER", std::string("-5"), Resource(&ScoreManager::Water), 0},
        {"DIAMOND", std::string("-1"), Resource(&ScoreManager::Diamond), 0},
        {"CO2", std::string("-40"), Resource(&ScoreManager::Co2Total), 0},
        {"EXPERIENCE", std::string("-3"), Resource(&ScoreManager::ExperienceTotal), 0},
        {"MONEY", std::string("-10"),
         Stock([](const ScoreManager& s) { return static_cast<int64_t>(s.Money()); }), 0},
        {"CURRENT_LAND_LEVEL", 42, Level(&SettingsManager::LandLevel), 9},
        {"CURRENT_LAND_LEVEL", -1, Level(&SettingsManager::LandLevel), 0},
        {"CO2_LEVEL", 12, Level(&SettingsManager::CurrentCo2Level), 9},
        {"CO2_LEVEL", -3, Level(&SettingsManager::CurrentCo2Level), 0},
        {"MAX_WATER_LEVEL", -5, Level(&SettingsManager::MaxWaterCapacity), 0},
        // A negative count, a text and a fraction are not counts: only the 3 is kept.
        {"PRODUCT_SCORES", std::string("[3,-2,\"x\",1.5]"), Stock([](const ScoreManager& s) {
             // The first count is weighted by 1000 so that the entries stay apart in one number: 3
             // * 1000 + 0 + 0 + 0 = 3000. A kept -2 would give 2998.
             const auto& p = s.ProductScores();
             return static_cast<int64_t>(p[0] * 1000 + p[1] + p[2] + p[3]);
         }),
         3000},
        {"PRODUCT_SCORES", std::string("[4000000000]"),
         Stock([](const ScoreManager& s) { return s.ProductScore(Product::Salt); }),
         std::numeric_limits<int32_t>::max()},
    };
    for (const TamperCase& c : cases) {
        SCOPED_TRACE(c.key);
        FreshWorld();
        // Picks the store's setter from the type held in the variant at compile time; what is
        // neither text nor an integer goes in as a float.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    Store().SetString(c.key, v);
                } else if constexpr (std::is_same_v<V, int32_t>) {
                    Store().SetInt(c.key, v);
                } else {
                    Store().SetFloat(c.key, v);
                }
            },
            c.stored);
        // Has to be listening before Open, because the stored values are read and clamped there.
        LogCapture log;
        Open();
        EXPECT_EQ(c.read(Score(), Settings()), c.expected);
        EXPECT_NE(log.text().find(c.key), std::string::npos) << "the clamp is logged";
        // Whatever the levels read, land operations stay inside their tables.
        Settings().ExpandLand();
        scene.reset();
    }
}

TEST_F(EconomyTest, AStoredStockWithMoreOrFewerEntriesKeepsTheKnownProductsOnly) {
    // Builds "[1,2,...,40]", where the value is always the index plus one, so a shifted entry
    // would show at once.
    std::string forty = "[";
    for (int i = 1; i <= 40; ++i) {
        forty += std::to_string(i) + (i < 40 ? "," : "]");
    }
    Store().SetString("PRODUCT_SCORES", forty);
    Open();
    EXPECT_EQ(Score().ProductScore(Product::Salt), 1);
    // The last known product sits at index 36. The entries 38, 39 and 40 belong to no product and
    // are dropped.
    EXPECT_EQ(Score().ProductScore(Product::DriedTomato), 37);
    // A change that notifies nobody is still saved, and saving writes the list back at its proper
    // length.
    ASSERT_TRUE(Score().SetProduct(Product::Salt, 1, false));
    EXPECT_EQ(nlohmann::json::parse(Store().GetString("PRODUCT_SCORES")).size(), 37u);

    Restart();
    // Written while the game is open. Closing saves nothing, so the edit is still there for the
    // next start.
    Store().SetString("PRODUCT_SCORES", "[5]");
    Restart();
    EXPECT_EQ(Score().ProductScore(Product::Salt), 5);
    // Products beyond the end of a short list start at zero.
    EXPECT_EQ(Score().ProductScore(Product::RecycledGlass), 0);
    Store().SetString("PRODUCT_SCORES", "not a list");
    Restart();
    // Text that is not a list counts as an empty stock, and the game still opens.
    EXPECT_EQ(Score().FoodHolderFilled(FoodHolder::Shed), 0);
}

}  // namespace
