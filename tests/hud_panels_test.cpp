// The HUD's panels and popups played through their buttons, as a player taps them: each opens,
// shows what it is given and closes, and the HUD state, its stack and the dump's open panel
// follow the rules of overlays (pushed over anything) and exclusive panels (only from idle).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "building/AnimalProperties.h"
#include "core/Constants.h"
#include "economy/ScoreManager.h"
#include "hud/HUDManager.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace {

using Enums::HUDState;
using json = nlohmann::ordered_json;

class HudPanelsTest : public ::testing::Test {
  protected:
    PlaySession play;

    /// A player at level 4 (the market and the card game are open) with one unit of CO2, so
    /// the land button shows, and every tutorial already seen, so none takes the screen.
    void SetUp() override {
        play.Do("frames 2");
        play.Do("store set EXPERIENCE \"35\"");
        play.Do("store set CO2 \"1\"");
        play.Do("store set TutorialShown \"[" + std::string("true,true,true,true,true,true,") +
                "true,true,true,true,true,true]\"");
        play.Do("restart");
        play.Do("frames 2");
    }

    HUDManager& hud() { return *HUDManager::Instance; }
    /// Taps a HUD element and lets its motion play out.
    void Press(const std::string& path) {
        play.Do("press HUD/" + path);
        Settle();
    }
    void Settle() { play.Do("run 2"); }
    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* found = play.app().scene().Find("HUD/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string TextAt(const std::string& path) {
        return At(path).GetComponent<engine::Text>()->text;
    }
    /// The HUD as the dump tells it: the state, the stack beneath it and the open panel.
    void ExpectHud(const std::string& state, const std::vector<std::string>& stack,
                   const json& panel) {
        const json dump = play.Dump();
        EXPECT_EQ(dump["hud"]["state"], state);
        EXPECT_EQ(dump["hud"]["stack"], json(stack));
        EXPECT_EQ(dump["panel"], panel);
    }
};

TEST_F(HudPanelsTest, EachPanelOpensFromItsButtonAndClosesBackToIdle) {
    struct Case {
        const char* open;   ///< the button that opens it
        const char* state;  ///< the state while it is open
        const char* panel;
        bool pushed;  ///< an overlay pushes on the stack; an exclusive panel replaces idle
    };
    const Case cases[] = {
        {"TaskButton", "TaskPopup", "TaskPopup", true},
        {"MarketButton", "MarketMenu", "MarketMenu", false},
        {"TopTrumpButton", "TopTrumpsGame", "TopTrumpsGame", false},
        {"DiamondCounter/ShopButton", "IAPMenu", "IAPMenu", true},
        {"Co2Counter", "LandInfo", "LandInfoPopup", false},
        {"LendMenuButton", "UpgradeMenu", "UpgradeMenu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Press(c.open);
        ExpectHud(c.state,
                  c.pushed ? std::vector<std::string>{"Initialized"} : std::vector<std::string>{},
                  c.panel);
        EXPECT_TRUE(At(c.panel).activeSelf());
        Press(std::string(c.panel) + "/Panel/CloseButton");
        ExpectHud("Initialized", {}, nullptr);
        EXPECT_FALSE(At(c.panel).activeSelf());
    }
}

TEST_F(HudPanelsTest, GameFramesOpenOnlyFromIdleAndTheRecyclingGameOverAnything) {
    Press("SeedsButton");
    hud().ShowMarketMenu();
    hud().ShowTopTrumps();
    hud().ShowSlotsGame();
    ExpectHud("SeedsMenu", {}, nullptr);
    for (const char* frame : {"MarketMenu", "TopTrumpsGame", "SlotsGame"}) {
        EXPECT_FALSE(At(frame).activeSelf()) << frame;
    }

    EXPECT_TRUE(hud().ShowRecyclingGame());
    Settle();
    ExpectHud("RecyclingGame", {"SeedsMenu"}, "RecyclingGame");
    Press("RecyclingGame/Panel/CloseButton");
    ExpectHud("SeedsMenu", {}, nullptr);
    EXPECT_FALSE(At("RecyclingGame").activeSelf());

    Press("SeedsButton");
    hud().ShowSlotsGame();
    Settle();
    ExpectHud("SlotsGame", {}, "SlotsGame");
    Press("SlotsGame/Panel/CloseButton");
    ExpectHud("Initialized", {}, nullptr);
}

TEST_F(HudPanelsTest, AFinishedTaskPushesOnceAndItsCollectButtonOpensTheTaskList) {
    int listOpenings = 0;
    hud().OnTaskPopupShown.Add([&] { ++listOpenings; });
    const engine::Sprite* diamonds =
        At("DiamondCounter/Icon").GetComponent<engine::Image>()->sprite;

    hud().ShowTaskComplete("Plant 7 Aloe Vera", "5 diamonds", nullptr);
    hud().ShowTaskComplete("Recycle 10 trash", "10 coins", diamonds);
    Settle();
    ExpectHud("TaskComplete", {"Initialized"}, "TaskCompletePopup");
    EXPECT_EQ(TextAt("TaskCompletePopup/Panel/Description"), "Recycle 10 trash");
    EXPECT_EQ(TextAt("TaskCompletePopup/Panel/CollectButton/Caption"), "Collect your 10 coins");
    EXPECT_EQ(
        At("TaskCompletePopup/Panel/RewardFrame/Reward").GetComponent<engine::Image>()->sprite,
        diamonds);

    Press("TaskCompletePopup/Panel/CollectButton");
    ExpectHud("TaskPopup", {"Initialized"}, "TaskPopup");
    EXPECT_FALSE(At("TaskCompletePopup").activeSelf());
    EXPECT_EQ(listOpenings, 1);
    Press("TaskPopup/Panel/CloseButton");
    ExpectHud("Initialized", {}, nullptr);

    // A reward collected over the open list returns to that one list, which one tap closes.
    Press("TaskButton");
    hud().ShowTaskComplete("Plant 7 Aloe Vera", "5 diamonds", nullptr);
    Settle();
    ExpectHud("TaskComplete", {"Initialized", "TaskPopup"}, "TaskCompletePopup");
    Press("TaskCompletePopup/Panel/CollectButton");
    ExpectHud("TaskPopup", {"Initialized"}, "TaskPopup");
    EXPECT_EQ(listOpenings, 3);
    Press("TaskPopup/Panel/CloseButton");
    ExpectHud("Initialized", {}, nullptr);
}

TEST_F(HudPanelsTest, ExclamationMarksShowAndHideOnTheirButtons) {
    hud().HideTaskExclaimation();  // the new tasks of level 4 have put it up
    for (const char* mark :
         {"TaskButton/TaskExclaimation", "MarketButton/MarketplaceExclaimation"}) {
        EXPECT_FALSE(At(mark).activeSelf()) << mark;
    }
    hud().ShowTaskExclaimation();
    hud().ShowMarketplaceExclaimation();
    EXPECT_TRUE(At("TaskButton/TaskExclaimation").activeSelf());
    EXPECT_TRUE(At("MarketButton/MarketplaceExclaimation").activeSelf());
    hud().HideTaskExclaimation();
    hud().HideMarketplaceExclaimation();
    EXPECT_FALSE(At("TaskButton/TaskExclaimation").activeSelf());
    EXPECT_FALSE(At("MarketButton/MarketplaceExclaimation").activeSelf());
    ExpectHud("Initialized", {}, nullptr);
}

TEST_F(HudPanelsTest, TheAdvertOfferReplacesTheShopAndTellsThatThereIsNoAdvert) {
    Press("DiamondCounter/ShopButton");
    Press("IAPMenu/Panel/FreeDiamondsButton");
    ExpectHud("AdOptionMenu", {"Initialized"}, "AdOptionMenu");
    EXPECT_FALSE(At("IAPMenu").activeSelf()) << "the offer takes the shop's place";

    struct Case {
        const char* button;
        std::string_view message;
    };
    for (const Case& c : {Case{"WatchAdButton", Constants::MESSAGE_NO_AD},
                          Case{"OfferButton", Constants::MESSAGE_NO_OFFERS}}) {
        SCOPED_TRACE(c.button);
        Press(std::string("AdOptionMenu/Panel/") + c.button);
        ExpectHud("InfoPopup", {"Initialized", "AdOptionMenu"}, "InfoPopup");
        EXPECT_EQ(play.Dump()["popup"], std::string(c.message));
        Press("InfoPopup/Panel/CloseButton");
        ExpectHud("AdOptionMenu", {"Initialized"}, "AdOptionMenu");
    }
    Press("AdOptionMenu/Panel/CloseButton");
    ExpectHud("Initialized", {}, nullptr);
    EXPECT_FALSE(At("AdOptionMenu").activeSelf());
}

TEST_F(HudPanelsTest, TheCleanedAnimalsPopupShowsItsPrizeAndOpensOnlyFromIdle) {
    engine::SceneObject* prize = AnimalProperties::Prizes(Enums::Animal::Turtle);
    ASSERT_NE(prize, nullptr);
    const engine::Sprite* award = At("DiamondCounter/Icon").GetComponent<engine::Image>()->sprite;

    Press("SeedsButton");
    hud().ShowAnimalCleaned(Enums::Animal::Turtle, prize, award);
    ExpectHud("SeedsMenu", {}, nullptr);
    EXPECT_FALSE(At("PopupTurtle").activeSelf());
    Press("SeedsButton");

    hud().ShowAnimalCleaned(Enums::Animal::Turtle, prize, award);
    Settle();
    ExpectHud("AnimalCleanedPopup", {}, "PopupTurtle");
    EXPECT_EQ(hud().AnimalToShow(), Enums::Animal::Turtle);
    EXPECT_EQ(prize->GetComponent<engine::Image>()->sprite, award);
    Press("PopupTurtle/Panel/CollectButton");
    ExpectHud("Initialized", {}, nullptr);
    EXPECT_FALSE(At("PopupTurtle").activeSelf());
}

// A popup button whose action opens something else closes the popup first, so the next panel
// or message is neither dropped by the popup still shown nor popped by its closing.
TEST_F(HudPanelsTest, APopupButtonsFollowUpRunsAfterThePopupHasClosed) {
    ScoreManager::Instance->SetWater(-1000000);
    Settle();
    ExpectHud("InfoPopup", {"Initialized"}, "InfoPopup");
    EXPECT_EQ(TextAt("InfoPopup/Panel/InfoPopupButton/Caption"), "Get More Water");
    Press("InfoPopup/Panel/InfoPopupButton");
    EXPECT_EQ(play.Dump()["popup"], std::string(Constants::MESSAGE_NO_AD));
    ExpectHud("InfoPopup", {"Initialized"}, "InfoPopup");
    Press("InfoPopup/Panel/CloseButton");
    ExpectHud("Initialized", {}, nullptr);

    // A full bin's popup opening the recycling game, from a selection.
    Press("SeedsButton");
    hud().ShowInfoPopup(
        Constants::MESSAGE_NO_EMPTY_RECYCLE_BINS,
        [this] { hud().HideInfoPopup([this] { hud().ShowRecyclingGame(); }); }, "Open Recycle Bin");
    Settle();
    Press("InfoPopup/Panel/InfoPopupButton");
    ExpectHud("RecyclingGame", {"SeedsMenu"}, "RecyclingGame");
    EXPECT_FALSE(At("InfoPopup").activeSelf());
    Press("RecyclingGame/Panel/CloseButton");
    ExpectHud("SeedsMenu", {}, nullptr);
}

TEST_F(HudPanelsTest, TheLevelUpPopupClosesThroughItsContinueButton) {
    Press("SeedsButton");
    hud().ShowLevelUp(4);
    Settle();
    ExpectHud("LevelUp", {"SeedsMenu"}, "LevelUpPopup");
    Press("LevelUpPopup/Panel/ContinueButton");
    ExpectHud("SeedsMenu", {}, nullptr);
    EXPECT_FALSE(At("LevelUpPopup").activeSelf());
}

}  // namespace
