// Scenarios: a player plays each mini-game to its end through the driver, looking at the
// screen (the dump) to decide what to tap, as the player looks at the cards and the trash.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "PlaySession.h"

namespace {

using json = nlohmann::ordered_json;

/// A fresh island, with the player's experience set and every tutorial seen.
void StartAt(PlaySession& play, const std::string& experience) {
    play.Do("frames 2");
    play.Do("store set EXPERIENCE \"" + experience + "\"");
    play.Do(
        "store set TutorialShown \"[true,true,true,true,true,true,true,true,true,true,true,"
        "true]\"");
    play.Do("restart");
    play.Do("frames 2");
}

TEST(MiniGameScenario, AnEnergyCardGameIsPlayedToItsResult) {
    PlaySession play;
    StartAt(play, "35");
    play.Do("press HUD/TopTrumpButton");
    play.Do("run 1");
    ASSERT_EQ(play.Dump()["hud"]["state"], "TopTrumpsGame");
    // The player picks the value that looks best on the card: the highest number out of ten.
    for (int taps = 0; taps < 120 && play.Dump()["topTrumps"]["result"].is_null(); ++taps) {
        const json game = play.Dump()["topTrumps"];
        if (game["state"] == "Dealt") {
            play.Do("press HUD/TopTrumpsGame/Panel/Table/PlayerCard/Categories/Reliability");
        }
        play.Do("press HUD/TopTrumpsGame/Panel/DealButton");
        play.Do("run 0.5");
    }
    const json over = play.Dump()["topTrumps"];
    EXPECT_EQ(over["roundText"], "21/21");
    EXPECT_TRUE(over["completed"]);
    const int you = over["userScore"];
    const int computer = over["pcScore"];
    EXPECT_EQ(over["result"], you > computer ? "You Win!" : you < computer ? "You Lose!" : "Draw!");
    play.Do("press HUD/TopTrumpsGame/Panel/GameOverPopup/Box/CloseGameButton");
    EXPECT_EQ(play.Dump()["hud"]["state"], "Initialized");
}

TEST(MiniGameScenario, TheTrashOfTheBeachIsSortedIntoItsBins) {
    PlaySession play;
    StartAt(play, "15");
    play.Do("press HUD/ToolsButton");
    play.Do("run 1");
    play.Do("press HUD/ToolsMenu/ToolsContent/RecycleBin");
    play.Do("run 1");
    play.Do("tap-cell 1 1");
    play.Do("run 1");
    // The bin fills as the player picks up the trash that litters the beach.
    const json beach = play.Dump()["trash"]["spots"];
    for (const json& spot : beach) {
        if (spot["littered"] == true) {
            std::string cell = spot["cell"];
            cell[cell.find(',')] = ' ';
            play.Do("tap-cell " + cell);
            play.Do("run 1");
        }
    }
    const int units = play.Dump()["trash"]["containers"][0]["filled"];
    ASSERT_GT(units, 0);

    play.Do("tap-cell 1 1");
    play.Do("run 1");
    ASSERT_EQ(play.Dump()["hud"]["state"], "RecyclingGame");
    const char* bins[] = {"GlassBin", "PlasticBin", "FabricBin"};
    int answers = 0;
    for (; answers < 200 && play.Dump()["recycling"]["over"] == false; ++answers) {
        // A level reached or a task finished on the way: the player reads it, collects the
        // reward and goes on sorting.
        if (play.Dump()["hud"]["state"] == "LevelUp") {
            play.Do("press HUD/LevelUpPopup/Panel/ContinueButton");
            play.Do("run 0.5");
        }
        if (play.Dump()["hud"]["state"] == "TaskComplete") {
            play.Do("press HUD/TaskCompletePopup/Panel/CollectButton");
            play.Do("run 0.5");
            play.Do("press HUD/TaskPopup/Panel/CloseButton");
            play.Do("run 0.5");
        }
        ASSERT_EQ(play.Dump()["hud"]["state"], "RecyclingGame");
        const std::string piece = play.Dump()["recycling"]["piece"];
        // The first guess of every third piece is wrong; the piece comes back later.
        const int right = piece == "RecycledGlass" ? 0 : piece == "RecycledPlastic" ? 1 : 2;
        const int tapped = answers % 3 == 2 ? (right + 1) % 3 : right;
        play.Do(std::string("press HUD/RecyclingGame/Panel/Bins/") + bins[tapped]);
        play.Do("run 0.5");
    }
    const json done = play.Dump();
    EXPECT_TRUE(done["recycling"]["over"]);
    EXPECT_EQ(done["recycling"]["sorted"], units);
    EXPECT_EQ(done["trash"]["containers"][0]["filled"], 0);
    int recycled = 0;
    for (const char* product : {"RecycledGlass", "RecycledPlastic", "RecycledCloth"}) {
        recycled += done["products"].value(product, 0);
    }
    EXPECT_EQ(recycled, units);
    play.Do("press HUD/RecyclingGame/Panel/GameOver/Box/CloseGameButton");
    EXPECT_EQ(play.Dump()["hud"]["state"], "Initialized");
}

}  // namespace
