// The island's small motions: the CO2 of a harvest flying to its bar, animations now and then,
// objects that remove themselves, and blades that turn for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameFixture.h"
#include "content/MainScene.h"
#include "core/SharedReferences.h"
#include "hud/HUDManager.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/GroundRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "shell/CO2Animation.h"
#include "shell/DieAfter.h"
#include "shell/PlayAnimationAtRandomTime.h"
#include "shell/RotateEternally.h"
#include "shell/WaterAnimator.h"

namespace {

class AmbientTest : public ::testing::Test {
  protected:
    TestWorld world;
    // Declared after the world, so it is made from a world that exists and is destroyed before it.
    std::unique_ptr<engine::Scene> scene = world.NewScene();

    AmbientTest() {
        BuildMainScene(*scene);
        // Each test starts after the scene's first frame, so values that move with time may
        // already have left zero.
        Frames(1);
    }
    // At the default step 60 frames make one second. Tests pass a larger step to cover long times
    // in few frames.
    void Frames(int count, float dt = 1 / 60.0f) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(dt);
        }
    }
};

TEST_F(AmbientTest, AHarvestsCo2FliesAsTwentyParticlesOneAFrameAndTheFlightRemovesItself) {
    HUDManager& hud = *HUDManager::Instance;
    const engine::Vector2 bar = hud.Co2ProgressBar->WorldRect().center();
    // Far below the bar at a smooth frame rate, and right on it with slow frames, where each
    // particle arrives in the frame after it is made, before the last one is.
    for (const bool onTheBar : {false, true}) {
        SCOPED_TRACE(onTheBar ? "on the bar" : "below the bar");
        const float dt = onTheBar ? 0.5f : 1 / 60.0f;
        engine::SceneObject& flight = scene->Instantiate(
            SharedReferences::Instance->PrefabParticles, &hud.MainCanvas->sceneObject());
        auto* rect = flight.GetComponent<engine::RectTransform>();
        rect->anchoredPosition = {0, -600};
        if (onTheBar) {
            // Moves the flight by the distance between its centre and the bar's, which puts the
            // two centres together.
            rect->anchoredPosition = rect->anchoredPosition + (bar - rect->WorldRect().center());
        }
        // The handle expires when the object is gone. The co2 pointer and the flight reference
        // dangle from then on, so the loop checks the handle before using either.
        const auto alive = flight.Liveness();
        auto* co2 = flight.GetComponent<CO2Animation>();
        int frames = 0;
        int created = 0;
        // The limit of 600 frames ends the loop if the flight never removes itself, and the check
        // on alive below then fails.
        while (!alive.expired() && frames < 600) {
            Frames(1, dt);
            ++frames;
            if (!alive.expired()) {
                created = co2->Created();
                // One particle is made a frame until the total is reached: 3 after frame 3, and
                // the full number from then on.
                ASSERT_EQ(created, std::min(frames, CO2Animation::NUMBER_OF_PARTICLES))
                    << "frame " << frames;
                // A particle that has arrived must leave both the list and the scene, or the two
                // counts drift apart.
                ASSERT_EQ(flight.childCount(), co2->Particles.size());
            }
        }
        EXPECT_TRUE(alive.expired()) << "the flight is gone once every particle has arrived";
        EXPECT_EQ(created, CO2Animation::NUMBER_OF_PARTICLES);
        // More frames than particles means the flight outlived the making of its last particle.
        EXPECT_GT(frames, CO2Animation::NUMBER_OF_PARTICLES);
        EXPECT_EQ(CO2Animation::Target, bar);
    }
}

TEST_F(AmbientTest, BladesTurnTenDegreesASecondFromTheAngleTheyHadWhenEnabled) {
    engine::SceneObject& blades = scene->CreateObject("Blades");
    blades.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
    auto& rotate = blades.AddComponent<RotateEternally>();
    EXPECT_NEAR(rotate.NewAngle.z, 30, 1e-3);
    // One second at ten degrees a second takes the angle from 30 to 40.
    Frames(60);
    EXPECT_NEAR(rotate.NewAngle.z, 40, 1e-3);
    // Turns the x axis by the object's rotation and reads its angle back, which shows that the
    // transform follows NewAngle. The tolerance is wider because the value passes through a
    // quaternion and a rounded pi.
    const engine::Vector3 right = blades.transform().localRotation().Rotate({1, 0, 0});
    EXPECT_NEAR(std::atan2(right.y, right.x) * 180 / 3.14159265f, 40, 1e-2);
}

TEST_F(AmbientTest, AnAnimationWithANarrowRangeComesEveryMinimumSeconds) {
    // Minimum one below maximum: the one whole number in range. Minimum = maximum: the minimum.
    for (int maximum : {4, 3}) {
        SCOPED_TRACE(maximum);
        engine::SceneObject& wave = scene->CreateObject("Wave");
        auto& animator = wave.AddComponent<engine::Animator>();
        animator.Define("break", engine::Animator::Motion::Pulse(1.1f, 1.0f));
        auto& now = wave.AddComponent<PlayAnimationAtRandomTime>();
        now.TargetAnimation = &animator;
        now.Trigger = "break";
        now.MinimumTime = 3;
        now.MaximumTime = maximum;
        Frames(1, 0.5f);  // it starts
        for (int period = 1; period <= 3; ++period) {
            // Five steps of 0.5 s reach 2.5 s and the sixth reaches 3 s. Halves add up exactly in
            // floating point, so the trigger falls on that very frame. An empty state here also
            // shows that the previous round's motion has ended.
            Frames(5, 0.5f);  // 2.5 s in: not yet
            EXPECT_EQ(animator.state(), "") << "period " << period;
            Frames(1, 0.5f);
            EXPECT_EQ(animator.state(), "break") << "period " << period;
        }
        scene->Destroy(wave);
    }
}

TEST_F(AmbientTest, AnObjectRemovesItselfAfterItsLifetime) {
    engine::SceneObject& burst = scene->CreateObject("Burst");
    burst.AddComponent<DieAfter>().Lifetime = 2;
    const auto alive = burst.Liveness();
    // 1.9 s is short of the lifetime of 2 s, and three more steps reach 2.2 s. The margin on both
    // sides absorbs the rounding of 0.1.
    Frames(19, 0.1f);
    EXPECT_FALSE(alive.expired());
    Frames(3, 0.1f);
    EXPECT_TRUE(alive.expired());
}

TEST_F(AmbientTest, TheOceansWaterScrollsHalfARepeatEachSecondFromZeroWhenEnabled) {
    engine::SceneObject& water = *scene->Find("Island/Water");
    auto& scroll = *water.GetComponent<WaterAnimator>();
    auto& ripples = *water.Find("Ripples")->GetComponent<engine::GroundRenderer>();
    // The same address means the scroll moves the material the ripples are drawn with, not a copy.
    ASSERT_EQ(scroll.WaterMat, &ripples.material);
    // The fixture's first frame may already have moved the offset, so the distance is measured
    // from here.
    const float start = scroll.Offset.y;
    Frames(150);  // 2.5 s
    // Half a repeat a second for 2.5 s is 1.25.
    EXPECT_NEAR(scroll.Offset.y - start, 1.25f, 1e-4);
    EXPECT_EQ(scroll.Offset.x, 0);
    const engine::Vector2 shown = ripples.material.GetTextureOffset(scroll.PropName);
    EXPECT_EQ(shown, scroll.Offset);
    // The ripples move back by the part of a repeat the offset has gone past its whole repeats.
    const float part = shown.y - std::floor(shown.y);
    EXPECT_NEAR(ripples.TextureShift().z, -part * ripples.textureTile().y, 1e-4);
    EXPECT_EQ(ripples.TextureShift().x, 0);

    water.SetActive(false);
    water.SetActive(true);
    EXPECT_EQ(scroll.Offset, engine::Vector2{}) << "enabled again, it starts from zero";
    Frames(30, 0.1f);
    // Thirty frames of 0.1 s are 3 s, which at half a repeat a second is 1.5, counted from zero
    // this time.
    EXPECT_NEAR(scroll.Offset.y, 1.5f, 1e-4);
}

}  // namespace
