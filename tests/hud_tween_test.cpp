/*
 * Checks the fades and slides of TweenUtility on a bare scene, without the game's HUD. A test
 * starts one or more motions, steps the scene by hand for a chosen time and then compares opacity
 * or position with the target. The callbacks show when a motion ends, which may be before the
 * starting call returns.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/CoroutineHelper.h"
#include "hud/TweenUtility.h"
#include "platform/Ui.h"

namespace {

class TweenTest : public ::testing::Test {
  protected:
    TestWorld world;
    std::unique_ptr<engine::Scene> scene = world.NewScene();

    void SetUp() override {
        // Puts a CoroutineHelper in the scene before any test body starts a motion.
        scene->CreateObject("CoroutineHelper").AddComponent<CoroutineHelper>();
    }
    void Run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds; t += dt) {
            scene->RunFrame(dt);
        }
    }
    engine::RectTransform& Panel(float height) {
        auto& rect = scene->CreateObject("Panel").AddComponent<engine::RectTransform>();
        rect.sizeDelta = {1080, height};
        return rect;
    }
};

}  // namespace

TEST_F(TweenTest, AFadeToTheCurrentOpacityCallsBackAtOnce) {
    auto& image = scene->CreateObject("Image").AddComponent<engine::Image>();
    bool done = false;
    TweenUtility::Fade(image, 1.0f, 0.5f, [&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, APanelSlidesInFromAboveAndEndsExactlyInPlace) {
    auto& panel = Panel(400);
    bool done = false;
    TweenUtility::SlideIn(panel, 0.5f, [&] { done = true; });
    // The start lies above the resting place by the panel's height of 400 plus 960, and it is set
    // before any frame runs.
    EXPECT_EQ(panel.anchoredPosition, (engine::Vector2{0, 1360}));
    Run(0.3f);
    EXPECT_FALSE(done);
    EXPECT_GT(panel.anchoredPosition.y, 0);
    Run(0.4f);
    EXPECT_TRUE(done);
    EXPECT_EQ(panel.anchoredPosition, (engine::Vector2{0, 0}));

    done = false;
    TweenUtility::SlideOut(panel, 0.5f, [&] { done = true; });
    Run(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(panel.anchoredPosition, (engine::Vector2{0, 1360})) << "the position is kept";
}

TEST_F(TweenTest, MotionsStartedTogetherEachReachTheirOwnTarget) {
    auto& a = scene->CreateObject("A").AddComponent<engine::Image>();
    auto& b = scene->CreateObject("B").AddComponent<engine::Image>();
    auto& panel = Panel(200);
    int finished = 0;
    TweenUtility::Fade(a, 0.0f, 0.5f, [&] { ++finished; });
    // The three durations differ, so the motions end at different times, all within the one second
    // that is run.
    TweenUtility::Fade(b, 0.5f, 0.25f, [&] { ++finished; });
    TweenUtility::Slide(panel, {0, -300, 0}, 0.4f, [&] { ++finished; });
    Run(1);
    EXPECT_EQ(finished, 3);
    EXPECT_LE(a.color.a, 10);
    // Half opacity is 127.5 of 255, and the tolerance accepts a fade that stops slightly off its
    // target, whereas slides must end exactly.
    EXPECT_NEAR(b.color.a, 127, 12);
    EXPECT_EQ(panel.anchoredPosition, (engine::Vector2{0, -300}));
}

TEST_F(TweenTest, NoDurationShowsTheEndAtOnceAndAGoneTargetEndsTheMotion) {
    auto& panel = Panel(300);
    bool done = false;
    TweenUtility::Slide(panel, {0, 50, 0}, 0, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(panel.anchoredPosition, (engine::Vector2{0, 50}));

    auto& image = scene->CreateObject("Fading").AddComponent<engine::Image>();
    TweenUtility::Fade(image, 0, 1);
    scene->Destroy(image.sceneObject());
    Run(2);  // the fade must not touch the freed image
    SUCCEED();
}
