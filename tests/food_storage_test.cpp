// The shed and the fridge: the shed menu's pages, the fridge that works on a day it had water,
// refuses fridge products while dry or missing, and can become the bigger fridge.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "IslandPlay.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "production/Fridge.h"
#include "production/MachineProducer.h"

namespace {

using Enums::MachineName;
using Enums::Product;
using json = nlohmann::ordered_json;

// Spelled out here in full, so a change to the wording in the game makes the test fail.
const std::string kNoFridge = "You need to build Fridge to store this product.";

// Plays the game through text commands and reads the result from a JSON dump of its state, from
// the stored record of cell 2,2 and from the scene objects themselves. The fridge is placed on
// that cell throughout, since the helpers for tapping and for reading the record have it built in.
class FoodStorageTest : public IslandPlay {
  protected:
    void SetUp() override { StartAt(13); }

    /// A restart at experience level `level`, every tutorial seen; the clock reads 14 March.
    void StartAt(int level) {
        // Adds up the table's first `level` entries, the first of which is 0. Level 4 gives 0 + 5
        // + 10 + 20 = 35, the exact total at which that level begins. The level may not exceed the
        // table's length.
        const int experience = std::accumulate(Constants::LEVELS_EXPERIENCE.begin(),
                                               Constants::LEVELS_EXPERIENCE.begin() + level, 0);
        play.Do("store set EXPERIENCE \"" + std::to_string(experience) + "\"");
        play.Do(
            "store set TutorialShown \"[true,true,true,true,true,true,true,true,true,true,"
            "true,true]\"");
        Restart();
    }
    void Place(MachineName machine, int x, int y) {
        // Tops up the coins before every build so that the price never stops it. Tests that check
        // the balance have to set it themselves afterwards.
        score().SetMoney(2000);
        // Qualified because this method hides the base class's method of the same name;
        // unqualified, the call would look only here.
        IslandPlay::Place(machine, {x, y});
    }
    void TapFridge() {
        play.Do("tap-cell 2 2");
        // Gives the HUD time to finish opening what the tap asked for.
        play.Do("frames 30");
    }
    void CloseAll() {
        // Closing one popup may bring up another, so it tries again until the HUD is idle. The
        // limit of four rounds keeps a HUD that never settles from hanging the test.
        for (int i = 0; i < 4 && hud().State() != Enums::HUDState::Initialized; ++i) {
            hud().HideInfoPopup();
            hud().HideFridgeMenu();
            hud().HideIAPMenu();
            play.Do("frames 30");
        }
    }
    // Looked up at each call because a restart replaces the scene. A fridge must stand on the
    // island, since the result is dereferenced unchecked.
    Fridge& TheFridge() { return *scene().FindObjectOfType<Fridge>(); }
    // A path that is missing from the dump reads as null. Tests rely on this to say that there is
    // no popup or that none of a product is held.
    json Dump(const char* pointer) { return play.Dump()[json::json_pointer(pointer)]; }
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    json Record() { return json::parse(store().GetString("elemprop2,2"), nullptr, false); }
    bool Shown(const engine::SceneObject* object) {
        // Looks at the object's own flag and not at its parents; a missing object counts as
        // hidden.
        return object != nullptr && object->activeSelf();
    }
    engine::SceneObject* UpgradeButton() { return SharedReferences::Instance->UpgradeButton; }
    /// Orders strawberry jam at the solar cooker with its ingredients in stock.
    void OrderJam() {
        // Adds one batch of ingredients per order, so repeated orders do not run short. The first
        // element names std::pair because the type of the list cannot be deduced from bare braces.
        for (auto [product, units] :
             {std::pair{Product::CleanGlass, 1}, {Product::Strawberry, 2}, {Product::Honey, 1}}) {
            score().SetProduct(product, units, true);
        }
        scene().FindObjectOfType<MachineProducer>()->Produce(Product::StrawberryJam);
    }
};

TEST_F(FoodStorageTest, ANewFridgeAsksForWaterAndOneTapWithWaterMakesItWork) {
    Place(MachineName::NoElectricityFridge, 2, 2);
    EXPECT_EQ(Dump("/fridge"),
              json::parse(R"({"watered":false,"upgraded":false,"units":0,"capacity":10})"));
    // A new fridge is dated one day back, so the comparison of days finds it dry without a
    // separate flag.
    EXPECT_EQ(Record()["LastWateredAt"], "03/13/2026 09:00:00") << "watered yesterday";
    EXPECT_EQ(Record()["Upgraded"], "false");
    EXPECT_TRUE(Shown(TheFridge().Droplet));
    EXPECT_EQ(settings().catalogues().machines[MachineName::NoElectricityFridge].currency,
              Enums::Currency::NotForSale);

    const json before = play.Dump()["resources"];
    // Moves the clock on a minute so that the time of watering, 09:01, can be told from the time
    // of building, 09:00.
    play.Do("clock advance 60");
    TapFridge();
    EXPECT_EQ(Dump("/popup"), Constants::MESSAGE_FRIDGE_WATERED);
    EXPECT_EQ(Dump("/fridge/watered"), true);
    EXPECT_FALSE(Shown(TheFridge().Droplet));
    EXPECT_EQ(Dump("/resources/water"), before["water"].get<int>() - 1);
    EXPECT_EQ(Dump("/resources/experience"), before["experience"].get<int>() + 1);
    EXPECT_EQ(Record()["LastWateredAt"], "03/14/2026 09:01:00");

    // Working, a tap opens the fridge menu with its stock against its capacity.
    CloseAll();
    // Lemon curd is kept in the fridge, so it shows up in the menu's amount as 3 of 10.
    score().SetProduct(Product::LemonCurd, 3, true);
    TapFridge();
    EXPECT_EQ(Dump("/hud/state"), "FridgeMenu");
    EXPECT_EQ(play.app()
                  .scene()
                  .Find("HUD/FridgeMenu/Panel/Fill/Track/Amount")
                  ->GetComponent<engine::Text>()
                  ->text,
              "3/10");
}

TEST_F(FoodStorageTest, WithNoWaterTheFridgeStaysDry) {
    Place(MachineName::NoElectricityFridge, 2, 2);
    // Takes exactly what is there, because a spend that went below zero would be refused and leave
    // the water in place.
    score().SetWater(-static_cast<int>(score().Water()));
    CloseAll();
    const json experience = Dump("/resources/experience");
    TapFridge();
    EXPECT_EQ(Dump("/fridge/watered"), false);
    EXPECT_EQ(Dump("/resources/experience"), experience);
    EXPECT_EQ(Record()["LastWateredAt"], "03/13/2026 09:00:00");
}

TEST_F(FoodStorageTest, OnlyTheDayOfTheMonthDecidesWhetherAStartFindsTheFridgeWatered) {
    Place(MachineName::NoElectricityFridge, 2, 2);
    TapFridge();  // watered on 14 March
    const json watered = Record()["LastWateredAt"];
    struct Case {
        const char* when;
        bool watered;
    };
    // Only the day number is compared: 14 April counts as watered although a month has passed,
    // while 13 April does not.
    const Case cases[] = {{"2026-03-14 23:59:00", true},
                          {"2026-03-15 00:00:00", false},
                          {"2026-04-13 10:00:00", false},
                          {"2026-04-14 10:00:00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        play.Do(std::string("clock set ") + c.when);
        // Whether the fridge is watered is worked out at the start, so each new date needs a
        // restart.
        Restart();
        EXPECT_EQ(Dump("/fridge/watered"), c.watered);
        EXPECT_EQ(Shown(TheFridge().Droplet), !c.watered);
        EXPECT_EQ(Record()["LastWateredAt"], watered) << "a start never waters";
    }
}

TEST_F(FoodStorageTest, FridgeProductsWaitForABuiltAndWateredFridge) {
    StartAt(18);
    Place(MachineName::SolarCooker, -2, -2);
    ASSERT_NE(scene().FindObjectOfType<MachineProducer>(), nullptr);
    // The same order is tried in three states: with no fridge, with a dry one and with a watered
    // one. Each refusal has its own message.
    OrderJam();
    EXPECT_EQ(Dump("/popup"), kNoFridge);
    CloseAll();

    Place(MachineName::NoElectricityFridge, 2, 2);
    OrderJam();
    EXPECT_EQ(Dump("/popup"), Fridge::TEXT_NOT_WATERED);
    CloseAll();

    TapFridge();
    CloseAll();
    OrderJam();
    EXPECT_EQ(Dump("/popup"), nullptr);
    EXPECT_EQ(Dump("/products/StrawberryJam"), nullptr) << "cooking";
    play.Do("run 1800");
    // The single accepted order yields 4 jars.
    EXPECT_EQ(Dump("/products/StrawberryJam"), 4);
    EXPECT_EQ(Dump("/fridge/units"), 4);

    // The next day it is dry again and refuses the next jar.
    play.Do("clock set 2026-03-15 09:00:00");
    Restart();
    OrderJam();
    EXPECT_EQ(Dump("/popup"), Fridge::TEXT_NOT_WATERED);
}

TEST_F(FoodStorageTest, AFullFridgeStillTakesAnOrderAndAnOverfullOneRefuses) {
    StartAt(18);
    Place(MachineName::SolarCooker, -2, -2);
    Place(MachineName::NoElectricityFridge, 2, 2);
    TapFridge();
    CloseAll();
    struct Case {
        int held;
        json popup;
    };
    // The check looks at what is held and not at what the order will add: 10 of 10 still passes,
    // and 11 is refused.
    const Case cases[] = {{10, nullptr}, {11, Constants::MESSAGE_CAP_REACHED[1]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // Sets the total through a difference. The first round adds 10 - 0 = 10; the jam then
        // brings 4, so the second round changes the stock by 11 - 14 = -3.
        score().SetProduct(Product::AppleJam, c.held - Dump("/fridge/units").get<int>(), true);
        play.Do("frames 30");
        OrderJam();
        EXPECT_EQ(Dump("/popup"), c.popup);
        CloseAll();
        play.Do("run 1800");  // the jam cooks, so the next order finds the line free
    }
}

TEST_F(FoodStorageTest, TheBiggerFridgeIsOfferedFromLevelEighteenAndHoldsThirty) {
    StartAt(17);
    Place(MachineName::NoElectricityFridge, 2, 2);
    EXPECT_FALSE(Shown(UpgradeButton()));
    EXPECT_FALSE(Shown(TheFridge().UpgradeArrow));
    TheFridge().OnUpgradeClick();
    EXPECT_EQ(Dump("/hud/state"), "Initialized") << "nothing offered below 18";

    // Reaching 18 shows the offer.
    const int toNext =
        settings().NextExperienceLevelAt() - static_cast<int>(score().ExperienceThisLevel());
    // Gives just the experience still missing, which lands exactly on level 18.
    score().SetExperience(toNext);
    ASSERT_EQ(Dump("/levels/experience"), 18);
    EXPECT_TRUE(Shown(UpgradeButton()));
    EXPECT_TRUE(Shown(TheFridge().UpgradeArrow));
    // Clears the level-up message, so that the HUD state read next comes from the upgrade alone.
    CloseAll();

    // Short of coins, the shop opens and nothing changes.
    score().SetMoney(-score().Money() + 150);
    // The balance is now exactly 150, which is 50 short of the upgrade's price of 200.
    TheFridge().OnUpgradeClick();
    EXPECT_EQ(Dump("/hud/state"), "UpgradeMenu");
    TheFridge().BuyUpgrade();
    EXPECT_EQ(Dump("/hud/state"), "IAPMenu");
    EXPECT_EQ(Dump("/fridge/capacity"), 10);
    EXPECT_EQ(Dump("/resources/money"), 150);
    CloseAll();

    score().SetMoney(100);
    TheFridge().OnUpgradeClick();
    TheFridge().BuyUpgrade();
    // 150 + 100 - 200 = 50.
    EXPECT_EQ(Dump("/resources/money"), 50);
    EXPECT_EQ(Dump("/fridge/capacity"), 30);
    EXPECT_EQ(Record()["Upgraded"], "true");
    EXPECT_FALSE(Shown(UpgradeButton()));
    EXPECT_FALSE(Shown(TheFridge().UpgradeArrow));
    // The models are found by position, so this depends on the order of children in the scene: the
    // small fridge comes first and the bigger one second.
    engine::SceneObject* models = scene().Find("Island/Expandables")->child(0)->child(1);
    EXPECT_FALSE(models->child(0)->activeSelf());
    EXPECT_TRUE(models->child(1)->activeSelf());

    // The larger capacity must come back from the stored record and not from the running fridge.
    Restart();
    EXPECT_EQ(Dump("/fridge/capacity"), 30);
    EXPECT_EQ(Dump("/fridge/upgraded"), true);
    EXPECT_FALSE(Shown(UpgradeButton()));
}

TEST_F(FoodStorageTest, ARecordMissingItsFridgeFieldsLoadsAsANewFridgeAndIsMended) {
    Place(MachineName::NoElectricityFridge, 2, 2);
    TapFridge();
    // One field is removed at a time from a record that is otherwise whole. The restart has to
    // fill it in again, so the second round starts from a complete record.
    for (const char* missing : {"Upgraded", "LastWateredAt"}) {
        SCOPED_TRACE(missing);
        json record = Record();
        record.erase(missing);
        play.app().store().SetString("elemprop2,2", record.dump());
        Restart();
        ASSERT_FALSE(Dump("/fridge").is_null()) << "the fridge is kept";
        EXPECT_TRUE(Record().contains(missing));
    }
    // The state after the last round, in which the watering date was the field removed. The
    // earlier tap is therefore forgotten and the fridge is dry.
    EXPECT_EQ(Dump("/fridge/upgraded"), false);
    EXPECT_EQ(Dump("/fridge/watered"), false) << "last watered the day before the start";
}

TEST_F(FoodStorageTest, TheShedOpensItsMenuWhosePagesTheTabsSwitch) {
    play.Do("tap-cell 4 1");  // the shed on the east shore
    play.Do("frames 30");
    ASSERT_EQ(Dump("/hud/state"), "ShedMenu");
    EXPECT_EQ(Dump("/shed/page"), "Harvest");
    const std::string tabs = "HUD/ShedMenu/Panel/Tabs/";
    const std::string pages = "HUD/ShedMenu/Panel/Pages/";
    // Reads the colour afresh at each call, since pressing a tab changes it.
    auto colour = [&](const char* tab) {
        return scene().Find(tabs + tab)->GetComponent<engine::Image>()->color;
    };
    // Fridge is pressed twice, because pressing the tab that is already open must leave its page
    // showing.
    for (const char* page : {"Fridge", "Fridge", "Materials"}) {
        SCOPED_TRACE(page);
        play.Do("press " + tabs + page);
        EXPECT_EQ(Dump("/shed/page"), page);
        // Goes through all the tabs, so a page left open behind the new one or a tab still
        // coloured as selected is noticed.
        for (const char* other : {"Harvest", "Materials", "Goods", "Fridge"}) {
            const bool active = std::string(other) == page;
            EXPECT_EQ(scene().Find(pages + other)->activeSelf(), active) << other;
            EXPECT_EQ(colour(other),
                      active ? Constants::COLOR_TAB_SELECTED : Constants::COLOR_TAB_UNSELECTED)
                << other;
        }
    }
    // Materials is the open page by now, so this looks inside a hidden one: the jam has its row
    // there although none is in stock.
    EXPECT_NE(scene().Find(pages + "Fridge/ProductList/Products/StrawberryJam"), nullptr);
}

}  // namespace
