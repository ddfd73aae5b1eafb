// The three mini-games played as a player plays them: the energy cards against the computer,
// the slot machine's daily spin and its prizes, and the recycling game's queue of trash.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "minigames/RecyclingGame.h"
#include "minigames/SlotsGame.h"
#include "minigames/TopTrumps.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "trash/TrashContainer.h"

namespace {

using Enums::TopTrumpCardCategory;
using Enums::TopTrumpCardType;
using json = nlohmann::ordered_json;

/// A player at `experience` points with every tutorial seen, so none takes the screen.
void StartPlayer(PlaySession& play, int experience) {
    play.Do("frames 2");
    // Both values are written before the restart, since they take effect when the game loads its
    // store.
    play.Do("store set EXPERIENCE \"" + std::to_string(experience) + "\"");
    play.Do(
        "store set TutorialShown \"[true,true,true,true,true,true,true,true,true,true,true,"
        "true]\"");
    play.Do("restart");
    play.Do("frames 2");
}

// --- Energy cards ----------------------------------------------------------------------------

class TopTrumpsTest : public ::testing::Test {
  protected:
    PlaySession play;
    int gamesWon = 0;
    int gamesLost = 0;

    void SetUp() override {
        // The handler is added after StartPlayer, whose restart comes first, so it listens to the
        // events of the game that is then played.
        StartPlayer(play, 35);  // level 4: the card game is open
        UnifiedEvents::Instance->OnTopTrumpCompleted.Add(
            [this](bool won) { ++(won ? gamesWon : gamesLost); });
        Open();
    }
    void Open() {
        play.Do("press HUD/TopTrumpButton");
        play.Do("run 1");
    }
    TopTrumps& game() { return *TopTrumps::Instance; }
    json State() { return play.Dump()["topTrumps"]; }
    engine::Color32 RowColour(TopTrumpCard& card, TopTrumpCardCategory category) {
        // The card's texts are indexed by the category's enum value, so a row can be looked up
        // without knowing its place in the scene.
        return card.Texts.at(static_cast<size_t>(category))->color;
    }
    /// Lays the two cards on the table and lets the player confirm `category`.
    void PlayRound(TopTrumpCardType mine, TopTrumpCardType theirs, TopTrumpCardCategory category) {
        // Skips the dealing step by setting both cards directly. The category must be chosen
        // before Deal, because Deal is what confirms the choice and scores the round.
        game().PlayerCard->SetType(mine);
        game().PCCard->SetType(theirs);
        game().SelectCategory(category);
        game().Deal();
    }
    /// Plays rounds with the player's first category until the game is over.
    void PlayToTheEnd() {
        // The bound of 100 ends the loop if the game never reaches a result. It lies well above
        // the 20 rounds a game takes.
        for (int guard = 0; guard < 100 && State()["result"].is_null(); ++guard) {
            play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
            play.Do("run 1");
            // After the first press the state is Dealt only if the player has to choose a
            // category. When the computer chooses, the round is already settled and the next pass
            // deals again.
            if (State()["state"] == "Dealt") {
                play.Do("press HUD/TopTrumpsGame/Panel/Table/PlayerCard/Categories/Cost");
                play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
                play.Do("run 1");
            }
        }
    }
};

// Checks the loaded card data first, then the category the computer picks from it.
TEST_F(TopTrumpsTest, TheCatalogueHoldsThirteenCardsAndTheComputerWeighsTheirValues) {
    const TopTrumpProperties& cards = SettingsManager::Instance->catalogues().topTrumps;
    ASSERT_TRUE(cards.Initialized);
    for (size_t i = 0; i < TopTrumpProperties::Length; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(cards.Images[i], nullptr);
        EXPECT_FALSE(cards.Title[i].empty());
        EXPECT_FALSE(cards.About[i].empty());
    }
    const auto geothermal = static_cast<size_t>(TopTrumpCardType::Geothermal);
    EXPECT_EQ(cards.Values[geothermal], (std::array<int64_t, 5>{10, 8, 10, 10, 1}));
    EXPECT_EQ(cards.Values[static_cast<size_t>(TopTrumpCardType::Nuclear)][2], 0);
    struct Case {
        TopTrumpCardType card;
        TopTrumpCardCategory chosen;
    };
    // Geothermal holds the value 10 three times, so its highest value alone does not settle the
    // choice. The test fixes Cost as the answer for that tie.
    for (const Case& c : {Case{TopTrumpCardType::Geothermal, TopTrumpCardCategory::Cost},
                          Case{TopTrumpCardType::Coal, TopTrumpCardCategory::Reliability},
                          Case{TopTrumpCardType::Solar, TopTrumpCardCategory::LifeSpan},
                          Case{TopTrumpCardType::Incineration, TopTrumpCardCategory::LifeSpan}}) {
        EXPECT_EQ(TopTrumps::BestCategory(c.card), c.chosen) << Enums::Name(c.card);
    }
}

// When both numbers are equal the computer gets the next card, otherwise it keeps its own: (3, 3)
// gives 4 and (3, 7) stays 7. Card 12 is the last of thirteen, so it wraps round to 0.
TEST_F(TopTrumpsTest, TheTwoCardsOfARoundNeverMatch) {
    EXPECT_EQ(TopTrumps::ComputerCard(12, 12), 0) << "after Nuclear comes Solar";
    EXPECT_EQ(TopTrumps::ComputerCard(3, 3), 4);
    EXPECT_EQ(TopTrumps::ComputerCard(3, 7), 7);
    // Whole games: every dealt round shows two different cards.
    for (int game = 0; game < 3; ++game) {
        // Twenty rounds finish one game, so three passes compare 60 dealt pairs. The loop must
        // match the length of a game, because the button pressed after it belongs to the game-over
        // popup.
        for (int round = 0; round < 20; ++round) {
            play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
            play.Do("frames 20");  // the card turns over
            const json state = State();
            EXPECT_NE(state["playerCard"]["type"], state["pcCard"]["type"]);
            // Confirms a category only when it is the player's turn. In the other rounds the
            // computer has chosen already.
            if (state["state"] == "Dealt") {
                play.Do("press HUD/TopTrumpsGame/Panel/Table/PlayerCard/Categories/Danger");
                play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
            }
        }
        play.Do("press HUD/TopTrumpsGame/Panel/GameOverPopup/Box/PlayAgainButton");
    }
}

TEST_F(TopTrumpsTest, TheHigherValueWinsAndTiesGoToTheLongerLifeSpanOrDraw) {
    using T = TopTrumpCardType;
    using C = TopTrumpCardCategory;
    const engine::Color32 green = Constants::COLOR_TOPTRUMP_CORRECT;
    const engine::Color32 red = Constants::COLOR_TOPTRUMP_INCORRECT;
    struct Case {
        const char* what;
        T mine, theirs;
        C category;
        int myPoints, theirPoints;
        C paintedRow;  ///< the row that shows the result
        engine::Color32 mineShows, theirsShows;
    };
    // Coal and Nuclear have equal reliability, so their life spans of 300 and 400 years decide and
    // the computer scores. The result is then painted on the life span row, not on the chosen one.
    // In a draw both cards show red.
    const Case cases[] = {
        {"danger counts high too", T::Oil, T::Solar, C::Danger, 1, 0, C::Danger, green, red},
        {"400 years beat 300", T::Nuclear, T::Coal, C::LifeSpan, 1, 0, C::LifeSpan, green, red},
        {"two endless life spans draw", T::Solar, T::Wind, C::LifeSpan, 0, 0, C::LifeSpan, red,
         red},
        {"equal reliability, the longer life wins", T::Coal, T::Nuclear, C::Reliability, 0, 1,
         C::LifeSpan, red, green},
        {"equal values and life spans draw", T::Solar, T::Incineration, C::Reliability, 0, 0,
         C::LifeSpan, red, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts every case at 0:0, so the expected points are whole scores and not differences.
        game().NewGame();
        const bool turnBefore = game().PlayerTurn;
        PlayRound(c.mine, c.theirs, c.category);
        EXPECT_EQ(game().UserScore, c.myPoints);
        EXPECT_EQ(game().PCScore, c.theirPoints);
        const bool draw = c.myPoints == c.theirPoints;
        // The turn before the round matters only for a draw, which must leave it as it was.
        // Otherwise the turn goes to whoever scored.
        EXPECT_EQ(game().PlayerTurn, draw ? turnBefore : c.myPoints > 0)
            << "the round's winner chooses next; a draw keeps the turn";
        EXPECT_EQ(RowColour(*game().PlayerCard, c.paintedRow), c.mineShows);
        EXPECT_EQ(RowColour(*game().PCCard, c.paintedRow), c.theirsShows);
        EXPECT_EQ(State()["state"], "Over");
        EXPECT_EQ(State()["dealButton"], "Deal");
    }
}

// Plays one game through the buttons, then forces a second one to its end, so the completed event
// is checked across two games and for repeats within the second.
TEST_F(TopTrumpsTest, AGameIsTwentyRoundsAndItsEndIsCountedOncePerGame) {
    const json fresh = State();
    // The counter runs to 21 although 20 rounds are played: it starts at 1 and reads 21 once the
    // last round is over.
    EXPECT_EQ(fresh["roundText"], "1/21");
    EXPECT_EQ(fresh["dealButton"], "Deal");
    EXPECT_FALSE(fresh["playerCard"]["faceUp"]);

    play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
    EXPECT_EQ(State()["dealButton"], "Choose Category");
    // The player's card is turned up at once, while the computer's stays hidden until a category
    // is confirmed.
    EXPECT_TRUE(State()["playerCard"]["faceUp"]);
    EXPECT_FALSE(State()["pcCard"]["faceUp"]);
    EXPECT_FALSE(State()["dealEnabled"]) << "no confirming before a category is chosen";
    play.Do("frames 20");
    play.Do("press HUD/TopTrumpsGame/Panel/Table/PlayerCard/Categories/Cost");
    EXPECT_EQ(State()["dealButton"], "Confirm");
    EXPECT_EQ(State()["selectedCategory"], "Cost");

    PlayToTheEnd();
    const json over = State();
    EXPECT_EQ(over["roundText"], "21/21");
    // A drawn round gives no point to either side, so the two scores may add up to less than 20.
    EXPECT_EQ(over["userScore"].get<int>() + over["pcScore"].get<int>() <= 20, true);
    const int you = over["userScore"], computer = over["pcScore"];
    EXPECT_EQ(over["result"], you > computer ? "You Win!" : you < computer ? "You Lose!" : "Draw!");
    // Exactly one of the two counters goes up per game. A drawn game counts as lost, since the
    // second check expects a win only for the higher score.
    EXPECT_EQ(gamesWon + gamesLost, 1);
    EXPECT_EQ(gamesWon, you > computer ? 1 : 0);

    // Deal once the game is over only shows the result again.
    play.Do("press HUD/TopTrumpsGame/Panel/GameOverPopup/Box/CloseGameButton");
    EXPECT_EQ(play.Dump()["hud"]["state"], "Initialized");
    Open();
    play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
    EXPECT_EQ(State()["roundText"], "1/21") << "a new opening is a new game";
    // Sets the end of a game by hand instead of playing 20 more rounds. The next Deal then has to
    // finish the game and raise its event.
    game().RoundNumber = TopTrumps::MAX_ROUNDS;
    game().State = Enums::TopTrumpCardState::Over;
    game().Deal();
    EXPECT_EQ(gamesWon + gamesLost, 2) << "the second game of the run is counted";
    // The result stays on screen, but the event must not fire again, or repeated presses would add
    // games that were never played.
    game().Deal();
    EXPECT_FALSE(State()["result"].is_null());
    EXPECT_EQ(gamesWon + gamesLost, 2) << "Deal after game over raises nothing again";
}

// Closes the panel while a card is face up and a category is still due. Neither the open card nor
// the disabled button may carry over to the next opening.
TEST_F(TopTrumpsTest, AReopenedGameStartsCleanAfterARoundLeftHalfPlayed) {
    play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
    ASSERT_EQ(State()["state"], "Dealt");
    play.Do("press HUD/TopTrumpsGame/Panel/CloseButton");
    Open();
    const json state = State();
    EXPECT_EQ(state["state"], "Initialized");
    EXPECT_TRUE(state["dealEnabled"]);
    EXPECT_FALSE(state["playerCard"]["faceUp"]);
    play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
    EXPECT_EQ(State()["state"], "Dealt");
}

TEST_F(TopTrumpsTest, TheAboutButtonTellsWhatTheCardIs) {
    play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
    play.Do("run 1");
    // The card is random, so its type is read after dealing and used to look up the text the popup
    // should show.
    const auto type = game().PlayerCard->GetType();
    play.Do("press HUD/TopTrumpsGame/Panel/Table/PlayerCard/AboutButton");
    EXPECT_EQ(play.Dump()["popup"],
              std::string(SettingsManager::Instance->catalogues().topTrumps.About.at(
                  static_cast<size_t>(type))));
}

// --- Slot machine ----------------------------------------------------------------------------

class SlotsTest : public ::testing::Test {
  protected:
    PlaySession play;
    int spins = 0;

    void SetUp() override { Begin(); }
    /// Opens the machine's panel on a game that has started.
    void Begin() {
        // Also called after a restart, to attach the counter again and reopen the panel. The
        // handler is in place before the first spin can start.
        play.Do("frames 2");
        UnifiedEvents::Instance->OnSlotsPlayed.Add([this] { ++spins; });
        HUDManager::Instance->ShowSlotsGame();
        play.Do("frames 2");
    }
    SlotsGame& game() { return *SlotsGame::Instance; }
    json State() { return play.Dump()["slots"]; }
    void Spin() {
        // Runs long enough for the reels to stop, so the prize is paid when this returns. When the
        // free spin is used up, the same press opens the offer instead.
        play.Do("press HUD/SlotsGame/Panel/PlayButton");
        play.Do("run 3");
    }
};

// Follows one spin from the press to the payout, then presses again on the same day.
TEST_F(SlotsTest, TheFirstSpinOfTheDayIsFreeAndTheNextOpensTheOffer) {
    EXPECT_FALSE(State()["playedToday"]);
    play.Do("press HUD/SlotsGame/Panel/PlayButton");
    EXPECT_EQ(spins, 1) << "counted when the reels start";
    EXPECT_TRUE(State()["spinning"]);
    play.Do("frames 1");
    // The button is hidden while the reels turn, which keeps a second spin from starting over the
    // first.
    EXPECT_FALSE(play.app().scene().Find("HUD/SlotsGame/Panel/PlayButton")->activeSelf());
    play.Do("run 3");
    const json done = State();
    EXPECT_FALSE(done["spinning"]);
    EXPECT_TRUE(done["playedToday"]);
    // The time comes from the session's own clock, so the stored text can be compared with a fixed
    // value.
    EXPECT_EQ(play.app().store().GetString("SLOTS_LAST_PLAYED"), "03/14/2026 09:00:00");

    // What the reels show pays: the sum of their positions picks the prize.
    Enums::Product product{};
    bool diamond = false;
    // Positions count from 0 but the prize table counts from 1 per reel, so three reels add 3.
    // Reels at 0, 0, 0 give a sum of 3, and 5, 5, 5 give 18.
    int sum = 3;
    for (int position : done["reels"]) {
        EXPECT_GE(position, 0);
        EXPECT_LT(position, SlotsGame::SYMBOLS);
        sum += position;
    }
    // The reels are random, so the expected prize is worked out from where they stopped. The
    // product is left for the function to fill in and counts only if the prize is no diamond.
    ASSERT_TRUE(SlotsGame::PrizeFor(sum, product, diamond));
    EXPECT_EQ(done["prize"], diamond ? "Diamond" : Enums::Name(product));
    if (!diamond) {
        EXPECT_EQ(play.Dump()["products"][Enums::Name(product)], 1);
    }

    // The press is not counted as a spin, because it leads only to the choice between an advert
    // and a diamond.
    Spin();
    EXPECT_EQ(spins, 1);
    EXPECT_TRUE(State()["adsPopup"]);
}

TEST_F(SlotsTest, OnlyTheDayOfTheMonthTellsWhetherTodaysSpinIsUsed) {
    struct Case {
        const char* lastPlayed;
        bool played;
    };
    // Today is the 14th of March 2026.
    for (const Case& c : {Case{"03/14/2026 08:00:00", true}, Case{"02/14/2026 20:00:00", true},
                          Case{"03/13/2026 23:59:59", false}, Case{"not a date", false}}) {
        SCOPED_TRACE(c.lastPlayed);
        play.Do(std::string("store set SLOTS_LAST_PLAYED \"") + c.lastPlayed + "\"");
        // The stored value is changed first and the game restarted afterwards, so the machine
        // starts from it.
        play.Do("restart");
        Begin();
        EXPECT_EQ(State()["playedToday"], c.played);
    }
    // A spin on the 14th counts the 14th of next month as played.
    play.Do("store delete SLOTS_LAST_PLAYED");
    play.Do("restart");
    Begin();
    Spin();
    // Moves the clock a whole month on to the same day number. The spin stored before the restart
    // therefore still counts as today's.
    play.Do("clock set 2026-04-14 10:00:00");
    play.Do("restart");
    Begin();
    EXPECT_TRUE(State()["playedToday"]);
}

// Calls the prize function directly with chosen sums, including some the reels cannot produce:
// they give 3 to 18, while 2 still pays and 19 and -1 do not.
TEST_F(SlotsTest, ThePrizeFollowsTheSumOfThePositions) {
    struct Case {
        int sum;
        bool pays;
        bool diamond;
        Enums::Product product;
    };
    using P = Enums::Product;
    const Case cases[] = {
        {3, true, false, P::Salt},   // every reel at 0
        {18, true, true, P::Apple},  // every reel at 5
        {10, true, false, P::Compost}, {17, true, false, P::CleanGlass}, {2, true, false, P::Apple},
        {19, false, false, P::Apple},  {-1, false, false, P::Apple},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        Enums::Product product = P::Apple;
        bool diamond = false;
        EXPECT_EQ(SlotsGame::PrizeFor(c.sum, product, diamond), c.pays);
        EXPECT_EQ(diamond, c.diamond);
        // The product is compared only where a unit is paid. For a diamond or no prize the
        // function's result does not name one.
        if (c.pays && !c.diamond) {
            EXPECT_EQ(product, c.product);
        }
    }
}

TEST_F(SlotsTest, AnotherSpinCostsADiamondAndTheAdvertIsNeverThere) {
    Spin();
    // The second press of the day brings up the offer that the rest of the test works with.
    Spin();
    ASSERT_TRUE(State()["adsPopup"]);
    play.Do("press HUD/SlotsGame/Panel/AdsPopup/Box/WatchAdButton");
    EXPECT_EQ(play.Dump()["popup"], std::string(Constants::MESSAGE_NO_AD));
    // With no advert to show, the player gets a message and no free spin.
    EXPECT_EQ(spins, 1);
    play.Do("run 2");
    play.Do("press HUD/InfoPopup/Panel/CloseButton");
    play.Do("run 2");

    // No diamond: the shop opens over the machine, and nothing spins.
    play.Do("press HUD/SlotsGame/Panel/AdsPopup/Box/SpendDiamondButton");
    EXPECT_EQ(play.Dump()["hud"]["state"], "IAPMenu");
    EXPECT_EQ(spins, 1);
    // The shop is closed again so that the offer beneath it can be pressed a second time.
    HUDManager::Instance->HideIAPMenu();

    ScoreManager::Instance->SetDiamonds(1);
    const int64_t diamondsBefore = ScoreManager::Instance->Diamond();
    play.Do("press HUD/SlotsGame/Panel/AdsPopup/Box/SpendDiamondButton");
    EXPECT_EQ(spins, 2);
    EXPECT_FALSE(State()["adsPopup"]);
    play.Do("run 3");
    // One diamond is spent, but the spin itself may win one back. Starting from 1 the player ends
    // with 0, or with 1 if the prize is a diamond.
    EXPECT_EQ(ScoreManager::Instance->Diamond(),
              diamondsBefore - 1 + (State()["prize"] == "Diamond" ? 1 : 0));
}

TEST_F(SlotsTest, ClosingThePanelMidSpinStillPaysTheSpin) {
    play.Do("press HUD/SlotsGame/Panel/PlayButton");
    play.Do("frames 5");
    // Hidden after five frames, long before the reels would stop, so the payout has to come from
    // closing the panel.
    HUDManager::Instance->HideSlotsGame();
    const json products = play.Dump()["products"];
    int units = 0;
    for (const auto& [name, count] : products.items()) {
        units += count.get<int>();
    }
    // The player starts with nothing, so all products and diamonds together must come to exactly
    // one prize. This holds whatever the reels show, and it also catches a spin paid twice.
    EXPECT_EQ(units + ScoreManager::Instance->Diamond(), 1);
    HUDManager::Instance->ShowSlotsGame();
    play.Do("frames 2");
    EXPECT_EQ(State()["reels"], json({0, 0, 0})) << "positions start again at each opening";
    EXPECT_TRUE(play.app().scene().Find("HUD/SlotsGame/Panel/PlayButton")->activeSelf());
}

// --- Recycling game --------------------------------------------------------------------------

class RecyclingGameTest : public ::testing::Test {
  protected:
    PlaySession play;
    int recycled = 0;

    /// A player at level 20 with the recycle bin and the three ocean cleaners built, in that
    /// order: the order the game takes trash in.
    void SetUp() override {
        play.Do("frames 2");
        // The level, money and diamonds are given before any building is selected, so that neither
        // unlocking nor cost stands in the way.
        SettingsManager::Instance->UpdateExperienceLevel(20);
        ScoreManager::Instance->SetMoney(5000);
        ScoreManager::Instance->SetDiamonds(100);
        HUDManager::Instance->SelectTool(static_cast<int>(Enums::ToolName::RecycleBin), nullptr);
        Tap(2, 2);
        // The cleaners go on cells -3, 0 and 3 of the same water row, three apart, so that their
        // footprints stay clear of each other.
        int x = -3;
        for (auto cleaner : {Enums::MachineName::OceanBedCleaner, Enums::MachineName::OceanCleaner,
                             Enums::MachineName::OceanPlasticCleaner}) {
            HUDManager::Instance->SelectMachine(static_cast<int>(cleaner), nullptr);
            Tap(x, -7);
            x += 3;
        }
        UnifiedEvents::Instance->OnRecycle.Add([this] { ++recycled; });
    }
    void Tap(int x, int y) {
        play.Do("tap-cell " + std::to_string(x) + " " + std::to_string(y));
        play.Do("frames 2");
    }
    // The order of this list is what Fill, Filled and the tests' indices rely on: the recycle bin
    // is 0 and the ocean cleaners are 1 to 3.
    std::vector<TrashContainer*> Containers() { return TrashContainer::All(play.app().scene()); }
    void Fill(const std::vector<int>& units) {
        std::vector<TrashContainer*> containers = Containers();
        // Stops Fill before it could index past the containers if one was not built. The test that
        // called it still goes on.
        ASSERT_EQ(containers.size(), units.size());
        for (size_t i = 0; i < units.size(); ++i) {
            containers[i]->Filled = units[i];
        }
    }
    std::vector<int> Filled() {
        std::vector<int> units;
        for (const TrashContainer* container : Containers()) {
            units.push_back(container->Filled);
        }
        return units;
    }
    void Open() {
        // Opened from the recycle bin, yet the game collects the trash of all the containers.
        Containers().front()->ShowRecyclingGame();
        play.Do("frames 2");
    }
    RecyclingGame& game() { return *RecyclingGame::Instance; }
    json State() { return play.Dump()["recycling"]; }
    static const char* BinOf(Enums::Product answer) {
        switch (answer) {
            case Enums::Product::RecycledGlass:
                return "GlassBin";
            case Enums::Product::RecycledPlastic:
                return "PlasticBin";
            // Cloth is the one remaining answer, so the default stands for the fabric bin.
            default:
                return "FabricBin";
        }
    }
    void Answer(bool right) {
        const Enums::Product answer = game().CorrectAnswer;
        // Glass is the wrong answer for plastic and cloth, and cloth is the wrong answer for
        // glass, so the two always differ.
        const Enums::Product wrong = answer == Enums::Product::RecycledGlass
                                         ? Enums::Product::RecycledCloth
                                         : Enums::Product::RecycledGlass;
        // The pieces are random, so the button is worked out from the game's current answer on
        // each call.
        play.Do(std::string("press HUD/RecyclingGame/Panel/Bins/") + BinOf(right ? answer : wrong));
    }
    int RecycledStock() {
        int units = 0;
        for (auto p : {Enums::Product::RecycledGlass, Enums::Product::RecycledPlastic,
                       Enums::Product::RecycledCloth}) {
            units += ScoreManager::Instance->ProductScore(p);
        }
        return units;
    }
};

TEST_F(RecyclingGameTest, EveryUnitOfEveryContainerIsOnePieceAndEachRightAnswerPaysForIt) {
    // Five units and two units make seven pieces, and the empty containers between them add none.
    Fill({5, 0, 2, 0});
    // Building the containers may already have earned experience, so the gain is measured from
    // here.
    const int64_t experience = ScoreManager::Instance->ExperienceTotal();
    Open();
    EXPECT_EQ(State()["queue"], 6) << "seven pieces: one shown, six waiting";
    EXPECT_EQ(play.app()
                  .scene()
                  .Find("HUD/RecyclingGame/Panel/LeftText")
                  ->GetComponent<engine::Text>()
                  ->text,
              "7 pieces to sort");
    for (int i = 0; i < 7; ++i) {
        // Checked before each answer, so a game that ends even one piece early is noticed.
        EXPECT_FALSE(State()["over"]) << i;
        Answer(true);
    }
    EXPECT_TRUE(State()["over"]);
    EXPECT_EQ(RecycledStock(), 7);
    EXPECT_EQ(ScoreManager::Instance->ExperienceTotal() - experience, 7);
    EXPECT_EQ(recycled, 7);
    EXPECT_EQ(Filled(), (std::vector<int>{0, 0, 0, 0}));
    // Calls the handlers directly, so the check rests on the game refusing the answer and not on
    // whether its buttons can still be pressed.
    game().OnGlassClick();
    game().OnFabricClick();
    EXPECT_EQ(recycled, 7) << "a finished game takes no more answers";

    // What was taken is gone for good; the next opening has nothing to sort.
    play.Do("restart");
    play.Do("frames 2");
    EXPECT_EQ(Filled(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(RecyclingGameTest, AWrongAnswerSendsThePieceToTheBackOfTheQueue) {
    Fill({3, 0, 0, 0});
    Open();
    const Enums::Product first = game().CorrectAnswer;
    Answer(false);
    EXPECT_EQ(State()["flash"], "incorrect");
    // Three pieces mean one shown and two waiting. The wrong answer brings up the next piece and
    // puts the first at the back, so two are waiting again.
    EXPECT_EQ(game().Candidates.size(), 2u);
    EXPECT_EQ(game().Candidates.back(), static_cast<int>(first));
    EXPECT_EQ(RecycledStock(), 0);
    EXPECT_EQ(Filled()[0], 3) << "no penalty, and no trash taken";
    int answers = 0;
    while (!State()["over"] && answers < 20) {
        // Right and wrong answers take turns, beginning with a right one. Three pieces need
        // answers 0, 2 and 4, so the game ends after five, and the bound of 20 stops a game that
        // would not end.
        Answer(answers % 2 == 0);
        ++answers;
    }
    EXPECT_EQ(recycled, 3) << "the game ends only once every piece was sorted right";
    EXPECT_EQ(Filled()[0], 0);
}

TEST_F(RecyclingGameTest, TrashIsTakenFromTheContainersInOrderSkippingEmptyOnes) {
    Fill({3, 0, 0, 2});
    Open();
    // The fill state expected after each right answer. The bin is emptied first, then the two
    // empty containers are skipped and the last one is used.
    const std::vector<std::vector<int>> after = {
        {2, 0, 0, 2}, {1, 0, 0, 2}, {0, 0, 0, 2}, {0, 0, 0, 1}, {0, 0, 0, 0}};
    for (const std::vector<int>& expected : after) {
        Answer(true);
        EXPECT_EQ(Filled(), expected);
    }

    // A container emptied elsewhere while the game is open is passed over.
    HUDManager::Instance->HideRecyclingGame();
    // The panel is closed before refilling, because the queue is made from the containers when the
    // game opens.
    Fill({2, 0, 0, 2});
    Open();
    Answer(true);
    // The first answer took one of the bin's two units, and the other is removed by hand here. The
    // next answer must then take from container 3, which goes from 2 to 1.
    Containers()[0]->Filled = 0;
    Answer(true);
    EXPECT_EQ(Filled(), (std::vector<int>{0, 0, 0, 1}));
    // With every container empty the search stops at the last one.
    Containers()[3]->Filled = 0;
    Answer(true);
    // Four pieces were queued, so a third answer is still accepted although no trash is left. The
    // search has to end at index 3 and not run past the list.
    EXPECT_EQ(game().CurrentTargetBin, 3);
}

TEST_F(RecyclingGameTest, ALaterAnswersFlashReplacesTheFirstAndEndsAFifthOfASecondAfterIt) {
    Fill({6, 0, 0, 0});
    Open();
    EXPECT_EQ(State()["flash"], "none");
    Answer(true);
    play.Do("frames 6");
    Answer(false);
    EXPECT_EQ(State()["flash"], "incorrect");
    // At 60 frames a second a flash lasts 12 frames. This is frame 15: the first flash would have
    // ended at 12, but the second began at 6 and lasts until 18.
    play.Do("frames 9");  // a quarter of a second after the first answer
    EXPECT_EQ(State()["flash"], "incorrect");
    // Now 13 frames have passed since the second answer, one more than its flash lasts.
    play.Do("frames 4");
    EXPECT_EQ(State()["flash"], "none");
    // No routine may be left running, or a leftover one could clear a later flash too soon.
    EXPECT_EQ(game().Routine(), 0u);
}

}  // namespace
