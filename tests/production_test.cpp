// Production lines played on the real game: a workshop placed through the HUD, its production
// menu, runs in real time, the catch-up after a restart, the queue extension and the upgrades.
#include <gtest/gtest.h>

#include <string>

#include "IslandPlay.h"
#include "building/BuilderProperties.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "hud/ProductionMenu.h"
#include "hud/UpgradePanel.h"
#include "platform/Animator.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "production/MachineProducer.h"
#include "production/TidalEnergy.h"
#include "production/Workshop.h"

namespace {

using Enums::HUDState;
using Enums::Product;

// Scene paths of the buttons that order a run and confirm a purchase, as the play script's press
// command takes them.
constexpr const char* kCreate = "HUD/BuilderMenu/Panel/CreateButton";
constexpr const char* kBuy = "HUD/UpgradeMenu/Panel/BuyUpgradeButton";
/// Where the bottling workshop is anchored after a tap on cell (2, 2).
constexpr Coord kAnchor{2, 1};

// Drives the game through IslandPlay's script commands and reads the outcome from the live
// objects. Tests place a workshop, give it ingredients, order through the menu or directly, then
// let game time pass or restart.
class ProductionTest : public IslandPlay {
  protected:
    // A new player's purse: the queue and upgrade cases count the coins and diamonds from it.
    void SetUp() override { play.Do("frames 2"); }
    // The tests use the workshop straight after a restart, so its absence is reported here first.
    void AfterRestart() override { ASSERT_NE(workshop(), nullptr); }

    // Looked up again on each call and not kept, since a restart would leave a stored pointer to
    // the old object.
    Workshop* workshop() { return scene().FindObjectOfType<Workshop>(); }
    int Stock(Product product) { return score().ProductScore(product); }
    // The amount is a change to the stock, not a new total: giving 1 apple twice makes 2, and a
    // negative amount takes some away.
    void Give(Product product, int amount) { score().SetProduct(product, amount, true); }

    // Follows the player's path: open the workshop menu, pick the building, tap a cell. A second
    // of game time after each step lets the HUD react before the next one.
    void PlaceBottling() {
        play.Do("press HUD/WorkshopsButton");
        play.Do("run 1");
        play.Do("press HUD/WorkshopsMenu/WorkshopsContent/Bottling");
        play.Do("run 1");
        play.Do("tap-cell 2 2");
        play.Do("run 1");
        ASSERT_NE(workshop(), nullptr);
    }
    // Needs a workshop already standing on the tapped cell; the same tap on free ground belongs to
    // placing.
    void OpenMenu() {
        play.Do("tap-cell 2 2");
        play.Do("run 1");
        ASSERT_EQ(hud().State(), HUDState::BuilderMenu);
    }
    /// Enough of everything vinegar needs for `runs` runs.
    void GiveVinegarIngredients(int runs) {
        Give(Product::CleanGlass, runs);
        Give(Product::Apple, 2 * runs);
    }
    // Dereferences the slot without a check, so it may be used only once vinegar has a slot. Where
    // that is open, the tests call Slot and compare with null.
    const Producable& Vinegar() { return *workshop()->Slot(Product::Vinegar); }
};

TEST_F(ProductionTest, AnOrderFromTheMenuTakesTheIngredientsAndTheRunStocksItsUnits) {
    PlaceBottling();
    GiveVinegarIngredients(1);
    const int64_t experience = score().ExperienceTotal();
    OpenMenu();
    EXPECT_EQ(hud().ProductionPanel->BuilderMenuProductNameText->text, "4x Vinegar");
    play.Do(std::string("press ") + kCreate);

    EXPECT_EQ(Stock(Product::CleanGlass), 0);
    EXPECT_EQ(Stock(Product::Apple), 0);
    EXPECT_EQ(Vinegar().Queued, 1);
    EXPECT_TRUE(Vinegar().IsProducing());
    EXPECT_EQ(score().ExperienceTotal(), experience + 1);
    // The stored record holds the run that was just ordered.
    const auto line = nlohmann::json::parse(Record(kAnchor)["production_line"].get<std::string>());
    // The production line is JSON text stored inside the JSON record, so it was parsed a second
    // time. Vinegar's slot is under the key "9", and a run takes 900 seconds.
    EXPECT_EQ(line["9"]["Queued"], 1);
    EXPECT_EQ(line["9"]["ProductionSeconds"], 900);

    // The menu's overlay on the vinegar item fills as the run goes on.
    engine::SceneObject* overlay =
        hud().ProductionPanel->BuilderProductScrollView->child(0)->child(0)->child(0)->child(1);
    // 450 of 900 seconds is half the run, so the overlay should be half filled.
    play.Do("run 450");
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_NEAR(overlay->GetComponent<engine::Image>()->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(overlay->child(0)->GetComponent<engine::Text>()->text, "1");
    hud().HideBuilderMenu();
    // Closing the menu has to remove its listener from the slot. One left behind would still be
    // called when the run ends, with the menu gone.
    EXPECT_EQ(Vinegar().OnProductionComplete.Count(), 0u);

    // 450 + 449 = 899 seconds, one short of the end. The next two seconds cross it and the four
    // units arrive together.
    play.Do("run 449");
    EXPECT_EQ(Stock(Product::Vinegar), 0);
    play.Do("run 2");
    EXPECT_EQ(Stock(Product::Vinegar), 4);
    EXPECT_EQ(Vinegar().Queued, 0);
    EXPECT_FALSE(Vinegar().IsProducing());
}

TEST_F(ProductionTest, AMissingIngredientRefusesTheOrderAndTakesNothing) {
    PlaceBottling();
    Give(Product::CleanGlass, 1);
    Give(Product::Apple, 1);  // vinegar needs two
    const int64_t experience = score().ExperienceTotal();
    OpenMenu();
    play.Do(std::string("press ") + kCreate);
    // One flag per ingredient, in the order of the list: the glass is sufficient, the apples are
    // not.
    EXPECT_EQ(hud().IngredientStatus(), (std::vector<bool>{true, false}));
    engine::SceneObject* appleName = hud().ProductionPanel->Ingredients->child(1);
    EXPECT_EQ(appleName->child(1)->child(0)->GetComponent<engine::Animator>()->lastTrigger(),
              "start");

    // The colours follow the stock while the menu is open.
    Give(Product::Apple, 1);
    EXPECT_EQ(hud().IngredientStatus(), (std::vector<bool>{true, true}));
    EXPECT_EQ(appleName->child(1)->child(0)->GetComponent<engine::Text>()->color,
              Constants::COLOR_INGREDIENT_SUFFICIENT);
    Give(Product::Apple, -1);

    // The building's own order refuses too, with its message, when called past the menu.
    workshop()->Produce(Product::Vinegar);
    EXPECT_EQ(Popup(), Producer::MESSAGE_MISSING_INGREDIENTS);
    // The glass was sufficient but is still there: an order checks all its ingredients before
    // taking any of them.
    EXPECT_EQ(Stock(Product::CleanGlass), 1);
    EXPECT_EQ(Stock(Product::Apple), 1);
    EXPECT_EQ(score().ExperienceTotal(), experience);
    // A refused order may leave no slot at all or an idle one; both are accepted.
    EXPECT_TRUE(workshop()->Slot(Product::Vinegar) == nullptr ||
                workshop()->Slot(Product::Vinegar)->Queued == 0);
}

TEST_F(ProductionTest, ARestartInTheMiddleOfTheQueueStocksTheFinishedRunsAndResumesTheRest) {
    PlaceBottling();
    // Raised directly, because a new workshop holds one run and would refuse the second order.
    workshop()->QueueCapacity = 4;
    GiveVinegarIngredients(4);
    for (int i = 0; i < 4; ++i) {
        workshop()->Produce(Product::Vinegar);
    }
    ASSERT_EQ(Vinegar().Queued, 4);
    // Two and a half runs pass while the game is closed.
    play.Do("clock advance 2250");
    Restart();
    // 2250 seconds are 2.5 runs of 900: two finish while the game is closed and stock 2 × 4 units,
    // and the third stays in the queue half done.
    EXPECT_EQ(Stock(Product::Vinegar), 8);
    EXPECT_EQ(Vinegar().Queued, 2);
    EXPECT_EQ(workshop()->QueueCapacity, 4);
    // The third run has 450 seconds left, so 449 are not enough and two more complete it. Had the
    // restart begun the run afresh, it would need 900.
    play.Do("run 449");
    EXPECT_EQ(Stock(Product::Vinegar), 8);
    play.Do("run 2");
    EXPECT_EQ(Stock(Product::Vinegar), 12);
    EXPECT_EQ(Vinegar().Queued, 1);
}

TEST_F(ProductionTest, AClockMovedWhileClosedGivesNeitherNegativeNorExtraProduction) {
    PlaceBottling();
    workshop()->QueueCapacity = 2;
    GiveVinegarIngredients(2);
    workshop()->Produce(Product::Vinegar);
    workshop()->Produce(Product::Vinegar);

    // Set back a day: no run is given and none is taken back; the run starts over.
    play.Do("clock set 2026-03-13 09:00:00");
    Restart();
    // Time that ran backwards counts as none, so the queue keeps both runs, and the ingredients
    // taken for them stay taken.
    EXPECT_EQ(Stock(Product::Vinegar), 0);
    EXPECT_EQ(Vinegar().Queued, 2);
    EXPECT_TRUE(Vinegar().IsProducing());
    EXPECT_EQ(Stock(Product::CleanGlass), 0);

    // Forward a year: exactly the two ordered runs, and the slot goes idle.
    play.Do("clock set 2027-03-14 09:00:00");
    Restart();
    // A year would be enough for thousands of runs, but catch-up is bounded by the queue: 2 × 4
    // units.
    EXPECT_EQ(Stock(Product::Vinegar), 8);
    EXPECT_EQ(Vinegar().Queued, 0);
    EXPECT_FALSE(Vinegar().IsProducing());
}

TEST_F(ProductionTest, ARunNeverEndsBeforeItsFullTimeAcrossRestarts) {
    PlaceBottling();
    GiveVinegarIngredients(1);
    play.Do("frames 55");  // ordered late in a second
    workshop()->Produce(Product::Vinegar);
    const double seconds = Vinegar().ProductionSeconds;
    // 899 seconds pass while the game is closed, then 0.9 and 0.1 while it runs. The run may end
    // only at the full 900, so the fraction has to survive the second restart.
    play.Do("clock advance " + std::to_string(seconds - 1));
    Restart();
    EXPECT_EQ(Stock(Product::Vinegar), 0);
    play.Do("run 0.9");
    EXPECT_EQ(Stock(Product::Vinegar), 0);
    Restart();
    play.Do("run 0.1");
    EXPECT_EQ(Stock(Product::Vinegar), 4);
}

TEST_F(ProductionTest, ATamperedRecordLoadsWithWhatANewWorkshopHolds) {
    PlaceBottling();
    struct Case {
        const char* what;
        const char* record;
        int capacity;
        float seconds;  ///< of the vinegar slot; 0 when there is none
    };
    // The first record has a valid capacity, which is kept, and no slots. The others have a zero
    // or missing capacity, which becomes 1, and a zero or negative run time, which becomes
    // vinegar's normal 900.
    const Case cases[] = {
        {"no production line", R"({"QUEUE_CAPACITY":"3","type":"0","position":"\"2,1\""})", 3, 0},
        {"capacity 0, time 0",
         R"({"production_line":"{\"9\":{\"ProductionSeconds\":0,\"Queued\":0}}","QUEUE_CAPACITY":"0","type":"0","position":"\"2,1\""})",
         1, 900},
        {"negative time, no capacity",
         R"({"production_line":"{\"9\":{\"ProductionSeconds\":-5}}","type":"0","position":"\"2,1\""})",
         1, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight to the store under the key made from the anchor cell, so the next start
        // loads it in place of what the workshop had saved.
        store().SetString("elemprop" + kAnchor.ToString(), c.record);
        Restart();
        EXPECT_EQ(workshop()->QueueCapacity, c.capacity);
        EXPECT_FALSE(workshop()->Upgraded);
        const Producable* slot = workshop()->Slot(Product::Vinegar);
        EXPECT_EQ(slot ? slot->ProductionSeconds : 0, c.seconds);
    }
}

TEST_F(ProductionTest, AFullQueueOffersMoreRoomForDiamondsAndOrdersOnceBought) {
    PlaceBottling();
    GiveVinegarIngredients(3);
    OpenMenu();
    // The first press fills the single place in the queue. The second finds it full and brings up
    // the offer instead of an order.
    play.Do(std::string("press ") + kCreate);
    play.Do(std::string("press ") + kCreate);
    play.Do("run 1");
    ASSERT_EQ(hud().State(), HUDState::UpgradeMenu);
    EXPECT_EQ(hud().Upgrade->UpgradeInfoText->text,
              "You have exceeded your queue limit. Increase limit for 10 diamonds.");
    EXPECT_EQ(hud().Upgrade->UpgradeButtonText->text, "Purchase");

    // No diamonds: the shop opens and nothing changes.
    play.Do(std::string("press ") + kBuy);
    play.Do("run 1");
    EXPECT_EQ(hud().State(), HUDState::IAPMenu);
    EXPECT_EQ(workshop()->QueueCapacity, 1);
    EXPECT_EQ(Vinegar().Queued, 1);
    // Closing the shop returns to the production menu, from which the same order can be tried
    // again.
    hud().HideIAPMenu();
    ASSERT_EQ(hud().State(), HUDState::BuilderMenu);

    score().SetDiamonds(15);
    play.Do(std::string("press ") + kCreate);
    play.Do("run 1");
    play.Do(std::string("press ") + kBuy);
    play.Do("run 1");
    EXPECT_EQ(score().Diamond(), 5);
    EXPECT_EQ(workshop()->QueueCapacity, 2);
    // The purchase also places the order that was refused: no further press is needed, and two of
    // the three glasses are gone. The price leaves 15 - 10 = 5 diamonds.
    EXPECT_EQ(Vinegar().Queued, 2);
    EXPECT_EQ(Stock(Product::CleanGlass), 1);
    EXPECT_EQ(hud().State(), HUDState::BuilderMenu);

    // The next room costs twice as much.
    play.Do(std::string("press ") + kCreate);
    play.Do("run 1");
    EXPECT_EQ(hud().Upgrade->UpgradeInfoText->text,
              "You have exceeded your queue limit. Increase limit for 20 diamonds.");
}

TEST_F(ProductionTest, TheWindTurbineFromLevelFifteenAndTheTidalMachineShortenNewRuns) {
    PlaceBottling();
    // The level follows from the experience total: the targets of the first fifteen levels.
    int64_t experience = 0;
    for (size_t level = 0; level < 15; ++level) {
        experience += Constants::LEVELS_EXPERIENCE.at(level);
    }
    // The level is not set directly. The total goes into the store, and the restart makes the game
    // read it and work out the level.
    Utils::SetLong(store(), std::string(Constants::KEY_EXPERIENCE), experience);
    Restart();
    ASSERT_EQ(SettingsManager::Instance->CurrentExperienceLevel(), Workshop::UpgradeAt);
    OpenMenu();
    auto& upgrade = hud().ProductionPanel->BuilderMenuUpgradeButton->sceneObject();
    ASSERT_TRUE(upgrade.activeSelf());
    play.Do("press HUD/BuilderMenu/Panel/BuilderMenuUpgradeButton");
    play.Do("run 1");
    EXPECT_EQ(hud().Upgrade->UpgradeInfoText->text,
              "Build a wind turbine to reduce production time by 30%");
    EXPECT_EQ(hud().Upgrade->UpgradeButtonText->text, "Buy for $600");

    // Too few coins: the shop opens, the workshop stays as it was.
    score().SetMoney(-score().Money() + 599);
    play.Do(std::string("press ") + kBuy);
    play.Do("run 1");
    EXPECT_EQ(hud().State(), HUDState::IAPMenu);
    EXPECT_FALSE(workshop()->Upgraded);
    hud().HideIAPMenu();

    // SetMoney adds to the balance, which the earlier call brought to 599. One more coin makes
    // exactly the price of 600, so the purchase leaves 0.
    score().SetMoney(1);
    play.Do(std::string("press ") + kBuy);
    play.Do("run 1");
    EXPECT_TRUE(workshop()->Upgraded);
    EXPECT_FLOAT_EQ(score().Money(), 0);
    EXPECT_FALSE(upgrade.activeSelf());
    EXPECT_TRUE(workshop()->WindTurbine->activeSelf());
    GiveVinegarIngredients(1);
    workshop()->Produce(Product::Vinegar);
    // 30% less than 900 seconds is 630.
    EXPECT_EQ(Vinegar().ProductionSeconds, 630);

    // A tidal machine speeds up the workshops standing when it starts, and at every start.
    engine::SceneObject& tidal = scene().Instantiate(
        SharedReferences::Instance->PrefabMachines.at(static_cast<size_t>(TidalEnergy::Name)),
        Map::Instance->Ocean);
    // The position is set before the frames run, so the machine is in place when it starts and
    // looks for workshops.
    tidal.transform().SetPosition({6, 0, 6});
    play.Do("frames 2");
    // The two reductions multiply: 0.7 from the turbine times 0.9 from the tidal machine is 0.63.
    EXPECT_FLOAT_EQ(workshop()->SpeedFactor, 0.63f);
    EXPECT_EQ(SettingsManager::Instance->catalogues().machines[TidalEnergy::Name].currency,
              Enums::Currency::NotForSale);
    Restart();
    EXPECT_TRUE(workshop()->Upgraded);
    // The factor must be neither lost nor applied twice by the restart; a second 0.9 on top would
    // give 0.567.
    EXPECT_FLOAT_EQ(workshop()->SpeedFactor, 0.63f);
    // A new slot takes whole seconds of the shortened time: 1800 × 0.63.
    Give(Product::Herring, 2);
    Give(Product::CleanPlastic, 1);
    Give(Product::Vinegar, 1);
    workshop()->Produce(Product::PickledHerring);
    EXPECT_EQ(workshop()->Slot(Product::PickledHerring)->ProductionSeconds, 1134);
}

TEST_F(ProductionTest, AFridgeProductIsRefusedWhileTheFridgeCannotTakeIt) {
    engine::SceneObject& building =
        scene().Instantiate(SharedReferences::Instance->PrefabMachines.at(
                                static_cast<size_t>(Enums::MachineName::SolarCooker)),
                            nullptr);
    building.transform().SetPosition({3, 0, 3});
    play.Do("frames 2");
    auto* cooker = building.GetComponentInChildren<MachineProducer>(true);
    ASSERT_NE(cooker, nullptr);
    // A reference to the live catalogue, so changing Available below changes what the cooker sees.
    auto& stores = SettingsManager::Instance->catalogues().foodHolders;
    const auto fridge = static_cast<size_t>(Enums::FoodHolder::Fridge);
    auto giveJamIngredients = [this] {
        Give(Product::CleanGlass, 1);
        Give(Product::Strawberry, 2);
        Give(Product::Honey, 1);
    };
    // One set of ingredients serves all the cases. The two refusals must take nothing, and the
    // case that uses them up comes last.
    giveJamIngredients();
    struct Case {
        const char* what;
        bool available;
        int jarsStored;  ///< fridge units held before the order
        nlohmann::json popup;
        int queued;
    };
    // The limit lies between 11 and 10 stored jars: with 11 the run would exceed the fridge's
    // capacity, with 10 it fills it exactly and is allowed. A null popup means that no message is
    // shown.
    const Case cases[] = {
        {"no fridge", false, 0, stores.Error.at(fridge), 0},
        {"over capacity", true, 11, Constants::MESSAGE_CAP_REACHED.at(fridge), 0},
        {"exactly full", true, 10, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stores.Available.at(fridge) = c.available;
        // Give works with changes, so the present stock is subtracted to arrive at exactly
        // jarsStored.
        Give(Product::StrawberryJam, c.jarsStored - Stock(Product::StrawberryJam));
        cooker->Produce(Product::StrawberryJam);
        EXPECT_EQ(Popup(), c.popup);
        const Producable* slot = cooker->Slot(Product::StrawberryJam);
        EXPECT_EQ(slot ? slot->Queued : 0, c.queued);
        // The honey shows whether ingredients were taken: 1 is left after a refusal and 0 after an
        // accepted order.
        EXPECT_EQ(Stock(Product::Honey), 1 - c.queued);
        // Clears the message so the next case cannot read the popup left by this one.
        hud().HideInfoPopup();
        play.Do("run 1");
    }
}

}  // namespace
