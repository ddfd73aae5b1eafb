// The heads-up display on the real game scene: its state machine and stack, the counters, the
// build menus with their prices and locks, selection, the info popup, the shop, the level-up
// popup, Mossa's help texts and the harvest flight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "building/BuildableAvailability.h"
#include "content/MainScene.h"
#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/LevelUnlockInfo.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/BuildMenus.h"
#include "hud/HUDManager.h"
#include "hud/MossaSpeech.h"
#include "plants/GrowableProperties.h"
#include "platform/DumpRegistry.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "shell/SoundManager.h"

namespace {

using Enums::Currency;
using Enums::GrowableName;
using Enums::HUDState;
using Enums::ToolName;

class HudTest : public ::testing::Test {
  protected:
    TestWorld world;
    std::unique_ptr<engine::Scene> scene;
    // Holds the states in the order they were raised. Open does not empty it, so a test that
    // checks one step clears it just before that step.
    std::vector<HUDState> changes;

    /// Starts the game on the store as it is, and records every state change from then on.
    void Open() {
        // On a second Open the new scene is created before the assignment destroys the old one.
        // Tests that need the old game gone first call scene.reset().
        scene = world.NewScene();
        BuildMainScene(*scene);
        // This frame runs before the listener is added, so state changes made during start-up are
        // not recorded.
        Frames(1);
        hud().OnStateChange.Add([this] { changes.push_back(hud().State()); });
    }
    // With the default step 60 frames are one second of game time, so Frames(30) gives an
    // animation half a second.
    void Frames(int count, float dt = 1 / 60.0f) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(dt);
        }
    }
    // Looked up on each call, so after a second Open the tests do not hold on to the earlier HUD.
    HUDManager& hud() { return *HUDManager::Instance; }
    ScoreManager& score() { return *ScoreManager::Instance; }
    // Paths are relative to the HUD object. Inactive objects must be found too, since many tests
    // look up a closed menu to check that it is inactive.
    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* found = scene->Find("HUD/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    engine::SceneObject& Canvas() { return *scene->Find("HUD"); }
    std::string TextAt(const std::string& path) {
        return At(path).GetComponent<engine::Text>()->text;
    }
    // The click goes straight to the button component, so an active UIBlocker does not stop it,
    // but a button that is not interactable still ignores it.
    void Press(const std::string& path) { At(path).GetComponent<engine::Button>()->Click(); }
    // The item is the path of its row in a menu. The same label carries the price, the locked text
    // or the built text, so this is text rather than a number.
    std::string PriceLabel(const std::string& item) {
        return TextAt(item + "/Top/Price/PriceLabel");
    }
    bool PriceTagShown(const std::string& item) {
        return At(item + "/Top/Price/PriceTag").activeSelf();
    }
    // The popup entry is the message on show, or null when there is none, which lets tests check
    // the message without reading the panel's widgets.
    nlohmann::ordered_json Dump() { return engine::DumpRegistry::Find(*scene)->Dump(); }
};

TEST_F(HudTest, StartsIdleWithTheMenusAndPopupsClosed) {
    Open();
    EXPECT_EQ(hud().State(), HUDState::Initialized);
    EXPECT_TRUE(hud().StateStack().empty());
    for (const char* closed : {"SeedsMenu", "ToolsMenu", "MachinesMenu", "WorkshopsMenu",
                               "ShedMenu", "InfoPopup", "IAPMenu", "UIBlocker", "ShedIcon"}) {
        EXPECT_FALSE(At(closed).activeSelf()) << closed;
    }
    EXPECT_EQ(SettingsManager::Instance->hud(), &hud());
    // An ordered_json object compares its keys in order, so the dump must write the state before
    // the stack.
    EXPECT_EQ(Dump()["hud"], (nlohmann::ordered_json{{"state", "Initialized"},
                                                     {"stack", nlohmann::ordered_json::array()}}));
    EXPECT_TRUE(Dump()["popup"].is_null());
}

TEST_F(HudTest, OneMenuOpensAtATimeAndOnlyFromIdle) {
    Open();
    hud().ShowSeedsMenu();
    // The second menu is refused, not stacked: the state stays SeedsMenu and the tools menu never
    // becomes active.
    hud().ShowToolsMenu();
    EXPECT_EQ(hud().State(), HUDState::SeedsMenu);
    EXPECT_TRUE(At("SeedsMenu").activeSelf());
    EXPECT_FALSE(At("ToolsMenu").activeSelf());
    EXPECT_EQ(changes, std::vector<HUDState>{HUDState::SeedsMenu}) << "a refused show says nothing";

    hud().HideSeedsMenu();
    hud().ShowToolsMenu();
    EXPECT_EQ(hud().State(), HUDState::ToolsMenu);
    // The state changes as soon as a menu is hidden, but its object stays active until the closing
    // animation ends, so a full second passes before the check.
    Frames(60);
    EXPECT_FALSE(At("SeedsMenu").activeSelf()) << "the seeds menu animated away";
    EXPECT_TRUE(At("ToolsMenu").activeSelf());

    // The menu button closes its own menu; reopening while it leaves keeps it open.
    Press("ToolsButton");
    EXPECT_EQ(hud().State(), HUDState::Initialized);
    // No frame has run since the closing press, so the menu is still on its way out. The second of
    // frames that follows would reveal a leftover close switching the reopened menu off.
    Press("ToolsButton");
    Frames(60);
    EXPECT_EQ(hud().State(), HUDState::ToolsMenu);
    EXPECT_TRUE(At("ToolsMenu").activeSelf());
}

TEST_F(HudTest, SelectingASeedFromTheOpenMenuHidesItAndShowsTheSeedOnTheButton) {
    Open();
    Press("SeedsButton");
    // Drops the change raised by opening the menu, leaving only those caused by the choice.
    changes.clear();
    Press("SeedsMenu/SeedsContent/AloeVera");

    EXPECT_EQ(hud().State(), HUDState::SeedSelected);
    // The menu closes to idle before the seed is selected, so listeners see two changes and must
    // not take the first as the end result.
    EXPECT_EQ(changes, (std::vector<HUDState>{HUDState::Initialized, HUDState::SeedSelected}));
    EXPECT_EQ(hud().SelectedSeed, GrowableName::AloeVera);
    ASSERT_TRUE(At("SeedsButton/Badge").activeSelf());
    EXPECT_EQ(At("SeedsButton/Badge/Selected").GetComponent<engine::Image>()->sprite,
              Utils::GetIcon(GrowableName::AloeVera));
    EXPECT_TRUE(hud().IsWorldState());
    Frames(60);
    EXPECT_FALSE(At("SeedsMenu").activeSelf());

    // The menu button now drops the selection; the seed stays remembered.
    Press("SeedsButton");
    EXPECT_EQ(hud().State(), HUDState::Initialized);
    EXPECT_FALSE(At("SeedsButton/Badge").activeSelf());
    // Only the state tells whether a seed is in hand; SelectedSeed keeps its last value after the
    // selection is dropped.
    EXPECT_EQ(hud().SelectedSeed, GrowableName::AloeVera);
}

TEST_F(HudTest, ASeedThePlayerCannotAffordOpensTheShopAboveTheMenu) {
    // Half a coin short of the price of 10, so a check that rounded the balance to whole coins
    // would wrongly let the seed through.
    world.store->SetString("MONEY", "9.5");
    Open();
    hud().ShowSeedsMenu();
    hud().SelectSeed(static_cast<int>(GrowableName::AloeVera), nullptr);  // 10 coins

    EXPECT_EQ(hud().State(), HUDState::IAPMenu);
    // Unlike a second menu, the shop pushes the state beneath it, which is why the seeds menu
    // stays active and comes back when the shop closes.
    EXPECT_EQ(hud().StateStack(), std::vector<HUDState>{HUDState::SeedsMenu});
    EXPECT_TRUE(At("IAPMenu").activeSelf());
    EXPECT_TRUE(At("SeedsMenu").activeSelf());
    EXPECT_FALSE(At("SeedsButton/Badge").activeSelf());

    hud().HideIAPMenu();
    EXPECT_EQ(hud().State(), HUDState::SeedsMenu);
    EXPECT_FALSE(At("IAPMenu").activeSelf());
    changes.clear();
    // The stack is empty here, so a hide that popped without checking for an open shop would
    // disturb the state.
    hud().HideIAPMenu();
    EXPECT_EQ(hud().State(), HUDState::SeedsMenu) << "no shop, nothing to close";
    EXPECT_TRUE(changes.empty());
}

TEST_F(HudTest, ABuildingAlreadyBuiltOrTooDearIsNotSelected) {
    world.store->SetString("MONEY", "10");
    Open();
    Catalogues& catalogues = SettingsManager::Instance->catalogues();
    // NotForSale is how the catalogue marks a tool that has been built. The change is made on the
    // live catalogue, and the next selection already sees it.
    catalogues.tools[ToolName::RecycleBin].currency = Currency::NotForSale;
    hud().SelectTool(static_cast<int>(ToolName::RecycleBin), nullptr);
    EXPECT_EQ(hud().State(), HUDState::InfoPopup);
    EXPECT_EQ(Dump()["popup"], Constants::MESSAGE_ALREADY_BUILT);

    catalogues.tools[ToolName::RecycleBin].currency = Currency::Money;  // 50 coins
    hud().HideInfoPopup();
    // Gives the popup time to leave before the next selection needs the HUD back in its idle
    // state.
    Frames(30);
    // The tool is for sale again but costs 50 against a balance of 10, so the same call now leads
    // to the shop instead of the message.
    hud().SelectTool(static_cast<int>(ToolName::RecycleBin), nullptr);
    EXPECT_EQ(hud().State(), HUDState::IAPMenu);
    hud().HideIAPMenu();

    hud().SelectTool(static_cast<int>(ToolName::Plough), nullptr);  // free
    EXPECT_EQ(hud().State(), HUDState::ToolSelected);
    EXPECT_EQ(hud().SelectedTool, ToolName::Plough);
    hud().UnselectTool();
    EXPECT_EQ(hud().State(), HUDState::Initialized);
}

TEST_F(HudTest, PriceTagsShowThePriceTheLockOrThatItIsBuilt) {
    Open();  // level 1
    EXPECT_EQ(PriceLabel("SeedsMenu/SeedsContent/AloeVera"), "10");
    EXPECT_TRUE(PriceTagShown("SeedsMenu/SeedsContent/AloeVera"));
    // The tag's sprite shows which currency the price is in, here coins.
    EXPECT_EQ(At("SeedsMenu/SeedsContent/AloeVera/Top/Price/PriceTag")
                  .GetComponent<engine::Image>()
                  ->sprite,
              SharedReferences::Instance->SpriteCoins);

    // Spider plants come at level 2: no tag, no tap.
    EXPECT_EQ(PriceLabel("SeedsMenu/SeedsContent/SpiderPlant"), Constants::TEXT_LOCKED);
    EXPECT_FALSE(PriceTagShown("SeedsMenu/SeedsContent/SpiderPlant"));
    EXPECT_FALSE(
        At("SeedsMenu/SeedsContent/SpiderPlant").GetComponent<engine::Button>()->interactable);

    SettingsManager::Instance->catalogues().tools[ToolName::RecycleBin].currency =
        Currency::NotForSale;
    // The price is redrawn for this one tool after its catalogue entry changed, without rebuilding
    // the menu.
    hud().UpdatePrice(ToolName::RecycleBin);
    EXPECT_EQ(PriceLabel("ToolsMenu/ToolsContent/RecycleBin"), Constants::TEXT_NOT_FOR_SALE);
    EXPECT_FALSE(PriceTagShown("ToolsMenu/ToolsContent/RecycleBin"));
}

TEST_F(HudTest, ABuildingWithoutItsBehaviourYetCannotBeChosenFromTheMenu) {
    Open();
    const std::string item = "ToolsMenu/ToolsContent/RecycleBin";  // unlocked at level 1
    // Asked at run time so that the test holds whether or not the tool has its behaviour. The
    // checks on the greyed item run only while it has none.
    const bool available = BuildableAvailability::IsAvailable(ToolName::RecycleBin);
    EXPECT_EQ(At(item).GetComponent<engine::Button>()->interactable, available);
    if (!available) {
        EXPECT_EQ(PriceLabel(item), BuildMenus::TEXT_COMING_SOON);
        hud().ShowToolsMenu();
        Press(item);
        EXPECT_EQ(hud().State(), HUDState::ToolsMenu) << "a greyed item does not act";
    }
}

TEST_F(HudTest, TheMarketAndCardGameButtonsShowFromLevelFour) {
    struct Case {
        int level;
        bool shown;
    };
    for (Case c : {Case{3, false}, Case{4, true}}) {
        // The store keeps total experience while the table holds the amount for each level, so the
        // entries are added up. Level 3 sums entries 0 to 2, and level 4 adds entry 3, which gives
        // exactly the threshold.
        world.store->SetString("EXPERIENCE", std::to_string([&] {
                                   int total = 0;
                                   for (int i = 0; i < c.level; ++i) {
                                       total +=
                                           Constants::LEVELS_EXPERIENCE[static_cast<size_t>(i)];
                                   }
                                   return total;
                               }()));
        Open();
        // Stops the test if the sum gave another level, since the button checks would then say
        // nothing about the limit at level 4.
        ASSERT_EQ(SettingsManager::Instance->CurrentExperienceLevel(), c.level);
        EXPECT_EQ(At("MarketButton").activeSelf(), c.shown) << c.level;
        EXPECT_EQ(At("TopTrumpButton").activeSelf(), c.shown) << c.level;
        EXPECT_EQ(TextAt("LevelBadge/LevelNumber"), "Level " + std::to_string(c.level));
        scene.reset();
    }
}

TEST_F(HudTest, CountersShowFractionsAndFullWhenThereIsNoNextTarget) {
    Open();
    EXPECT_EQ(TextAt("ExperienceCounter/Track/Amount"), "0/5");
    EXPECT_EQ(TextAt("Co2Counter/Track/Amount"), "0/1");
    EXPECT_EQ(TextAt("WaterCounter/Track/Amount"), "10/10");

    struct MoneyCase {
        float delta;
        const char* shown;
    };
    // Up to 7 significant digits, no separators, no point for whole amounts.
    for (MoneyCase c : {MoneyCase{-990.5f, "9.5"}, MoneyCase{1234558.5f, "1234568"},
                        MoneyCase{0.25f, "1234568"}, MoneyCase{-1234567.0f, "1.25"}}) {
        // SetMoney adds its argument to the balance. From 1000, -990.5 leaves 9.5, and 1234558.5
        // more makes 1234568. Another 0.25 is held but falls outside the 7 digits shown, and
        // taking 1234567 away brings it back into view as 1.25.
        score().SetMoney(c.delta);
        EXPECT_EQ(TextAt("MoneyCounter/Amount"), c.shown);
    }
    scene.reset();

    world.store->SetString("EXPERIENCE", "100000");  // the last level
    world.store->SetString("CO2", "1");              // this CO2 level's target reached
    Open();
    // Zero means that there is no further level, so the counter has no target to divide by and
    // shows the full text and a full bar.
    EXPECT_EQ(SettingsManager::Instance->NextExperienceLevelAt(), 0);
    EXPECT_EQ(TextAt("ExperienceCounter/Track/Amount"), Constants::TEXT_FULL);
    // The bar must fill the whole extent of its track, not only carry the right text.
    EXPECT_EQ(
        hud().ExperienceProgressBar->Size().x,
        At("ExperienceCounter/Track/Fill/Extent").GetComponent<engine::RectTransform>()->Size().x);
    EXPECT_EQ(TextAt("Co2Counter/Track/Amount"), Constants::TEXT_FULL);
    EXPECT_EQ(TextAt("LendMenuButton/Co2"), Constants::TEXT_FULL);
}

TEST_F(HudTest, PoppingAnEmptyStackIsLoggedAndChangesNothing) {
    Open();
    // Must exist before the call whose log output it is to catch.
    LogCapture log;
    hud().HideMossa();
    EXPECT_EQ(hud().State(), HUDState::Initialized);
    EXPECT_TRUE(changes.empty());
    // The failed pop is caught and logged inside the HUD, so the caller sees no exception and the
    // state is left as it was.
    EXPECT_NE(log.text().find("error caught"), std::string::npos) << log.text();
}

TEST_F(HudTest, TheInfoPopupReturnsToTheStateBeneathAndDropsASecondMessage) {
    Open();
    // A selected seed makes the state beneath differ from idle, so returning to it cannot be
    // confused with a plain reset to Initialized.
    hud().SelectSeed(static_cast<int>(GrowableName::AloeVera), nullptr);
    hud().ShowInfoPopup("first");
    // The second message neither replaces the first nor pushes another state, so a single hide is
    // enough to get back.
    hud().ShowInfoPopup("second");
    EXPECT_EQ(hud().State(), HUDState::InfoPopup);
    EXPECT_EQ(hud().StateStack(), std::vector<HUDState>{HUDState::SeedSelected});
    EXPECT_EQ(Dump()["popup"], "first");
    EXPECT_FALSE(At("InfoPopup/Panel/InfoPopupButton").activeSelf()) << "no callback, no button";
    EXPECT_TRUE(At("UIBlocker").activeSelf()) << "no taps until Mossa is beside it";
    Frames(15);
    EXPECT_FALSE(At("UIBlocker").activeSelf());

    // The callback runs once the popup has gone and the state is back.
    Frames(10);
    // The callback captures this by reference and runs in a later frame, so the frames must pass
    // while the variable is still in scope.
    bool closed = false;
    hud().HideInfoPopup([&] {
        closed = true;
        EXPECT_EQ(hud().State(), HUDState::SeedSelected);
        EXPECT_FALSE(At("InfoPopup").activeSelf());
    });
    EXPECT_TRUE(At("UIBlocker").activeSelf()) << "no taps while it leaves";
    EXPECT_FALSE(closed);
    Frames(30);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(At("UIBlocker").activeSelf());
    EXPECT_EQ(hud().State(), HUDState::SeedSelected);
}

TEST_F(HudTest, AShopOpenedOverTheInfoPopupOutlivesItAndClosesToWhatWasBeneath) {
    Open();
    hud().ShowInfoPopup("You do not have enough water!");
    hud().ShowIAPMenu();
    hud().ShowIAPMenu();  // a second shop does not stack on the first
    // The shop is now the current state, with the popup and the idle state beneath it. A second
    // shop on the stack would need a second close.
    EXPECT_EQ(hud().StateStack(),
              (std::vector<HUDState>{HUDState::Initialized, HUDState::InfoPopup}));
    Frames(10);
    // The popup is not on top here, so its entry is taken out from under the shop: the stack goes
    // from Initialized and InfoPopup to Initialized alone, and the shop stays current.
    hud().HideInfoPopup();
    Frames(30);
    EXPECT_EQ(hud().State(), HUDState::IAPMenu);
    EXPECT_EQ(hud().StateStack(), std::vector<HUDState>{HUDState::Initialized});
    hud().HideIAPMenu();
    EXPECT_EQ(hud().State(), HUDState::Initialized);
    hud().ShowInfoPopup("next");
    EXPECT_EQ(Dump()["popup"], "next") << "later messages are shown again";
}

TEST_F(HudTest, AnInfoPopupWithACallbackShowsItsButton) {
    Open();
    int taps = 0;
    hud().ShowInfoPopup(
        "Need water", [&] { ++taps; }, "Get More Water");
    ASSERT_TRUE(At("InfoPopup/Panel/InfoPopupButton").activeSelf());
    EXPECT_EQ(TextAt("InfoPopup/Panel/InfoPopupButton/Caption"), "Get More Water");
    Press("InfoPopup/Panel/InfoPopupButton");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(hud().State(), HUDState::InfoPopup) << "the button does not close the popup";
}

TEST_F(HudTest, AnItemsInfoButtonTellsWhatItIs) {
    Open();
    hud().ShowSeedsMenu();
    Press("SeedsMenu/SeedsContent/AloeVera/Top/info button");
    EXPECT_EQ(hud().State(), HUDState::InfoPopup);
    EXPECT_EQ(Dump()["popup"],
              std::string(GrowableProperties::Get(GrowableName::AloeVera).description));
    // The popup lies over the open menu, so closing it leads back to the seeds and not to idle.
    EXPECT_EQ(hud().StateStack(), std::vector<HUDState>{HUDState::SeedsMenu});
}

TEST_F(HudTest, EachCoinPackTradesItsDiamondsForItsCoins) {
    struct Pack {
        const char* name;
        int diamonds;
        float coins;
    };
    for (Pack p : {Pack{"Coins1k", 20, 1000}, Pack{"Coins3k", 56, 3000}, Pack{"Coins5k", 85, 5000},
                   Pack{"Coins10k", 160, 10000}, Pack{"Coins20k", 300, 30000}}) {
        // The balance is exactly the price of the pack, so the first press must be accepted at the
        // limit and leave zero, and the second must be refused.
        world.store->SetString("DIAMOND", std::to_string(p.diamonds));
        world.store->SetString("MONEY", "0");
        Open();
        hud().ShowIAPMenu();
        Press(std::string("IAPMenu/Panel/") + p.name);
        EXPECT_EQ(score().Money(), p.coins) << p.name;
        EXPECT_EQ(score().Diamond(), 0) << p.name;
        EXPECT_EQ(hud().State(), HUDState::IAPMenu) << "a bought pack leaves the shop open";

        Press(std::string("IAPMenu/Panel/") + p.name);  // no diamonds left
        EXPECT_EQ(score().Money(), p.coins);
        EXPECT_EQ(hud().State(), HUDState::InfoPopup);
        // The shop is closed before the message opens. Had it stayed beneath the popup, the stack
        // would hold IAPMenu as well.
        EXPECT_EQ(hud().StateStack(), std::vector<HUDState>{HUDState::Initialized});
        EXPECT_EQ(Dump()["popup"], Constants::MESSAGE_INSUFFICIENT_DIAMONDS);
        scene.reset();
    }
}

TEST_F(HudTest, TheLevelUpPopupPagesThroughItsUnlocksThreeAtATime) {
    Open();
    const int level = 8;
    const size_t unlocks = LevelUnlockInfo::Titles(level).size();
    // The page numbers below rest on this count: 6 unlocks at 3 to a page fill pages 0 and 1, so
    // the last page is 1.
    ASSERT_EQ(unlocks, 6u);
    hud().ShowLevelUp(level);
    EXPECT_EQ(hud().State(), HUDState::LevelUp);
    EXPECT_EQ(TextAt("LevelUpPopup/Panel/Heading/Achievement"),
              Constants::LEVEL_UP_MESSAGES[level]);
    engine::SceneObject& list = At("LevelUpPopup/Panel/Unlocks");
    // Items of the previous page may still be in the child list after they were destroyed, so only
    // live ones are counted. Otherwise turning the page could seem to show 6.
    auto shownItems = [&] {
        size_t count = 0;
        for (engine::SceneObject* item : list.children()) {
            count += item->destroyed() ? 0u : 1u;
        }
        return count;
    };
    EXPECT_EQ(hud().LevelUpMaxPage(), 1);
    EXPECT_EQ(shownItems(), 3u);
    EXPECT_EQ(list.child(0)->child(1)->GetComponent<engine::Text>()->text, "Pickles");
    EXPECT_EQ(At("LevelUpPopup/Panel/Unlocks/Pickles").child(1), list.child(0)->child(1))
        << "each entry is named in the UI tree by what it unlocks";
    EXPECT_TRUE(At("LevelUpPopup/Panel/LevelUpNextBtn").activeSelf());
    EXPECT_FALSE(At("LevelUpPopup/Panel/LevelUpPrevBtn").activeSelf());

    Press("LevelUpPopup/Panel/LevelUpNextBtn");
    EXPECT_EQ(shownItems(), 3u);
    EXPECT_FALSE(At("LevelUpPopup/Panel/LevelUpNextBtn").activeSelf());
    EXPECT_TRUE(At("LevelUpPopup/Panel/LevelUpPrevBtn").activeSelf());

    // A level that unlocks nothing has one empty page.
    hud().ShowLevelUp(1);
    // The popup was still open from level 8, so this second call refills it and resets its pages
    // without pushing another state.
    EXPECT_EQ(hud().LevelUpMaxPage(), 0);
    EXPECT_EQ(shownItems(), 0u);
    EXPECT_FALSE(At("LevelUpPopup/Panel/LevelUpNextBtn").activeSelf());

    Press("LevelUpPopup/Panel/ContinueButton");
    EXPECT_EQ(hud().State(), HUDState::Initialized) << "two level-ups close with one tap";
    EXPECT_FALSE(At("LevelUpPopup").activeSelf());
}

TEST_F(HudTest, TheLandButtonShowsWhileMoreLandCanBeBoughtAndTheTableListsEveryLevel) {
    Open();
    int offers = 0;
    hud().OnLandAvailable.Add([&] { ++offers; });
    EXPECT_FALSE(At("LendMenuButton").activeSelf());

    world.store->SetString("EXPERIENCE", "5");  // level 2
    world.store->SetString("CO2", "1");
    Open();
    EXPECT_TRUE(SettingsManager::Instance->ElibigleForMoreLand());
    EXPECT_TRUE(At("LendMenuButton").activeSelf());
    // Counts from here on, so offers raised while the scene was opening do not matter.
    offers = 0;
    hud().OnLandAvailable.Add([&] { ++offers; });
    score().SetCo2(1);
    EXPECT_EQ(offers, 1) << "raised again on every CO2 change while land can be bought";

    Press("LendMenuButton");
    EXPECT_EQ(hud().State(), HUDState::UpgradeMenu);
    EXPECT_EQ(TextAt("UpgradeMenu/Panel/BuyUpgradeButton/Caption"), "Buy for $100");

    hud().HideUpgradeMenu();
    Frames(30);
    hud().ShowLandInfo();
    EXPECT_EQ(hud().State(), HUDState::LandInfo);
    engine::SceneObject& price = At("LandInfoPopup/Panel/Table/PriceColumn");
    // The first child of each column is its heading, so the row for level n is child n and the
    // column has one child more than the price table has entries.
    ASSERT_EQ(price.childCount(), 1 + Constants::LEVELS_LAND_PRICES.size());
    EXPECT_EQ(price.child(1)->GetComponent<engine::Text>()->text, "100");
    EXPECT_EQ(
        At("LandInfoPopup/Panel/Table/LandColumn").child(9)->GetComponent<engine::Text>()->text,
        "9");
    hud().HideLandInfo();
    EXPECT_EQ(hud().State(), HUDState::Initialized);
}

TEST_F(HudTest, TheShedMenuFadesInItsBackdropAndSlidesOutBeforeClosing) {
    Open();
    hud().ShowSeedsMenu();
    hud().ShowShedMenu();
    EXPECT_EQ(hud().State(), HUDState::SeedsMenu) << "the shed waits for idle";
    hud().HideSeedsMenu();

    Press("ShedButton");
    EXPECT_EQ(hud().State(), HUDState::ShedMenu);
    Frames(20);
    // The colour channel runs from 0 to 255, so it is divided to get an opacity. The tolerance of
    // 0.05 leaves room for about 12 steps around 178.
    EXPECT_NEAR(At("ShedMenu/Backdrop").GetComponent<engine::Image>()->color.a / 255.0, 0.7, 0.05);
    EXPECT_EQ(At("ShedMenu/Panel").GetComponent<engine::RectTransform>()->anchoredPosition,
              (engine::Vector2{0, 0}));
    hud().HideShedMenu();
    // The game is idle again at once, while the panel stays active for the slide and is switched
    // off at its end.
    EXPECT_EQ(hud().State(), HUDState::Initialized);
    EXPECT_TRUE(At("ShedMenu").activeSelf()) << "still leaving";
    Frames(20);
    EXPECT_FALSE(At("ShedMenu").activeSelf());

    // Every product row shows its stock.
    score().SetProduct(Enums::Product::Apple, 3, true);
    // The shed menu is closed at this point, so the label must follow the stock even while it is
    // hidden.
    EXPECT_EQ(TextAt("ShedMenu/Panel/Pages/Harvest/ProductList/Products/Apple/AmountFrame/Amount"),
              "3");
}

TEST_F(HudTest, MossaSpeaksEachTextInTurnWhileTheWorldWaits) {
    Open();
    // The HUD's own speech panel, as in a game without the tutorial director.
    scene->Destroy(*scene->Find("Tutorial"));
    Frames(1);
    // Gives the speech a state other than idle to return to once the last text is confirmed.
    hud().SelectSeed(static_cast<int>(GrowableName::AloeVera), nullptr);
    hud().ShowMossa({"You do not have any composting bins!", "Open Tools Menu to build one."});
    EXPECT_EQ(hud().State(), HUDState::Tutorial);
    EXPECT_FALSE(hud().IsWorldState());
    EXPECT_EQ(TextAt("MossaPanel/Speech/Text"), "You do not have any composting bins!");
    // Mossa is already speaking, so the text joins the queue and no second state is pushed. The
    // empty stack at the end depends on this.
    hud().ShowMossa({"And water your plants."});  // said after the others, in the same turn

    for (const char* next : {"Open Tools Menu to build one.", "And water your plants."}) {
        Frames(1);
        Press("MossaPanel/Speech/NextButton");
        Frames(1);
        EXPECT_EQ(TextAt("MossaPanel/Speech/Text"), next);
    }
    // The caption changes on the last text, where the button closes the panel instead of moving
    // on.
    EXPECT_EQ(TextAt("MossaPanel/Speech/NextButton/Caption"), "OK");
    Press("MossaPanel/Speech/NextButton");
    Frames(2);
    EXPECT_FALSE(At("MossaPanel").activeSelf());
    EXPECT_EQ(hud().State(), HUDState::SeedSelected);
    EXPECT_TRUE(hud().StateStack().empty());
}

TEST_F(HudTest, HarvestsFlyToTheShedIconWhichStaysUntilTheLastHasLanded) {
    Open();
    SoundManager::Instance->Click.active = false;  // a harvest tap silences its click
    // Returns a token that expires with the icon, so the test can later ask whether the icon is
    // gone without touching a destroyed object.
    auto launch = [&] {
        engine::SceneObject& icon =
            scene->Instantiate(SharedReferences::Instance->PrefabHarvest, &Canvas());
        hud().MoveHarvest(icon);
        return icon.Liveness();
    };
    auto first = launch();
    // Sets the first flight ahead of the other two, so that the landings do not all fall in the
    // same frame.
    Frames(10);
    auto second = launch();
    auto third = launch();
    EXPECT_EQ(hud().MovingHarvests(), 3);
    EXPECT_TRUE(At("ShedIcon").activeSelf());

    int framesUntilHidden = 0;
    // The limit of 600 frames, ten seconds, turns a flight that never lands into a failed check
    // rather than an endless loop.
    while (At("ShedIcon").activeSelf() && framesUntilHidden < 600) {
        Frames(1);
        ++framesUntilHidden;
        if (hud().MovingHarvests() > 0) {
            EXPECT_TRUE(At("ShedIcon").activeSelf());
        }
    }
    EXPECT_EQ(hud().MovingHarvests(), 0);
    // The click comes back on when the last flight has ended, undoing the silence set at the
    // start.
    EXPECT_TRUE(SoundManager::Instance->Click.active);
    Frames(30);
    EXPECT_TRUE(first.expired() && second.expired() && third.expired()) << "each is gone";
}

TEST_F(HudTest, AFlightWhoseIconGoesEndsCleanly) {
    Open();
    engine::SceneObject& icon =
        scene->Instantiate(SharedReferences::Instance->PrefabHarvest, &Canvas());
    hud().MoveHarvest(icon);
    // Switched off after the launch, so it can only be on again if the interrupted flight restores
    // it.
    SoundManager::Instance->Click.active = false;
    scene->Destroy(icon);
    Frames(2);
    // The count must drop although the icon never reached the shed, or the shed icon would stay on
    // screen for good.
    EXPECT_EQ(hud().MovingHarvests(), 0);
    EXPECT_FALSE(At("ShedIcon").activeSelf());
    EXPECT_TRUE(SoundManager::Instance->Click.active);

    // The next game starts with the click heard whatever the last one left.
    SoundManager::Instance->Click.active = false;
    Open();
    EXPECT_TRUE(SoundManager::Instance->Click.active);
}

TEST_F(HudTest, ComingBackFromTheBackgroundReloadsUnlessPrevented) {
    Open();
    scene->SendApplicationPause(true);
    EXPECT_FALSE(world.services.requestedScene.has_value()) << "pausing never reloads";
    scene->SendApplicationPause(false);
    // A missing request becomes -1 and fails the comparison instead of throwing. Resuming asks for
    // scene 0.
    EXPECT_EQ(world.services.requestedScene.value_or(-1), 0);

    // Clears the first request, which would otherwise look like a reload in the second round.
    world.services.requestedScene.reset();
    hud().PreventReloading = true;
    scene->SendApplicationPause(true);
    scene->SendApplicationPause(false);
    EXPECT_FALSE(world.services.requestedScene.has_value());
}

}  // namespace
