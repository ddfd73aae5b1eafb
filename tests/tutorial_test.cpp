// Mossa's tutorial director on the real game scene: when a tutorial starts, the queue, what is
// remembered across restarts, the step primitives, Mossa beside the HUD's popups, and the camera
// move. The scripts here are the tests' own, registered as the game's scripts are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "building/BaseClickHandler.h"
#include "content/MainScene.h"
#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DumpRegistry.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tutorial/TutorialManager.h"

namespace {

using Enums::Direction;
using Enums::HUDState;
using Enums::Tutorials;

/// The last step of every test script: Mossa leaves and the tutorial ends.
engine::Routine End(TutorialManager& t) {
    // OnTutorialEnded is handed over as a callback, so it runs as part of the closing sequence and
    // not when this routine is built.
    return t.ConcludeSequence([&t] { t.OnTutorialEnded(); });
}

/// A tutorial of two steps: a text read with a tap anywhere, then a tap on the seeds button.
engine::Routine TwoSteps(TutorialManager& t) {
    // The second step is wrapped in a lambda so that it is built when the first tap comes and not
    // along with the first step. The hook on the focused button in turn leads to End.
    auto tapHere = [&t] {
        return t.ClickHere(t.SeedsMenu, "Open the Seeds Menu",
                           t.HookButton(t.FocusedBlockingButton, t.Then([&t] { return End(t); }),
                                        engine::Routine{}));
    };
    // Steps are nested, each one taking the routine that follows it, so a script reads from the
    // outside in. An empty Routine closes a chain.
    return t.UpdateText("First, a word from Mossa.",
                        t.InitSequence(t.UnblockUI(t.BlockEverything(t.HookButton(
                            t.BlockingOverlayButton, t.Then(tapHere), engine::Routine{})))));
}

/// A tutorial of one text, closed with one tap.
engine::Routine OneText(TutorialManager& t) {
    // The callback ends the tutorial directly, without a ConcludeSequence from the script.
    return t.TextTutorial({"Just one thing."}, [&t] { t.OnTutorialEnded(); });
}

class TutorialTest : public ::testing::Test {
  protected:
    // Owns the store, which therefore survives each scene. It stands before the scene so that the
    // scene is destroyed first.
    TestWorld world;
    std::unique_ptr<engine::Scene> scene;

    /// A new player, who has seen no tutorial.
    TutorialTest() { world.store->DeleteKey("TutorialShown"); }

    /// Builds the game on the store as it is, with these scripts, and runs its first frame.
    void Open(const std::vector<std::pair<Tutorials, TutorialManager::Script>>& scripts = {}) {
        // The old scene goes before the new one is built, because the managers are reached through
        // a single static Instance. The store stays as it was, so a second Open in a test acts as
        // a restart of the game.
        scene.reset();
        scene = world.NewScene();
        BuildMainScene(*scene);
        // Registration needs the director that BuildMainScene creates, and it must come before the
        // first frame, which can already start a tutorial.
        for (const auto& [tutorial, script] : scripts) {
            director().RegisterScript(tutorial, script);
        }
        Frames(1);
    }
    // With the default step, 60 frames are one second of game time, so the counts in the tests are
    // waits: Frames(30) is half a second.
    void Frames(int count, float dt = 1 / 60.0f) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(dt);
        }
    }
    TutorialManager& director() { return *TutorialManager::Instance; }
    HUDManager& hud() { return *HUDManager::Instance; }
    engine::PreferenceStore& store() { return *world.store; }
    nlohmann::ordered_json Tutorial() {
        return engine::DumpRegistry::Find(*scene)->Dump()["tutorial"];
    }
    /// A tap anywhere on the blocking overlay.
    void TapAnywhere() {
        // Clicks the button object itself and not a point on the screen, then waits a second for
        // the motions that follow. Whether a tap can reach the button has to be checked apart from
        // this.
        director().BlockingOverlayButton->Click();
        Frames(60);
    }
    nlohmann::json StoredShown() {
        // The fallback is the text null, so a missing key parses to a JSON null and does not
        // throw.
        return nlohmann::json::parse(store().GetString("TutorialShown", "null"));
    }
    // The text is stored unchecked, which lets tests write lists that are short or malformed.
    void StoreShown(const std::string& json) { store().SetString("TutorialShown", json); }
    /// The level follows from the experience total: 0 + 5 + 10 + 20 reach level 4.
    void ReachLevelFour() { Utils::SetLong(store(), std::string(Constants::KEY_EXPERIENCE), 35); }
};

TEST_F(TutorialTest, AFirstRunStartsMenusAndMarksItShownBeforeMossaIsSeen) {
    Open({{Tutorials::Menus, TwoSteps}});
    // Saved at the start, before the first motion.
    const nlohmann::json shown = StoredShown();
    // Only one frame has run by now, so the list must have been written at the very start. The
    // size is asserted first because the entries are indexed below.
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[0], true);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 1);
    EXPECT_EQ(store().GetInt("CURRENT_TUTORIAL_SEQUENCE", -1), 0);
    EXPECT_TRUE(director().TutorialRunning);

    Frames(30);
    EXPECT_EQ(Tutorial()["running"], "Menus");
    EXPECT_EQ(Tutorial()["step"], 1);
    EXPECT_EQ(Tutorial()["bubble"], "First, a word from Mossa.");
    EXPECT_FLOAT_EQ(director().Mossa->GetComponent<engine::RectTransform>()->pivot.x, 1);
    EXPECT_FLOAT_EQ(director().BubbleAngle(), 0);
    EXPECT_TRUE(director().BlockingOverlay->enabled());

    // A tap anywhere leads to the tap-here step: the hole lies on the seeds button and the arrow
    // stands to its right (the screen-centre side), pointing left at it.
    TapAnywhere();
    EXPECT_EQ(Tutorial()["step"], 2);
    EXPECT_EQ(Tutorial()["bubble"], "Open the Seeds Menu");
    const engine::Rect target = director().SeedsMenu->WorldRect();
    EXPECT_EQ(director()
                  .FocusedBlockingButton->sceneObject()
                  .GetComponent<engine::RectTransform>()
                  ->WorldRect(),
              target);
    const engine::Rect arrow = director().Arrow->WorldRect();
    // The arrow's left edge touches the target's right edge and their middles are level, so it
    // stands outside the button it points at.
    EXPECT_FLOAT_EQ(arrow.x, target.xMax());
    EXPECT_FLOAT_EQ(arrow.center().y, target.center().y);
    EXPECT_EQ(director().Arrow->sceneObject().child(0)->GetComponent<engine::Image>()->sprite->name,
              "PointerLeft");
    // With the tap-anywhere button off, a tap beside the hole cannot move the tutorial on.
    EXPECT_FALSE(director().BlockingOverlayButton->interactable);

    director().FocusedBlockingButton->Click();
    Frames(30);
    EXPECT_FALSE(director().TutorialRunning);
    EXPECT_FALSE(director().TutorialPopup->activeSelf());
    EXPECT_EQ(Tutorial()["running"], nullptr);
    EXPECT_EQ(Tutorial()["bubble"], nullptr);
}

TEST_F(TutorialTest, TheGamesTappedThroughTutorialsSayTheirTextsOneTapEach) {
    using Texts = std::vector<std::string>;
    // These are the game's own scripts: Open is called without any below, so a changed line in the
    // game has to be changed here too.
    const std::pair<Tutorials, Texts> cases[] = {
        {Tutorials::Land,
         {"Congratulations!\nYou just unlocked your first land!",
          "Every time you harvest, you capture CO2 from the atmosphere.",
          "Once this bar fills, more land becomes available.",
          "You can click on this button for more information"}},
        {Tutorials::RecyclingGame,
         {"The recycling game is simple.", "Trash is shown at the bottom.",
          "You have to choose which recycle bin the trash goes to.",
          "If you choose correctly, the trash gets recycled and stored in the Shed.",
          "If you choose incorrectly, it goes back in the queue.",
          "Let's recycle and clean the Earth!"}},
        {Tutorials::AppleTree,
         {"Now you can plant your first tree!", "Trees do not need to be watered.",
          "They can be harvested 5 times!"}},
        {Tutorials::Marketplace,
         {"You just unlocked the Marketplace!",
          "You can sell food and products according to the demands of the market.",
          "If you cannot fulfil an order at some time, you can lock it.",
          "Once you can fulfil a locked order, it will be fulfilled automatically.",
          "Earn more to buy the best things!"}},
        {Tutorials::CleaningStation,
         {"Every Producer has a Producer Menu like this.",
          "You can cook food or make products here.",
          "Here, you can see the selected product and the number of productions queued.",
          "This is the name of the selected product.",
          "This list shows the ingredients needed to make this product.",
          "When you have all the ingredients, you can click here to make this product."}},
        {Tutorials::OceanBedCleaner,
         {"You just unlocked the Ocean Bed Cleaner!",
          "Ocean cleaners have to be built on the ocean.",
          "They collect trash and clean the ocean.", "You can access it in the Machines Menu.",
          "Let's restore sea life's home!"}},
        {Tutorials::TopTrump,
         {"Energy Game is an easy and exciting game.",
          "In each round, both you and Rilla will have 1 card.",
          "You choose a category to compete in.",
          "The player with higher score in that category wins that round.",
          "If both scores are equal, the one with longer life span wins.",
          "Good luck and win big!"}},
        {Tutorials::CleanTurtle,
         {"An animal washed off the shore and needs your help!",
          "The animal has been affected by the oil in the ocean.",
          "To clean it, you need to make Universal Cleaner from the Bottling Workshop and build "
          "a Cleaning Station."}},
    };
    for (const auto& [tutorial, texts] : cases) {
        SCOPED_TRACE(Enums::Name(tutorial));
        // Only the first tutorial counts as shown, which keeps the first-run tour from starting
        // and getting in the way of the one under test.
        StoreShown("[true]");
        Open();
        // CommenceTutorial takes no argument and starts what this field names, so the field has to
        // be set first.
        director().CurrentTutorialSequence = tutorial;
        director().CommenceTutorial();
        Frames(30);
        Texts said;
        // The size limit stops a tutorial that does not end: with three texts expected, the loop
        // collects at most four and the comparison fails instead of hanging.
        while (Tutorial()["running"] == Enums::Name(tutorial) && said.size() <= texts.size()) {
            said.push_back(Tutorial()["bubble"].get<std::string>());
            TapAnywhere();
        }
        EXPECT_EQ(said, texts) << "one text a tap, and the tap after the last ends it";
        EXPECT_EQ(Tutorial()["running"], nullptr);
    }
}

TEST_F(TutorialTest, TheMarketplaceArrowComesWithTheSecondMessageAtTheMarketButton) {
    StoreShown("[true]");
    Open();
    director().CurrentTutorialSequence = Tutorials::Marketplace;
    director().CommenceTutorial();
    Frames(30);
    EXPECT_EQ(Tutorial()["bubble"], "You just unlocked the Marketplace!");
    // Checked before the tap, so that an arrow shown too early, with the first message, is
    // noticed.
    EXPECT_FALSE(director().Arrow->sceneObject().activeSelf());
    TapAnywhere();
    EXPECT_EQ(Tutorial()["bubble"],
              "You can sell food and products according to the demands of the market.");
    ASSERT_TRUE(director().Arrow->sceneObject().activeSelf());
    // Left of the button, pointing right at it.
    const engine::Rect button = director().MarketplaceButton->WorldRect();
    const engine::Rect arrow = director().Arrow->WorldRect();
    // The mirror of a target on the left: here the arrow's right edge touches the button's left
    // edge.
    EXPECT_FLOAT_EQ(arrow.xMax(), button.x);
    EXPECT_FLOAT_EQ(arrow.center().y, button.center().y);
    EXPECT_EQ(director().Arrow->sceneObject().child(0)->GetComponent<engine::Image>()->sprite->name,
              "PointerRight");
}

TEST_F(TutorialTest, ASelectionTheGameRefusesEndsTheTutorialWithNothingLeftBlocked) {
    StoreShown("[true]");
    Open();
    // Takes the whole balance away, so the game has to refuse the choice of the Distiller later
    // on.
    ASSERT_TRUE(ScoreManager::Instance->SetMoney(-ScoreManager::Instance->Money()));
    director().CurrentTutorialSequence = Tutorials::Distiller;
    director().CommenceTutorial();
    Frames(30);
    TapAnywhere();  // the water bar
    TapAnywhere();
    ASSERT_EQ(Tutorial()["bubble"],
              "To get more water, you need a Distiller. Open the Machines Menu.");
    director().FocusedBlockingButton->Click();
    Frames(60);
    ASSERT_EQ(Tutorial()["bubble"], "Choose the Distiller.");
    director().FocusedBlockingButton->Click();  // no coins for it: the shop opens instead
    Frames(60);
    // The refusal must undo each block separately: Mossa's popup, the overlay, the blocker over
    // the UI and the one on the 3D world. One left behind would keep the player from going on.
    EXPECT_EQ(Tutorial()["running"], nullptr);
    EXPECT_FALSE(director().TutorialPopup->activeSelf());
    EXPECT_FALSE(director().BlockingOverlay->enabled());
    EXPECT_FALSE(director().UIBlockingOverlay->activeSelf());
    EXPECT_FALSE(BaseClickHandler::Instance->Block3DWorld);
    // Shows that the machine was really refused; without this the tutorial might have ended for
    // another reason.
    EXPECT_NE(hud().State(), HUDState::MachineSelected);
}

TEST_F(TutorialTest, TheLastQueuedStartsFirstOnceNoMenuIsOpen) {
    StoreShown("[true]");
    Open({{Tutorials::OceanBedCleaner, OneText}, {Tutorials::CleanTurtle, OneText}});
    // Any start is held back while this menu is open, which gives the queue time to collect two
    // tutorials.
    hud().ShowSeedsMenu();
    director().CurrentTutorialSequence = Tutorials::OceanBedCleaner;
    director().CommenceTutorial();
    UnifiedEvents::Instance->OnAnimalAppeared.Invoke();
    UnifiedEvents::Instance->OnAnimalAppeared.Invoke();  // queued once only
    EXPECT_FALSE(director().TutorialRunning) << "no start while a menu is open";
    // The list is in the order of arrival, and tutorials are taken from its end: CleanTurtle came
    // last and runs first. The second event for it adds no second entry.
    EXPECT_EQ(director().QueuedTutorials(),
              (std::vector<Tutorials>{Tutorials::OceanBedCleaner, Tutorials::CleanTurtle}));

    hud().HideSeedsMenu();
    Frames(30);
    EXPECT_EQ(Tutorial()["running"], "CleanTurtle");
    TapAnywhere();
    EXPECT_EQ(Tutorial()["running"], "OceanBedCleaner") << "the next starts as one ends";
    TapAnywhere();
    EXPECT_EQ(Tutorial()["running"], nullptr);
    EXPECT_TRUE(director().QueuedTutorials().empty());
}

TEST_F(TutorialTest, ALevelReachedUnderTheLevelUpPopupStartsWhenItCloses) {
    StoreShown("[true]");
    Open({{Tutorials::Marketplace, OneText}});
    SettingsManager& settings = *SettingsManager::Instance;
    // Set straight to 3 so that the next call makes the real step to level 4, with its popup and
    // its tutorial.
    settings.UpdateExperienceLevel(3);
    settings.NextExperienceLevel();
    EXPECT_EQ(hud().State(), HUDState::LevelUp);
    EXPECT_FALSE(director().TutorialRunning);
    hud().HideLevelUp();
    Frames(30);
    EXPECT_EQ(Tutorial()["running"], "Marketplace");
}

TEST_F(TutorialTest, ARestartResumesTheDueLevelTutorialAndNeverRepeatsAStartedOne) {
    // An older save with a shorter list: the tutorials it does not name count as unshown.
    StoreShown("[true,true]");
    ReachLevelFour();
    Open({{Tutorials::Marketplace, OneText}});
    EXPECT_EQ(Tutorial()["running"], "Marketplace");
    // The two stored flags were filled up to twelve when the tutorial started. The one at index 1
    // was kept, and the one at index 5, for Marketplace, was set.
    const nlohmann::json shown = StoredShown();
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[1], true);
    EXPECT_EQ(shown[5], true);
    EXPECT_EQ(store().GetInt("CURRENT_TUTORIAL_SEQUENCE", -1),
              static_cast<int>(Tutorials::Marketplace));

    // The game is closed mid-tutorial: it counts as shown and does not come again.
    Open({{Tutorials::Marketplace, OneText}});
    // The flag was saved when the tutorial started and not when it ended, so closing the game
    // halfway does not bring it back.
    EXPECT_FALSE(director().TutorialRunning);
    EXPECT_EQ(Tutorial()["running"], nullptr);
}

TEST_F(TutorialTest, AtLevelThreeTheArrowStandsOverAPlacedBinUntilTheRecyclingGameIsSeen) {
    Utils::SetLong(store(), std::string(Constants::KEY_EXPERIENCE), 15);  // 0 + 5 + 10
    // The two lists differ only in the fourth flag, so that flag alone decides whether the arrow
    // shows.
    for (const char* stored : {"[true,false,false,false,true]", "[true,false,false,true,true]"}) {
        StoreShown(stored);
        // Built by hand and not through Open, because the bin and the way to find it must be in
        // place before the first frame.
        scene.reset();
        scene = world.NewScene();
        BuildMainScene(*scene);
        engine::SceneObject& bin = scene->CreateObject("RecycleBin");
        bin.transform().SetLocalPosition({2, 0, 1});
        // The lambda refers to an object of this scene, so it holds only as long as the scene
        // does. Each pass sets it again on the new director.
        director().FindRecycleBin = [&bin] { return &bin; };
        Frames(1);
        const bool unseen = std::string(stored) == "[true,false,false,false,true]";
        EXPECT_EQ(director().Arrow3D->activeSelf(), unseen) << stored;
        if (unseen) {
            const engine::Vector3 at = director().Arrow3D->transform().position();
            EXPECT_FLOAT_EQ(at.x, 2);
            // The bin stands at height 0 and the arrow 2.1 above it, at the same x and z.
            EXPECT_FLOAT_EQ(at.y, 2.1f);
            EXPECT_FLOAT_EQ(at.z, 1);
        }
    }
}

TEST_F(TutorialTest, AMalformedShownListIsLoggedAndReadAsNoneShown) {
    ReachLevelFour();
    // Three ways to be wrong: no JSON at all, JSON that is not a list, and a list whose entries
    // are not booleans.
    for (const char* stored : {"not json", "{\"a\":1}", "[1,0]"}) {
        StoreShown(stored);
        // Has to exist before Open, since the list is read and the complaint logged while the game
        // starts.
        LogCapture log;
        Open({{Tutorials::Marketplace, OneText}});
        EXPECT_NE(log.text().find("TutorialShown"), std::string::npos) << stored;
        EXPECT_EQ(Tutorial()["running"], "Marketplace") << stored;
    }
}

TEST_F(TutorialTest, APanelTutorialStartsOverItsPanelOnlyWhenNoneRuns) {
    StoreShown("[true]");
    Open({{Tutorials::CleanTurtle, OneText}, {Tutorials::TopTrump, OneText}});
    UnifiedEvents::Instance->OnAnimalAppeared.Invoke();
    ASSERT_EQ(Tutorial()["running"], "CleanTurtle");
    director().CurrentTutorialSequence = Tutorials::TopTrump;
    // Names the panel this tutorial belongs to. It is set together with the sequence, before the
    // start is asked for.
    director().ExpectedState = HUDState::TopTrumpsGame;
    director().CommenceTutorial();  // as the card game opening mid-tutorial would
    EXPECT_EQ(Tutorial()["running"], "CleanTurtle");
    EXPECT_EQ(director().QueuedTutorials(), std::vector<Tutorials>{})
        << "not queued: it waits for its panel";
    // The refused start must put this back, or the next tutorial would be held to a panel that has
    // nothing to do with it.
    EXPECT_EQ(director().ExpectedState, HUDState::Initialized);
}

TEST_F(TutorialTest, MossaComesBesideAnInfoPopupButLeavesARunningTutorialAlone) {
    StoreShown("[true]");
    Open({{Tutorials::CleanTurtle, OneText}});
    hud().ShowInfoPopup("You do not have enough water!");
    EXPECT_TRUE(scene->Find("HUD/UIBlocker")->activeSelf()) << "no taps until Mossa has come";
    // A third of a second is enough for Mossa to arrive, and then the blocker must be gone so the
    // popup's button can be pressed.
    Frames(20);
    EXPECT_FALSE(scene->Find("HUD/UIBlocker")->activeSelf());
    EXPECT_TRUE(director().TutorialPopup->activeSelf());
    EXPECT_TRUE(director().MossaEyes->activeSelf());
    // Beside a popup Mossa comes without the tutorial's overlay, as the popup itself has to stay
    // usable.
    EXPECT_FALSE(director().BlockingOverlay->enabled());
    hud().HideInfoPopup();
    Frames(40);
    EXPECT_FALSE(director().TutorialPopup->activeSelf());
    EXPECT_FALSE(director().MossaEyes->activeSelf());
    EXPECT_EQ(hud().State(), HUDState::Initialized);

    UnifiedEvents::Instance->OnAnimalAppeared.Invoke();
    Frames(30);
    hud().ShowInfoPopup("Plant needs water!");
    EXPECT_FALSE(scene->Find("HUD/UIBlocker")->activeSelf()) << "Mossa stays with the tutorial";
    hud().HideInfoPopup();
    Frames(40);
    // Closing the popup must not send Mossa away here: the tutorial still has its text, its popup
    // and its overlay, just as before.
    EXPECT_TRUE(director().TutorialPopup->activeSelf());
    EXPECT_EQ(Tutorial()["bubble"], "Just one thing.");
    EXPECT_TRUE(director().BlockingOverlay->enabled());
}

TEST_F(TutorialTest, HelpTextsOfThreeMessagesCloseOnTheThirdTap) {
    StoreShown("[true]");
    Open();
    hud().ShowMossa({"One", "Two", "Three"});
    Frames(30);
    // Help texts use the HUD's Tutorial state; no script is registered or started for them.
    EXPECT_EQ(hud().State(), HUDState::Tutorial);
    for (const char* said : {"One", "Two", "Three"}) {
        // Read before the tap, so three texts need exactly three taps, the last of which closes
        // the bubble and frees the HUD.
        EXPECT_EQ(Tutorial()["bubble"], said);
        TapAnywhere();
    }
    EXPECT_EQ(hud().State(), HUDState::Initialized);
    EXPECT_FALSE(director().TutorialPopup->activeSelf());
}

TEST_F(TutorialTest, TheArrowStandsOnTheScreenCentreSideOfEachTarget) {
    StoreShown("[true]");
    Open();
    struct Case {
        engine::RectTransform* target;
        const char* picture;
    };
    // A window of the canvas's shape, and a landscape one, which widens the layers past the
    // canvas's sides.
    for (const engine::Vector2 window : {engine::Vector2{1080, 1920}, {1920, 1080}}) {
        SCOPED_TRACE(window.x);
        engine::Canvas::SetWindowSize(*scene, window);
        // The new window size needs a frame to reach the layout before any rectangle is measured.
        Frames(1);
        for (const Case& c : {Case{director().MarketplaceButton, "PointerRight"},
                              Case{director().ToolsMenu, "PointerLeft"}}) {
            // Started directly, without a running tutorial. No frame follows before the measuring,
            // so the step has to place the arrow and the hole as soon as it starts.
            director().StartCoroutine(director().ClickHere(c.target, "Here", engine::Routine{}));
            const engine::Rect target = c.target->WorldRect();
            const engine::Rect arrow = director().Arrow->WorldRect();
            EXPECT_EQ(director()
                          .Arrow->sceneObject()
                          .child(0)
                          ->GetComponent<engine::Image>()
                          ->sprite->name,
                      c.picture);
            // The edge to compare depends on the side: an arrow pointing right touches the
            // target's left edge, one pointing left its right edge. The std::string makes this a
            // comparison of texts and not of pointers.
            EXPECT_FLOAT_EQ(c.picture == std::string("PointerRight") ? arrow.xMax() : arrow.x,
                            c.picture == std::string("PointerRight") ? target.x : target.xMax());
            EXPECT_FLOAT_EQ(arrow.center().y, target.center().y);
            EXPECT_EQ(director()
                          .FocusedBlockingButton->sceneObject()
                          .GetComponent<engine::RectTransform>()
                          ->WorldRect(),
                      target)
                << "the one spot that takes the tap lies on the target";
        }
        // Pointing north puts the arrow under the target.
        director().StartCoroutine(director().PointHere(director().WaterBar, "Water",
                                                       Direction::NORTH, engine::Routine{}));
        // y grows upwards, so an arrow under the target has its top on the target's lower edge.
        EXPECT_FLOAT_EQ(director().Arrow->WorldRect().yMax(), director().WaterBar->WorldRect().y);
    }
}

TEST_F(TutorialTest, MossaAndHerBubbleStandClearOfWhatSheShows) {
    StoreShown("[true]");
    Open({{Tutorials::Land, OneText}});
    director().CurrentTutorialSequence = Tutorials::Land;
    director().CommenceTutorial();
    Frames(30);
    const auto* bubble = director().Bubble->GetComponent<engine::RectTransform>();
    // Two rectangles overlap when they do so on both axes. The comparisons are strict, so
    // rectangles that merely touch count as clear of each other.
    auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    // The production menu's create button lies low, behind where the bubble stands; the CO2
    // bar lies high, behind where it rises to.
    struct Case {
        engine::RectTransform* target;
        Direction pointTo;
        bool raised;
    };
    // One target for each position of the bubble: for the low button it must move up, for the high
    // bar it must come down again. The order also tests the way back.
    for (const Case& c : {Case{director().CreateButton, Direction::SOUTH, true},
                          Case{director().CO2, Direction::NORTH, false}}) {
        director().StartCoroutine(
            director().PointHere(c.target, "Here", c.pointTo, engine::Routine{}));
        EXPECT_EQ(director().BubbleRaised(), c.raised);
        EXPECT_FALSE(overlaps(bubble->WorldRect(), c.target->WorldRect()));
        EXPECT_FALSE(overlaps(bubble->WorldRect(), director().Arrow->WorldRect()));
    }
    // The trash on the beach the first tour points at, with the arrow over it.
    director().StartCoroutine(director().Show3DArrow(director().TrashPosition, engine::Routine{}));
    const engine::Camera& camera = *engine::Camera::Main(*scene);
    // The arrow hangs at TrashPosition and the trash lies 1.1 below it. The bubble must cover
    // neither.
    const engine::Vector3 trash = director().TrashPosition - engine::Vector3{0, 1.1f, 0};
    for (const engine::Vector3 spot : {director().TrashPosition, trash}) {
        // The point goes from the world to screen pixels, from there to the canvas and then to the
        // units WorldRect uses; without the last steps it could not be compared with the bubble.
        const engine::Vector3 screen = camera.WorldToScreenPoint(spot);
        const engine::Vector2 point = engine::Canvas::CanvasToUnits(
            engine::Canvas::ScreenToCanvas({screen.x, screen.y}, scene->screenSize));
        EXPECT_FALSE(bubble->WorldRect().Contains(point));
    }
    // Mossa leaves from where she stands, and comes back low.
    TapAnywhere();
    EXPECT_EQ(Tutorial()["running"], nullptr);
    EXPECT_FALSE(director().BubbleRaised());
}

TEST_F(TutorialTest, TheBarsSlideOutPastTheirEdgesAndBackToWhereTheyWere) {
    StoreShown("[true]");
    Open();
    engine::RectTransform& seeds = *director().SeedsMenu;
    // Copied before anything moves, so that the return can be compared exactly. A bar that stopped
    // a little off would drift further with each tutorial.
    const engine::Vector2 rest = seeds.anchoredPosition;
    director().StartCoroutine(director().SlideOutLeftBar(engine::Routine{}));
    // Checked without running a frame: sliding out has to take effect as soon as the routine
    // starts.
    EXPECT_LE(seeds.WorldRect().xMax(), 0) << "hidden off the left edge";
    director().StartCoroutine(director().SlideInLeftBar(engine::Routine{}));
    // Four frames last about 0.067 seconds, so the motion has ended and the position must be
    // exact.
    Frames(4);  // a bar moves its width in 0.04 s
    EXPECT_EQ(seeds.anchoredPosition, rest);
    EXPECT_FLOAT_EQ(director().LeftBar.Pivot().x, 0);
}

/// Where the camera shows a ground point at a screen point.
engine::Vector3 GroundAt(const engine::Camera& camera, engine::Vector2 screen) {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    // Follows the ray down to height 0. From a height of 10 with a direction of -0.5 in y, t is
    // 20. A ray level with the ground has no such point and would divide by 0.
    const float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
}

TEST_F(TutorialTest, TheCameraMoveEndsWithTheSpotInViewOrWhenItsTimeIsUp) {
    StoreShown("[true]");
    Open();
    const engine::Camera& camera = *engine::Camera::Main(*scene);
    const engine::Vector2 screen = scene->screenSize;
    struct Case {
        const char* name;
        engine::Vector3 spot;
        bool reachable;
    };
    const Case cases[] = {
        {"off the right edge", {40, 0, 0}, true},
        {"off the bottom", {0, 0, -40}, true},
        // On the screen but within the margin of an edge: a step of 0 there would never end.
        {"just inside the left edge", GroundAt(camera, {2, screen.y / 2}), true},
        {"unreachable", {1e7f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // The camera is put back for each case, or the end of one move would be the start of the
        // next.
        director().TargetCamera->transform().SetLocalPosition({0, 0, 0});
        // MoveCameraTo is given no spot of its own; the test chooses it by moving this object.
        director().TurtlePosition->transform().SetLocalPosition(c.spot);
        bool ended = false;
        // The co_return makes this lambda a coroutine. Its reference to the flag lives in the
        // lambda object and not in the routine, so the lambda has to stay alive until the frames
        // below have run.
        auto done = [&ended]() -> engine::Routine {
            ended = true;
            co_return;
        };
        director().StartCoroutine(director().MoveCameraTo(done()));
        // Runs the whole time limit at 60 frames a second and two frames more, so even a move that
        // cannot reach its spot must have ended by then.
        Frames(static_cast<int>(TutorialManager::kCameraMoveLimit * 60) + 2);
        EXPECT_TRUE(ended) << c.name;
        const engine::Vector3 p = camera.WorldToScreenPoint(c.spot);
        const bool inView = p.x >= 5 && p.y >= 5 && p.x <= screen.x - 5 && p.y <= screen.y - 5;
        // The move ends in each case; what differs is whether the spot is in view. For the
        // unreachable one the test demands that it is not, which shows that the time limit ended
        // it.
        EXPECT_EQ(inView, c.reachable) << c.name;
    }
}

TEST_F(TutorialTest, AStepOfTheTutorialIsDrawnReadably) {
    Open({{Tutorials::Menus, TwoSteps}});
    Frames(30);
    TapAnywhere();
    // The picture is worth something only in the tap-here step, so the overlay and the hole's
    // button must both be on before drawing.
    ASSERT_TRUE(director().BlockingOverlay->enabled());
    ASSERT_TRUE(director().FocusedBlockingButton->sceneObject().activeInHierarchy());
    // Set VERDANIA_SCREENSHOT to keep the picture.
    const char* keep = std::getenv("VERDANIA_SCREENSHOT");
    // Without a chosen path the file goes to the temporary directory, with the process id in its
    // name so that test runs at the same time do not overwrite each other.
    const std::filesystem::path file =
        keep ? std::filesystem::path(keep)
             : std::filesystem::temp_directory_path() /
                   ("verdania-tutorial-step-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(engine::RenderSceneToPng(*scene, 540, 960, file.string()), std::nullopt);
    // A size above 1000 bytes only rules out an empty or cut-off file. Whether the step is
    // readable has to be judged from the kept picture.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // Only the temporary file is removed; a picture asked for through the variable stays.
    if (!keep) {
        std::filesystem::remove(file);
    }
}

}  // namespace
