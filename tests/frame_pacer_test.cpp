// The window rests while nothing changes: what a scene says it will do on its own, and how long
// the window waits for it, on the test clock.
#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"
#include "content/MainScene.h"
#include "platform/Animator.h"
#include "platform/FramePacer.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

using engine::FramePacer;
using engine::SceneActivity;

namespace {

// The expected waits use the pacer's own constants, so the table below checks which pace is
// chosen, not how long that pace is.
constexpr double kDisplay = FramePacer::kDisplayFrameSeconds;
constexpr double kAmbient = FramePacer::kAmbientFrameSeconds;

// Only the millisecond varies, because the part of the current second already gone decides how
// long the clock's next second is away: At(250) leaves 0.75 s, At(900) leaves 0.1 s.
engine::DateTime At(int millisecond) {
    return engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0, millisecond);
}

// The wait is the shortest of the limits that apply. With 900 ms gone and a routine due in 5 s,
// the clock's next second wins with 0.1 s; with 250 ms gone and a routine due in 0.2 s, the
// routine wins. Movement or input brings the wait down to the display's pace, which is also its
// lower bound: 1 ms before the second the answer is still kDisplay.
TEST(FramePacerTest, WaitsForInputTheNextRoutineOrTheClocksNextSecond) {
    struct Case {
        const char* what;
        // The rows fill this by position: something moves, slow scenery shows, then the seconds
        // until a routine is due, empty when none waits. Swapping the two flags in SceneActivity
        // would still compile here but would change what the rows mean.
        SceneActivity activity;
        bool input;
        int millisecond;
        double wait;
    };
    const Case cases[] = {
        {"nothing changes: the next second", {}, false, 250, 0.75},
        {"on a whole second: the whole next one", {}, false, 0, 1.0},
        {"never sooner than the display's pace", {}, false, 999, kDisplay},
        {"a routine falls due first", {false, false, 0.2, {}, {}}, false, 250, 0.2},
        {"the second comes before the routine", {false, false, 5.0, {}, {}}, false, 900, 0.1},
        {"slow scenery", {false, true, {}, {}, {}}, false, 250, kAmbient},
        {"slow scenery and a routine due later", {false, true, 0.5, {}, {}}, false, 250, kAmbient},
        {"something moves", {true, true, 0.5, {}, {}}, false, 250, kDisplay},
        {"input, or a pointer held down", {}, true, 250, kDisplay},
    };
    for (const Case& c : cases) {
        // The tolerance absorbs binary rounding, since a difference such as 1 - 0.9 is not exactly
        // 0.1.
        EXPECT_NEAR(FramePacer::SecondsToNextFrame(c.activity, c.input, At(c.millisecond)), c.wait,
                    1e-9)
            << c.what;
    }
}

TEST(FramePacerTest, AFrameAfterARestRunsForAllTheTimeThatPassed) {
    // Game time keeps to real time across a planned wait; only a stall beyond it is cut short.
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(0.9, 0.9), 0.9);
    // The first argument is the time that really passed and the second the wait that was planned.
    // A frame that comes early counts only the time that passed, 0.4 s and not 1.0 s.
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(0.4, 1.0), 0.4) << "input ended the wait early";
    // Three seconds against a plan of one display frame is a stall: the result stops at the plan
    // plus the longest stall, and the rest of the time is dropped.
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(3.0, kDisplay), kDisplay + FramePacer::kLongestStall);
    // A negative time, as a clock set back would give, becomes zero, so the game does not step
    // backwards.
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(-0.1, 0), 0);
}

// Has routines but no Update, so whatever activity a test sees with it comes from the routines
// alone.
class Host : public engine::Behaviour {
  public:
    engine::Routine Wait(double seconds) { co_await engine::WaitSeconds{seconds}; }
    // Runs without end: each resumption asks for the next frame again, so the scene cannot come to
    // rest while it lives.
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
        }
    }
};
class Quiet : public engine::Behaviour {};
// Overrides Update but says nothing through redraw(), which makes it count as moving. The empty
// body shows that having the override is enough, whatever it does.
class Undeclared : public engine::Behaviour {
  protected:
    void Update(float) override {}
};
// Has an Update just as Undeclared does, but its redraw() answers Ambient, so it is reported as
// slow scenery and not as movement.
class Waves : public engine::Behaviour {
  public:
    engine::Redraw redraw() const override { return engine::Redraw::Ambient; }

  protected:
    void Update(float) override {}
};

class SceneActivityTest : public ::testing::Test {
  protected:
    // The order of these members matters: the scene is made from the world and the object from the
    // scene, and destruction runs the other way, so the scene goes before its world.
    TestWorld world;
    std::unique_ptr<engine::Scene> scene = world.NewScene();
    engine::SceneObject& object = scene->CreateObject("Thing");

    void Frames(int count, float dt = 1 / 60.0f) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(dt);
        }
    }
};

// Follows one routine through its life. Starting it marks the scene as moving, a frame in which it
// only waits clears that mark, the frame in which it ends sets it again, and one more idle frame
// clears it.
TEST_F(SceneActivityTest, RoutinesAreDueWhenTheirWaitEndsAndKeepTheWindowBusyAfterTheyRun) {
    Host& host = object.AddComponent<Host>();
    Frames(1);
    EXPECT_FALSE(scene->Activity().moving);
    EXPECT_FALSE(scene->Activity().nextDueSeconds);

    host.StartCoroutine(host.Wait(0.5));
    EXPECT_TRUE(scene->Activity().moving) << "a routine began: what follows it catches up";
    // This step both clears the mark left by the start and uses up 0.2 s of the 0.5 s wait,
    // leaving the 0.3 s expected below. The tolerance there allows for the step being a float.
    Frames(1, 0.2f);
    SceneActivity waiting = scene->Activity();
    EXPECT_FALSE(waiting.moving);
    ASSERT_TRUE(waiting.nextDueSeconds);
    EXPECT_NEAR(*waiting.nextDueSeconds, 0.3, 1e-6);

    // Together with the 0.2 s already run this reaches the 0.5 s wait, so the routine resumes and
    // finishes here.
    Frames(1, 0.3f);
    EXPECT_TRUE(scene->Activity().moving) << "the routine ran to its end in this frame";
    Frames(1);
    EXPECT_FALSE(scene->Activity().moving);
    EXPECT_FALSE(scene->Activity().nextDueSeconds);

    host.StartCoroutine(host.EveryFrame());
    // One frame was enough to clear the mark of a start above, so after three frames only the
    // routine's own running can explain the movement.
    Frames(3);
    EXPECT_TRUE(scene->Activity().moving);
    EXPECT_EQ(scene->Activity().movingBecause(), "a routine of Thing runs each frame");
}

TEST_F(SceneActivityTest, BehavioursMoveByTheirOwnUpdateUnlessTheySayOtherwise) {
    object.AddComponent<Quiet>();
    Frames(2);
    EXPECT_FALSE(scene->Activity().moving) << "a behaviour with no Update changes nothing";

    Waves& waves = scene->CreateObject("Sea").AddComponent<Waves>();
    Frames(2);
    EXPECT_FALSE(scene->Activity().moving);
    EXPECT_TRUE(scene->Activity().ambient);
    // No frame runs between this and the check, so disabling must show in the next Activity() at
    // once. The same holds for SetActive on the card below.
    waves.SetEnabled(false);
    EXPECT_FALSE(scene->Activity().ambient) << "a disabled behaviour shows nothing";

    engine::SceneObject& card = scene->CreateObject("Card");
    card.AddComponent<Undeclared>();
    Frames(2);
    EXPECT_TRUE(scene->Activity().moving) << "an Update of its own is taken to move";
    EXPECT_EQ(scene->Activity().movingBecause(), "Card moves");
    card.SetActive(false);
    EXPECT_FALSE(scene->Activity().moving);

    // By now the waves are disabled and the card is inactive, so any movement reported from here
    // on can only be the animator's.
    auto& animator = object.AddComponent<engine::Animator>();
    Frames(1);
    EXPECT_FALSE(scene->Activity().moving) << "an animator at rest";
    animator.SetTrigger("focus");
    Frames(1);
    EXPECT_TRUE(scene->Activity().moving) << "an animator playing";
    // Sixty steps make about one second, which must outlast the triggered motion.
    Frames(60);
    EXPECT_FALSE(scene->Activity().moving) << "its motion is over";
}

TEST_F(SceneActivityTest, TheFirstMoverInSceneOrderIsNamedUntilItIsGone) {
    engine::SceneObject& early = scene->CreateObject("Early");
    // Switched off before its component is added, so Late starts first although Early was created
    // first. This sets creation order against start order, and the name reported must follow
    // creation order.
    early.SetActive(false);
    early.AddComponent<Undeclared>();
    engine::SceneObject& late = scene->CreateObject("Late");
    late.AddComponent<Undeclared>();
    // This object was created before both others, yet it is not named, because a behaviour without
    // an Update is no mover.
    object.AddComponent<Quiet>();
    Frames(2);
    EXPECT_EQ(scene->Activity().movingBecause(), "Late moves");

    early.SetActive(true);  // starts after Late, but was made before it
    Frames(2);
    EXPECT_EQ(scene->Activity().movingBecause(), "Early moves");
    // A frame is run after each Destroy before the activity is read again; the name then passes to
    // the next mover, and is empty once none is left.
    scene->Destroy(early);
    Frames(1);
    EXPECT_EQ(scene->Activity().movingBecause(), "Late moves");
    scene->Destroy(late);
    Frames(1);
    EXPECT_FALSE(scene->Activity().moving);
    EXPECT_EQ(scene->Activity().movingBecause(), "");
}

TEST(IslandActivityTest, AnIslandLeftAloneShowsOnlySlowSceneryAndItsTimers) {
    TestWorld world;
    std::unique_ptr<engine::Scene> scene = world.NewScene();
    BuildMainScene(*scene);
    // Long enough for the HUD's opening motions and a palm's sway to be over.
    for (int i = 0; i < 60 * 12; ++i) {
        scene->RunFrame(1 / 60.0f);
        // The clock moves by the same step as the scene, so game time and clock time both cover
        // the 12 seconds, 720 frames in all.
        world.clock.Advance(1 / 60.0);
    }
    // A palm's timer may have fired in the last frame; what it set off is drawn once more.
    SceneActivity activity = scene->Activity();
    // Stops at the first frame that leaves the scene at rest and gives up after 60, so something
    // that keeps moving fails the check below, with its name, instead of hanging the test.
    for (int i = 0; i < 60 && activity.moving; ++i) {
        scene->RunFrame(1 / 60.0f);
        activity = scene->Activity();
    }
    EXPECT_FALSE(activity.moving) << activity.movingBecause();
    EXPECT_TRUE(activity.ambient) << "the foam on the beach breathes";
    ASSERT_TRUE(activity.nextDueSeconds) << "the palms wait for their next sway";
    EXPECT_GT(*activity.nextDueSeconds, 0);
}

}  // namespace
