// The first crop's tutorial on a played island: ploughing, the patches fertilized for the
// player whatever compost the shed holds, and the cucumber sown.
#include <gtest/gtest.h>

#include "IslandPlay.h"
#include "platform/Ui.h"
#include "tools/Plough.h"
#include "tutorial/TutorialManager.h"

namespace {

class CropTutorialTest : public IslandPlay {
  protected:
    TutorialManager& director() { return *TutorialManager::Instance; }
    void TapAnywhere() {
        director().BlockingOverlayButton->Click();
        play.Do("frames 60");
    }
    void TapHere() {
        director().FocusedBlockingButton->Click();
        play.Do("frames 60");
    }
    std::string Bubble() { return play.Dump()["tutorial"]["bubble"].get<std::string>(); }
};

TEST_F(CropTutorialTest, TwoPatchesAndNoCompostEndFertilizedWithTheCompostAtNothing) {
    Place(Enums::ToolName::Plough, {1, 1});
    hud().UnselectTool();
    ASSERT_EQ(score().ProductScore(Enums::Product::Compost), 0);
    director().CurrentTutorialSequence = Enums::Tutorials::Cucumber;
    director().CommenceTutorial();
    play.Do("frames 60");
    TapAnywhere();
    TapAnywhere();
    TapHere();  // the tools menu
    TapHere();  // the plough
    ASSERT_EQ(Bubble(), "Tap on the ground to plough it.");
    TapCell({2, 1}, 30);  // the second patch
    ASSERT_EQ(Bubble(), "Good Job!");
    TapAnywhere();
    TapAnywhere();
    EXPECT_EQ(Bubble(),
              "I have fertilized all of them for you.\nNow tap on the Tools Menu to unselect it.");
    const auto patches = scene().FindObjectsOfType<Plough>();
    ASSERT_EQ(patches.size(), 2u);
    for (const Plough* patch : patches) {
        EXPECT_TRUE(patch->Fertilized);
    }
    EXPECT_EQ(score().ProductScore(Enums::Product::Compost), 0);
    EXPECT_EQ(play.Dump()["products"].value("Compost", 0), 0);

    TapHere();  // the tools menu again: the plough is put away
    TapHere();  // the seeds menu, scrolled to the cucumber
    ASSERT_EQ(Bubble(), "Select Cucumber");
    TapHere();
    ASSERT_EQ(Bubble(), "Plant the Cucumber on the ploughed patch.");
    TapCell({1, 1}, 30);
    ASSERT_EQ(Bubble(), "Good Job!");
    TapAnywhere();
    EXPECT_EQ(play.Dump()["tutorial"]["running"], nullptr);
    EXPECT_EQ(ElementAt({1, 1})["name"], "Cucumber");
    EXPECT_EQ(hud().State(), Enums::HUDState::SeedSelected) << "the cucumber stays selected";
}

}  // namespace
