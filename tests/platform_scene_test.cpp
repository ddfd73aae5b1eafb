/*
 * Exercises the scene runtime through small behaviours that record what happens to them: lifecycle
 * order, type searches, visibility, reparenting, the list of touched objects, singletons, routines
 * and events. Most scene tests build a world, then a scene on its services, change objects and
 * step time by hand with RunFrame. Creation, activation and searches take effect at once, while
 * Start, timed routines and the freeing of destroyed objects wait for a frame. Declaration order
 * matters, because the scene still calls into behaviours while it closes, so whatever they write
 * to must be declared before it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"

using engine::SceneObject;

namespace {

// Writes every lifecycle call it hears into a shared journal.
class Recorder : public engine::Behaviour {
  public:
    // Keeps a reference to the journal, not a copy, so several recorders can share one list and
    // their relative order can be compared.
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    // Counted and not written to the journal, so the expected journals do not depend on how many
    // frames were run.
    int updates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) { journal_.push_back(tag_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Finds its sibling in Awake: only possible when the whole template was built first.
class SiblingFinder : public engine::Behaviour {
  public:
    bool foundSibling = false;

  protected:
    // Expects to sit on the first child of a parent; child(1) is the sibling created after it.
    void Awake() override { foundSibling = sceneObject().parent()->child(1) != nullptr; }
};

// Passing itself as the template argument gives this class an Instance of its own.
class Manager : public engine::Singleton<Manager> {};

// The routines are member coroutines and write to log through the host, so none may be resumed
// after the host is freed.
class RoutineHost : public engine::Behaviour {
  public:
    std::vector<std::string> log;

    // Each log entry marks the stretch between two waits, so the last entry tells how far the
    // routine has come.
    engine::Routine Count(double wait) {
        log.push_back("begin");
        co_await engine::WaitSeconds{wait};
        log.push_back("waited");
        co_await engine::NextFrame{};
        log.push_back("next frame");
    }
    engine::Routine Child() {
        log.push_back("child");
        co_await engine::WaitSeconds{1};
        log.push_back("child done");
    }
    engine::Routine Parent() {
        log.push_back("parent");
        // The parent goes on when the child has run to its end, not when the child first waits.
        co_await Child();
        log.push_back("parent done");
    }
    engine::Routine Failing() {
        // Waiting a frame first makes the exception rise inside RunFrame and not inside
        // StartCoroutine.
        co_await engine::NextFrame{};
        throw std::runtime_error("the shed is on fire");
    }
};

}  // namespace

TEST(SceneLifecycle, AwakeAfterTheWholeTemplateThenStartBeforeTheFirstFrame) {
    TestWorld world;
    std::vector<std::string> journal;  // outlives the scene, which writes into it as it closes
    engine::Scene scene(world.services);
    SiblingFinder* finder = nullptr;
    // The callback runs before Instantiate returns, but the Awake calls are held back until it has
    // finished. Roof is created before Door, so the finder can see child(1) only if Door already
    // exists when it wakes.
    SceneObject& root = scene.Instantiate([&](SceneObject& r) {
        r.SetName("Shed");
        SceneObject& first = scene.CreateObject("Roof", &r);
        finder = &first.AddComponent<SiblingFinder>();
        first.AddComponent<Recorder>(journal, "roof");
        scene.CreateObject("Door", &r).AddComponent<Recorder>(journal, "door");
    });
    EXPECT_TRUE(finder->foundSibling);
    // Awake and OnEnable come as a pair for each behaviour; the roof is enabled before the door
    // wakes.
    EXPECT_EQ(journal, (std::vector<std::string>{"roof.Awake", "roof.OnEnable", "door.Awake",
                                                 "door.OnEnable"}));
    journal.clear();
    scene.RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"roof.Start", "door.Start"}));

    journal.clear();
    root.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"roof.OnDisable", "door.OnDisable"}));
    journal.clear();
    // The object is marked at once but freed at the end of the next frame, so the reference may
    // still be read here and must not be used after RunFrame.
    scene.Destroy(root);
    EXPECT_TRUE(root.destroyed());
    EXPECT_EQ(scene.roots().size(), 1u) << "destruction waits for the end of the frame";
    scene.RunFrame(0.1f);
    EXPECT_EQ(scene.Find("Shed"), nullptr);
    // OnDisable is missing because both were already disabled with the root; a second call would
    // show up here.
    EXPECT_EQ(journal, (std::vector<std::string>{"roof.OnDestroy", "door.OnDestroy"}));
}

TEST(SceneLifecycle, InactiveObjectsWakeWhenFirstActivatedAndDoNotUpdate) {
    TestWorld world;
    std::vector<std::string> journal;  // outlives the scene, which writes into it as it closes
    engine::Scene scene(world.services);
    SceneObject& panel = scene.CreateObject("Panel");
    // Deactivated before the component is added; otherwise Awake would run during AddComponent.
    panel.SetActive(false);
    auto& recorder = panel.AddComponent<Recorder>(journal, "panel");
    scene.RunFrame(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(recorder.updates, 0);
    panel.SetActive(true);
    scene.RunFrame(0.1f);
    scene.RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"panel.Awake", "panel.OnEnable", "panel.Start"}));
    // Two updates for two active frames: the frame that calls Start also updates, and the earlier
    // hidden frame added nothing.
    EXPECT_EQ(recorder.updates, 2);
}

TEST(SceneLifecycle, FindsBehavioursInCreationOrderAndInChildren) {
    TestWorld world;
    std::vector<std::string> journal;  // outlives the scene, which writes into it as it closes
    engine::Scene scene(world.services);
    SceneObject& a = scene.CreateObject("A");
    auto& first = a.AddComponent<Recorder>(journal, "1");
    SceneObject& b = scene.CreateObject("B", &a);
    auto& second = b.AddComponent<Recorder>(journal, "2");
    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    auto& third = hidden.AddComponent<Recorder>(journal, "3");

    // Inactive objects are left out unless the argument is true.
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&first, &second}));
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true),
              (std::vector<Recorder*>{&first, &second, &third}));
    // Both searches include the object they start from: A lists its own recorder first, and B
    // finds its own before looking at A.
    EXPECT_EQ(a.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&first, &second}));
    EXPECT_EQ(b.GetComponentInParent<Recorder>(), &second);
    EXPECT_EQ(scene.Find("A/B"), &b);
}

TEST(SceneLifecycle, TheListsOfATypeFollowBehavioursAddedAndDestroyedAfterTheFirstSearch) {
    TestWorld world;
    std::vector<std::string> journal;
    engine::Scene scene(world.services);
    auto& first = scene.CreateObject("A").AddComponent<Recorder>(journal, "1");
    ASSERT_EQ(scene.FindObjectOfType<Recorder>(), &first);  // the list of the type is made here
    SceneObject& doomed = scene.CreateObject("B");
    doomed.AddComponent<Recorder>(journal, "2");
    auto& third = scene.CreateObject("C").AddComponent<Recorder>(journal, "3");
    // Seen as a base class too, in the same order.
    EXPECT_EQ(scene.FindObjectsOfType<engine::Behaviour>().size(), 3u);

    scene.Destroy(doomed);
    // No frame has run since Destroy, so a doomed behaviour leaves the results at once even though
    // its object is not yet freed.
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&first, &third}));
    auto& fourth = scene.CreateObject("D").AddComponent<Recorder>(journal, "4");
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{&first, &third, &fourth}));
    // A behaviour of a type seen before joins the lists made since, and a list first made now
    // takes each behaviour by its own type, whatever type came before it.
    EXPECT_EQ(scene.FindObjectsOfType<engine::Behaviour>().size(), 3u);
    // A different type is placed between two recorders, so a list that sorted behaviours by
    // position or by the previous type would come out wrong.
    auto& routines = scene.CreateObject("E").AddComponent<RoutineHost>();
    auto& fifth = scene.CreateObject("F").AddComponent<Recorder>(journal, "5");
    EXPECT_EQ(scene.FindObjectsOfType<RoutineHost>(), std::vector<RoutineHost*>{&routines});
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{&first, &third, &fourth, &fifth}));
    // Five are first, third, fourth, the routine host and fifth; the destroyed one stays out.
    EXPECT_EQ(scene.FindObjectsOfType<engine::Behaviour>().size(), 5u);
}

// Whether an object is shown is kept between reads; every switch and move above it must show.
TEST(SceneLifecycle, ShownFollowsEverySwitchAndMoveAbove) {
    TestWorld world;
    std::vector<std::string> journal;
    engine::Scene scene(world.services);
    SceneObject& menu = scene.CreateObject("Menu");
    SceneObject& page = scene.CreateObject("Page", &menu);
    SceneObject& button = scene.CreateObject("Button", &page);
    auto& recorder = button.AddComponent<Recorder>(journal, "button");
    // Searches active objects, so it gives 1 while the button is shown and 0 while it is hidden.
    auto listed = [&] { return scene.FindObjectsOfType<Recorder>().size(); };
    // Reading the state before any switch matters: it gives the scene a kept answer that the later
    // changes must replace.
    ASSERT_TRUE(button.activeInHierarchy());
    ASSERT_EQ(listed(), 1u);

    menu.SetActive(false);  // the grandparent hides it
    EXPECT_FALSE(button.activeInHierarchy());
    EXPECT_EQ(listed(), 0u);
    menu.SetActive(true);
    EXPECT_TRUE(button.activeInHierarchy());
    EXPECT_TRUE(recorder.isActiveAndEnabled());

    SceneObject& closed = scene.CreateObject("Closed");
    closed.SetActive(false);
    // The button itself is not touched; it is hidden because its parent moved, so the change has
    // to reach everything below the moved object.
    page.SetParent(&closed);  // moved under a hidden object
    EXPECT_FALSE(button.activeInHierarchy());
    EXPECT_EQ(listed(), 0u);
    // An object created under a hidden one starts out hidden.
    EXPECT_FALSE(scene.CreateObject("Label", &button).activeInHierarchy());
    // With no parent the page becomes a root, so neither the menu nor the closed object affects it
    // any more.
    page.SetParent(nullptr);
    EXPECT_TRUE(button.activeInHierarchy());
    EXPECT_EQ(listed(), 1u);

    // What is kept for one scene's hierarchy is never taken for another's.
    engine::Scene other(world.services);
    EXPECT_NE(other.hierarchyStamp(), scene.hierarchyStamp());
}

TEST(SceneLifecycle, SetParentKeepsTheWorldPosition) {
    TestWorld world;
    engine::Scene scene(world.services);
    SceneObject& container = scene.CreateObject("Expandables");
    container.transform().SetLocalScale({2, 2, 2});
    container.transform().SetLocalPosition({1, 0, 1});
    SceneObject& tool = scene.CreateObject("Tool");
    tool.transform().SetLocalPosition({5, 0, 3});
    // The local values are recomputed so that the tool stays where it was: x becomes (5 - 1) / 2 =
    // 2, and a local scale of one half cancels the container's 2.
    tool.SetParent(&container);
    EXPECT_NEAR(tool.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(tool.transform().position().z, 3, 1e-5);
    EXPECT_NEAR(tool.transform().lossyScale().x, 1, 1e-5);
    EXPECT_NEAR(tool.transform().localPosition().x, 2, 1e-5);
}

// Each reader of the touched objects sees every change since it last read, however the readers
// take turns, and is told when some of those were dropped.
TEST(SceneLifecycle, EveryReaderOfTheTouchedObjectsSeesEachChangeSinceItsLastRead) {
    TestWorld world;
    engine::Scene scene(world.services);
    SceneObject& tree = scene.CreateObject("Tree");
    SceneObject& hive = scene.CreateObject("Hive");
    using Seen = std::vector<SceneObject*>;
    // Reads from the given position and then moves it to the end, even when entries were lost, so
    // a reader recovers by itself. An empty list means nothing changed, while nullopt means
    // changes were missed and the reader can't rely on a partial list.
    auto read = [&](uint64_t& at) -> std::optional<Seen> {
        auto touched = scene.TouchedSince(at);
        at = scene.touchEnd();
        return touched ? std::optional<Seen>(Seen(touched->begin(), touched->end())) : std::nullopt;
    };
    // Both readers start after the two creations, so those do not appear in what they read.
    uint64_t window = scene.touchEnd();
    uint64_t screenshot = window;
    tree.transform().SetLocalPosition({1, 0, 0});
    tree.transform().SetLocalScale({2, 2, 2});
    tree.transform().SetLocalScale({2, 2, 2});  // the same again: no change
    EXPECT_EQ(read(window), Seen{&tree}) << "listed once";
    hive.transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    tree.transform().SetLocalPosition({2, 0, 0});  // after the window read it
    EXPECT_EQ(read(window), (Seen{&hive, &tree}));
    // The slower reader gets the tree twice, because it was touched again after the other reader
    // had passed its first entry. Readers must cope with repeats.
    EXPECT_EQ(read(screenshot), (Seen{&tree, &hive, &tree}));
    EXPECT_EQ(read(window), Seen{});

    // Too many to keep: the reader is told some are missing, and then reads on from there.
    std::vector<SceneObject*> crowd;
    for (int i = 0; i < 5000; ++i) {
        crowd.push_back(&scene.CreateObject("Leaf"));
    }
    for (SceneObject* leaf : crowd) {
        leaf->transform().SetLocalPosition({1, 1, 1});
    }
    EXPECT_EQ(read(window), std::nullopt);
    hive.SetParent(&tree);
    // A change of parent counts as a touch of the moved object; the new parent is not listed.
    EXPECT_EQ(read(window), Seen{&hive});

    // A freed object is never named.
    scene.Destroy(hive);
    // The hive is freed in this frame. The reader gets nullopt and not a pointer to it, and so
    // must drop what it held about earlier objects.
    scene.RunFrame(0.1f);
    EXPECT_EQ(read(window), std::nullopt);
}

/// Adds a sibling under its parent when enabled: the parent is walking its children then.
class SiblingSpawner : public engine::Behaviour {
  protected:
    // Expected to throw here; the exception leaves OnEnable and comes out of the SetActive call
    // that started the walk.
    void OnEnable() override { scene().CreateObject("Spawned", sceneObject().parent()); }
};

TEST(SceneLifecycle, ABusyParentOrAnObjectUnderItselfFailsSayingWhatToDoInstead) {
    TestWorld world;
    engine::Scene scene(world.services);
    SceneObject& parent = scene.CreateObject("Garden");
    SceneObject& child = scene.CreateObject("Bed", &parent);
    SceneObject& grandchild = scene.CreateObject("Row", &child);

    try {
        // Garden holds Bed, which holds Row, so this move would close a loop. The message must
        // name both objects.
        parent.SetParent(&grandchild);
        ADD_FAILURE() << "an object went under its own descendant";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("move Row out from under Garden first"),
                  std::string::npos)
            << e.what();
    }
    // The refused move left the hierarchy as it was.
    EXPECT_EQ(parent.parent(), nullptr);

    // Hidden first, so that adding the spawner does not enable it yet; OnEnable then runs inside
    // SetActive(true), while the parent goes through its children.
    parent.SetActive(false);
    child.AddComponent<SiblingSpawner>();
    try {
        parent.SetActive(true);
        ADD_FAILURE() << "a child was added while the parent's children were walked";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("create or move it once that is done"),
                  std::string::npos)
            << e.what();
    }
    // The walk is over: the same parent takes children again.
    EXPECT_NO_THROW(scene.CreateObject("Later", &parent));
}

TEST(SingletonTest, TheFirstStaysAndASecondDestroysItsObject) {
    TestWorld world;
    {
        engine::Scene scene(world.services);
        auto& first = scene.CreateObject("Manager").AddComponent<Manager>();
        scene.CreateObject("Manager copy").AddComponent<Manager>();
        // Checked before any frame runs: the second manager never takes over, even while its
        // object still exists.
        EXPECT_EQ(Manager::Instance, &first);
        scene.RunFrame(0.1f);
        EXPECT_EQ(scene.Find("Manager copy"), nullptr);
        EXPECT_EQ(Manager::Instance, &first);
    }
    EXPECT_EQ(Manager::Instance, nullptr) << "a freed manager must not be found by the next scene";
    // Instance outlives any one scene, so it has to be cleared when its manager is freed; a stale
    // pointer would make the new manager look like a second one.
    engine::Scene next(world.services);
    auto& fresh = next.CreateObject("Manager").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance, &fresh);
}

TEST(Routines, WaitGameTimeAndFramesAndStopWithTheirHost) {
    TestWorld world;
    engine::Scene scene(world.services);
    SceneObject& object = scene.CreateObject("Host");
    auto& host = object.AddComponent<RoutineHost>();
    host.StartCoroutine(host.Count(1.0));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"})) << "a routine runs at once";
    scene.RunFrame(0.5f);
    EXPECT_EQ(host.log.size(), 1u);
    // The two half-second frames add up to the wait of 1.0, and reaching it exactly is enough. The
    // last entry is still "waited", so NextFrame does not finish in the frame that began it.
    scene.RunFrame(0.5f);
    EXPECT_EQ(host.log.back(), "waited");
    scene.RunFrame(0.5f);
    EXPECT_EQ(host.log.back(), "next frame");

    host.log.clear();
    host.StartCoroutine(host.Count(1.0));
    object.SetActive(false);  // a deactivated host stops its routines
    object.SetActive(true);
    // Five seconds would be more than enough for the wait, so reactivating the host does not bring
    // its stopped routine back.
    scene.RunFrame(5);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
}

TEST(Routines, AwaitAnotherRoutineAndSurviveAFailure) {
    TestWorld world;
    engine::Scene scene(world.services);
    auto& host = scene.CreateObject("Host").AddComponent<RoutineHost>();
    host.StartCoroutine(host.Parent());
    // The child starts inside the same StartCoroutine call and runs up to its own wait.
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent", "child"}));
    scene.RunFrame(1);
    // The parent resumes in the frame in which the child ends, with no extra frame between them.
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));

    // Created before the failing routine starts, so that the message logged during the frame is
    // caught.
    LogCapture log;
    host.StartCoroutine(host.Failing());
    scene.RunFrame(1);
    scene.RunFrame(1);  // the game goes on
    EXPECT_NE(log.text().find("failed: the shed is on fire"), std::string::npos);
}

TEST(Routines, StoppedByIdOrWhenTheHostIsDestroyed) {
    TestWorld world;
    engine::Scene scene(world.services);
    SceneObject& object = scene.CreateObject("Host");
    auto& host = object.AddComponent<RoutineHost>();
    uint64_t id = host.StartCoroutine(host.Count(1.0));
    host.StopCoroutine(id);
    // Two seconds exceed the wait of one, so a routine that was still alive would have logged
    // "waited".
    scene.RunFrame(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
    host.StartCoroutine(host.Count(1.0));
    scene.Destroy(object);
    // The log belongs to the freed host and can't be read any more, so the test asks just that the
    // frame completes.
    scene.RunFrame(2);  // the routine must not touch its freed host
    SUCCEED();
}

TEST(Events, ListenersRunInOrderAndMayChangeTheListWhileItRuns) {
    engine::IntEvent event;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference. It receives the real
    // handle below, before Invoke runs, so Remove does not see the initial 0.
    engine::IntEvent::Handle second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);  // removed before its turn: not called
        event.Add([&](int) { calls.push_back("late"); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    // The list changes while it is being called: the removed listener is skipped, and the one
    // added during the call has to wait for a later Invoke.
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3"}));
    calls.clear();
    // Also drops the "late" listener added during the first call, so the second Invoke reaches
    // nobody.
    event.RemoveAll();
    event.Invoke(4);
    EXPECT_TRUE(calls.empty());

    engine::BoolEvent won;
    bool heard = false;
    auto handle = won.Add([&](bool v) { heard = v; });
    won.Invoke(true);
    EXPECT_TRUE(heard);
    // A handle works once: Remove reports true when it took a listener out and false when there is
    // none left for that handle.
    EXPECT_TRUE(won.Remove(handle));
    EXPECT_FALSE(won.Remove(handle));
}
