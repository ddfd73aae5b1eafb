#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "building/ClickConsumer.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Physics.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/Tap.h"
#include "platform/Ui.h"
#include "platform/VerticalLayoutGroup.h"
#include "platform/WorldPointerReceiver.h"

using namespace engine;

namespace {

/// A tappable world object that counts what it hears, and takes the taps it is told to.
class TapCounter : public Behaviour {
  public:
    enum class Taking { Nothing, Taps, HandedOnTaps };
    Taking taking = Taking::Nothing;
    int downs = 0;
    int ups = 0;
    int took = 0;
    void OnPointerDown() override { ++downs; }
    void OnPointerUp(engine::Tap& tap) override {
        ++ups;
        const bool taken = taking == Taking::Taps           ? tap.Take()
                           : taking == Taking::HandedOnTaps ? tap.TakeHandedOn()
                                                            : false;
        took += taken ? 1 : 0;
    }
};

/// The world view's handler, recording every call.
class RecordingReceiver : public WorldPointerReceiver {
  public:
    std::vector<std::string> calls;
    Vector2 lastPoint;
    void Down(Vector2 p) override { Record("down", p); }
    void Drag(Vector2 p) override { Record("drag", p); }
    bool ObjectsTakeTaps() const override { return objectsTakeTaps; }
    /// "tap" when the release still carries a tap nobody took.
    void Up(Vector2 p, engine::Tap& tap) override { Record(tap.open() ? "tap" : "up", p); }
    bool objectsTakeTaps = true;

  private:
    void Record(const char* what, Vector2 p) {
        calls.push_back(what);
        lastPoint = p;
    }
};

/// A scene with a canvas, an event system, a camera looking straight down on a tappable box at
/// the world origin (seen at the canvas centre), and the world view's receiver.
class UiToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = world.NewScene();
        receiver.calls.clear();
        canvas = &Canvas::CreateRoot(*scene, "Canvas");
        events = &scene->CreateObject("EventSystem").AddComponent<EventSystem>();
        events->SetWorldReceiver(&receiver);

        SceneObject& eye = scene->CreateObject("Camera");
        eye.transform().SetLocalPosition({0, 10, 0});
        eye.transform().SetLocalRotation(
            Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
        eye.AddComponent<Camera>();

        SceneObject& box = scene->CreateObject("Box");
        box.AddComponent<BoxCollider>().size = {2, 2, 2};
        worldObject = &box.AddComponent<TapCounter>();
    }

    /// A UI element at a canvas-unit rect inside `parent` (its bottom-left is the origin).
    SceneObject& Element(const char* name, SceneObject& parent, Rect rect, bool image = true) {
        SceneObject& object = scene->CreateObject(name, &parent);
        auto& t = object.AddComponent<RectTransform>();
        t.anchorMin = t.anchorMax = {0, 0};
        t.pivot = {0, 0};
        t.anchoredPosition = {rect.x, rect.y};
        t.sizeDelta = {rect.width, rect.height};
        if (image) {
            object.AddComponent<Image>();
        }
        return object;
    }

    Button& ButtonAt(const char* name, SceneObject& parent, Rect rect, int& clicks) {
        auto& button = Element(name, parent, rect).AddComponent<Button>();
        button.onClick.Add([&clicks] { ++clicks; });
        return button;
    }

    void Tap(Vector2 canvasPixel) {
        events->PointerDown(canvasPixel);
        events->PointerUp(canvasPixel);
    }

    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        events->PointerDown(from);
        for (int i = 1; i <= steps; ++i) {
            events->PointerMove(from +
                                (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        events->PointerUp(to);
    }

    TestWorld world;
    std::unique_ptr<Scene> scene;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    RecordingReceiver receiver;
    TapCounter* worldObject = nullptr;
    // The canvas centre, in canvas pixels and in canvas units (the same point).
    const Vector2 centre{540, 960};
    const Rect overCentre{440, 860, 200, 200};
};

TEST_F(UiToolkitTest, TapReachesTheTopmostShownTargetOrFallsThroughToTheWorld) {
    struct Case {
        const char* what;
        std::function<void(Button& lower, Button& upper)> arrange;
        int lowerClicks, upperClicks, worldUps;
        std::vector<std::string> receiverCalls;
    };
    const std::vector<Case> cases = {
        {"the later sibling is drawn on top and takes the tap",
         [](Button&, Button&) {},
         0,
         1,
         0,
         {}},
        {"a hidden upper button lets the lower one take it",
         [](Button&, Button& upper) { upper.sceneObject().SetActive(false); },
         1,
         0,
         0,
         {}},
        {"an image that is no raycast target takes nothing",
         [](Button&, Button& upper) {
             upper.sceneObject().GetComponent<Image>()->raycastTarget = false;
         },
         1,
         0,
         0,
         {}},
        {"a non-interactable button takes the pointer and does not click",
         [](Button&, Button& upper) { upper.interactable = false; },
         0,
         0,
         0,
         {}},
        {"a group that blocks no raycasts passes the tap to the world",
         [](Button& lower, Button& upper) {
             lower.sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
             upper.sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         0,
         0,
         1,
         {"down", "tap"}},
        {"with both hidden, the world object hears it, then the world view",
         [](Button& lower, Button& upper) {
             lower.sceneObject().SetActive(false);
             upper.sceneObject().SetActive(false);
         },
         0,
         0,
         1,
         {"down", "tap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh scene for each case
        int lowerClicks = 0, upperClicks = 0;
        Button& lower = ButtonAt("Lower", canvas->sceneObject(), overCentre, lowerClicks);
        Button& upper = ButtonAt("Upper", canvas->sceneObject(), overCentre, upperClicks);
        c.arrange(lower, upper);
        Tap(centre);
        EXPECT_EQ(lowerClicks, c.lowerClicks);
        EXPECT_EQ(upperClicks, c.upperClicks);
        EXPECT_EQ(worldObject->downs, c.worldUps);
        EXPECT_EQ(worldObject->ups, c.worldUps);
        EXPECT_EQ(receiver.calls, c.receiverCalls);
    }
}

TEST_F(UiToolkitTest, ATapFindsTheUiThatCameWentOrMovedSinceTheLastTap) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&holder)> before, after;
        const char* hit;  ///< nullptr: nothing
    };
    const auto none = [](SceneObject&) {};
    const std::vector<Case> cases = {
        {"an element under a new root", none,
         [&](SceneObject&) {
             Element("Late", Canvas::CreateRoot(*scene, "Popup").sceneObject(), overCentre);
         },
         "Late"},
        {"an element under a tree that held no UI", none,
         [&](SceneObject& holder) { Element("Late", holder, overCentre); }, "Late"},
        {"an element moved to a tree that held no UI",
         [&](SceneObject&) { Element("Moved", canvas->sceneObject(), overCentre); },
         [&](SceneObject& holder) { scene->Find("Canvas/Moved")->SetParent(&holder); }, "Moved"},
        {"a new root's list, laid out before the tap looks", none,
         [&](SceneObject&) {
             SceneObject& list = Element("List", Canvas::CreateRoot(*scene, "Menu").sceneObject(),
                                         overCentre, false);
             list.AddComponent<VerticalLayoutGroup>();
             Element("Row", list, {0, 0, 50, 150});  // reaches the centre only once laid out
         },
         "Row"},
        {"a root gone and another come",
         [&](SceneObject&) {
             Element("Old", Canvas::CreateRoot(*scene, "Old").sceneObject(), overCentre);
         },
         [&](SceneObject&) {
             scene->Destroy(*scene->Find("Old"));
             Element("New", Canvas::CreateRoot(*scene, "New").sceneObject(), overCentre);
         },
         "New"},
        {"the element destroyed",
         [&](SceneObject&) { Element("Gone", canvas->sceneObject(), overCentre); },
         [&](SceneObject&) { scene->Destroy(*scene->Find("Canvas/Gone")); }, nullptr},
        {"the element switched off",
         [&](SceneObject&) { Element("Shown", canvas->sceneObject(), overCentre); },
         [&](SceneObject&) { scene->Find("Canvas/Shown")->SetActive(false); }, nullptr},
        {"the element switched on",
         [&](SceneObject&) {
             Element("Shown", canvas->sceneObject(), overCentre).SetActive(false);
         },
         [&](SceneObject&) { scene->Find("Canvas/Shown")->SetActive(true); }, "Shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject& holder = scene->CreateObject("Holder");
        c.before(holder);
        events->RaycastUi(centre);  // what a tap walks is kept from here on
        c.after(holder);
        const SceneObject* hit = events->RaycastUi(centre);
        EXPECT_EQ(hit ? hit->name() : "nothing", c.hit ? c.hit : "nothing");
    }
}

TEST_F(UiToolkitTest, AClickBubblesFromALabelToItsButtonAndNeedsTheReleaseOnIt) {
    int clicks = 0;
    Button& button = ButtonAt("Button", canvas->sceneObject(), overCentre, clicks);
    Element("Label", button.sceneObject(), {50, 50, 100, 100});  // an image of its own
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released off it: no click, and the world hears nothing either.
    events->PointerDown(centre);
    events->PointerUp({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(UiToolkitTest, TheWorldViewGetsScreenPointsAndADragIsNoTap) {
    Drag({540, 960}, {540, 760});
    EXPECT_EQ(receiver.calls.front(), "down");
    EXPECT_EQ(receiver.calls.back(), "up");
    EXPECT_NE(std::find(receiver.calls.begin(), receiver.calls.end(), "drag"),
              receiver.calls.end());
    // Canvas pixel (540, 760) is 200 pixels above the centre: screen y is up.
    EXPECT_FLOAT_EQ(receiver.lastPoint.x, 540);
    EXPECT_FLOAT_EQ(receiver.lastPoint.y, 1160);

    // A wobble within the tap threshold is still a tap.
    receiver.calls.clear();
    Drag({540, 960}, {545, 964});
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"down", "tap"}));
}

TEST_F(UiToolkitTest, TheWorldObjectMayTakeTheTapAndTheWorldViewGetsWhatIsLeft) {
    using Taking = TapCounter::Taking;
    struct Case {
        const char* what;
        Taking taking;
        bool objectsTakeTaps;
        std::function<void()> gesture;
        int took;
        const char* worldView;
    };
    const auto tap = [this] { Tap(centre); };
    const std::vector<Case> cases = {
        {"an object that leaves the tap leaves it to the world view", Taking::Nothing, true, tap, 0,
         "tap"},
        {"an object that takes the tap takes it from the world view", Taking::Taps, true, tap, 1,
         "up"},
        {"a tap held back from objects stays with the world view", Taking::Taps, false, tap, 0,
         "tap"},
        {"a held-back tap handed on to the object is its", Taking::HandedOnTaps, false, tap, 1,
         "up"},
        {"a drag carries no tap, not even a handed-on one", Taking::HandedOnTaps, true,
         [this] {
             Drag({540, 700}, centre);
         },
         0, "up"},
        {"a press whose tap a UI area swallowed ends with none", Taking::Taps, true,
         [this] {
             // A second finger presses a UI area that swallows taps while the first is down.
             events->PointerDown(centre);
             scene->CreateObject("Swallower").AddComponent<ClickConsumer>().OnPointerPress({});
             events->PointerUp(centre);
         },
         0, "up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        worldObject->taking = c.taking;
        receiver.objectsTakeTaps = c.objectsTakeTaps;
        c.gesture();
        EXPECT_EQ(worldObject->ups, 1);
        EXPECT_EQ(worldObject->took, c.took);
        EXPECT_EQ(receiver.calls.back(), c.worldView);
    }
}

TEST_F(UiToolkitTest, DraggingAScrollViewScrollsWithinBoundsAndClicksNothing) {
    // A 300-unit viewport over a list of ten 100-unit buttons, the first at the top.
    SceneObject& viewport = Element("Viewport", canvas->sceneObject(), {340, 810, 400, 300});
    viewport.AddComponent<RectMask>();
    auto& scroll = viewport.AddComponent<ScrollRect>();
    SceneObject& content = scene->CreateObject("Content", &viewport);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    auto& list = content.AddComponent<VerticalLayoutGroup>();
    list.fitHeight = true;
    scroll.content = &contentRect;
    std::vector<int> clicks(10, 0);
    for (int i = 0; i < 10; ++i) {
        ButtonAt(("Item" + std::to_string(i)).c_str(), content, {0, 0, 400, 100},
                 clicks[static_cast<size_t>(i)]);
    }
    // Viewport spans canvas pixels y 810..1110 (units 810..1110 from the bottom, the same here).
    const Vector2 firstItem{540, 1920 - 1060};
    Tap(firstItem);
    EXPECT_EQ(clicks[0], 1);

    // Item 4 lies below the viewport, masked: a tap there is not its to take.
    const Vector2 belowViewport{540, 1920 - 760};
    Tap(belowViewport);
    EXPECT_EQ(std::accumulate(clicks.begin(), clicks.end(), 0), 1);
    receiver.calls.clear();  // that tap went on to the world

    // The finger moves up 150 pixels: the list follows, and the button under it is not clicked.
    Drag(firstItem, {firstItem.x, firstItem.y - 150});
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 150);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_TRUE(receiver.calls.empty());

    // Far past the end, the last item stops at the viewport's bottom: 1000 - 300 = 700.
    Drag(firstItem, {firstItem.x, 0});
    Drag(firstItem, {firstItem.x, 0});
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 700);
    // And back past the start, the first item stops at the top.
    Drag({540, 900}, {540, 1900});
    Drag({540, 900}, {540, 1900});
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 0);
}

TEST_F(UiToolkitTest, VerticalLayoutStacksActiveChildrenWithPaddingAndSpacing) {
    SceneObject& panel = Element("Panel", canvas->sceneObject(), {100, 1100, 500, 1000}, false);
    panel.GetComponent<RectTransform>()->pivot = {0, 1};  // fitting keeps its top edge at 1100
    auto& group = panel.AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    group.fitHeight = true;
    SceneObject& a = Element("A", panel, {0, 0, 50, 100});
    SceneObject& hidden = Element("Hidden", panel, {0, 0, 50, 999});
    hidden.SetActive(false);
    SceneObject& b = Element("B", panel, {0, 0, 50, 60});
    group.Layout();
    // The panel's top stays at 1100: A below 30 of padding, B 5 further down, both stretched.
    const float top = 1100;
    EXPECT_EQ(a.GetComponent<RectTransform>()->WorldRect(), (Rect{110, top - 130, 470, 100}));
    EXPECT_EQ(b.GetComponent<RectTransform>()->WorldRect(), (Rect{110, top - 195, 470, 60}));
    EXPECT_FLOAT_EQ(panel.GetComponent<RectTransform>()->Size().y, 30 + 100 + 5 + 60 + 40);

    group.stretchWidth = false;
    a.GetComponent<RectTransform>()->SetWidth(50);
    group.Layout();
    EXPECT_FLOAT_EQ(a.GetComponent<RectTransform>()->WorldRect().x, 110 + (470 - 50) / 2.0f);
}

TEST_F(UiToolkitTest, GridLayoutFillsRowsFromTheTopLeft) {
    struct Case {
        const char* what;
        GridLayoutGroup::Constraint constraint;
        int count;
        int children;
        Rect fifth;          ///< where child 4 lands
        Vector2 fittedSize;  ///< the grid's size after fitting
    };
    using C = GridLayoutGroup::Constraint;
    // A 350-wide grid of 100 × 50 cells 10 apart, padding 5: three columns fit
    // (5+100+10+100+10+100).
    const Case cases[] = {
        {"flexible", C::Flexible, 1, 5, {5 + 110, 1000 - 5 - 60 - 50, 100, 50}, {350, 5 + 110 + 5}},
        {"two columns",
         C::FixedColumnCount,
         2,
         5,
         {5, 1000 - 5 - 120 - 50, 100, 50},
         {350, 5 + 170 + 5}},
        {"one row", C::FixedRowCount, 1, 5, {5 + 440, 1000 - 5 - 50, 100, 50}, {5 + 540 + 5, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& grid = Element("Grid", canvas->sceneObject(), {0, 500, 350, 500}, false);
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        layout.cellSize = {100, 50};
        layout.spacing = {10, 10};
        layout.padding = {5, 5, 5, 5};
        layout.constraint = c.constraint;
        layout.constraintCount = c.count;
        layout.fitToContent = true;
        std::vector<SceneObject*> items;
        for (int i = 0; i < c.children; ++i) {
            items.push_back(&Element("Cell", grid, {0, 0, 1, 1}));
        }
        LayoutGroup::LayoutTree(canvas->sceneObject());
        const Rect fifth = items[4]->GetComponent<RectTransform>()->WorldRect();
        // The grid grows down from its top (pivot bottom-left: its top moves, so measure from it).
        const Rect gridRect = grid.GetComponent<RectTransform>()->WorldRect();
        EXPECT_FLOAT_EQ(fifth.x, c.fifth.x);
        EXPECT_FLOAT_EQ(gridRect.yMax() - fifth.yMax(), 1000 - c.fifth.yMax());
        EXPECT_EQ((Vector2{gridRect.width, gridRect.height}), c.fittedSize);
        scene->Destroy(grid);
        scene->RunFrame(0);
    }
}

TEST(CanvasTest, WindowPixelsMapToTheLetterboxedCanvas) {
    struct Case {
        Vector2 window;
        float scale;
        Vector2 origin;  ///< the canvas's top-left corner in the window
    };
    const Case cases[] = {
        {{1080, 1920}, 1, {0, 0}},              // the reference itself
        {{540, 960}, 0.5f, {0, 0}},             // the default window: same shape, no bars
        {{1080, 1080}, 0.5625f, {236.25f, 0}},  // square: bars left and right
        {{2160, 1920}, 1, {540, 0}},            // wide
        {{1080, 2400}, 1, {0, 240}},            // tall phone: bars above and below
    };
    TestWorld world;
    auto scene = world.NewScene();
    Canvas& canvas = Canvas::CreateRoot(*scene, "Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y);
        canvas.windowSize = c.window;
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
        EXPECT_EQ(canvas.CanvasOrigin(), c.origin);
        // The canvas's corners and centre land where the letterbox puts them, and come back.
        for (Vector2 point : {Vector2{0, 0}, Vector2{1080, 1920}, Vector2{540, 960}}) {
            const Vector2 window = canvas.CanvasToWindow(point);
            EXPECT_FLOAT_EQ(window.x, c.origin.x + point.x * c.scale);
            EXPECT_FLOAT_EQ(window.y, c.origin.y + point.y * c.scale);
            const Vector2 back = canvas.WindowToCanvas(window);
            EXPECT_NEAR(back.x, point.x, 1e-3);
            EXPECT_NEAR(back.y, point.y, 1e-3);
        }
    }
    // A point in a bar lies outside the canvas; a minimised window keeps points finite.
    canvas.windowSize = {2160, 1920};
    EXPECT_LT(canvas.WindowToCanvas({100, 100}).x, 0);
    canvas.windowSize = {0, 0};
    EXPECT_EQ(canvas.WindowToCanvas({10, 10}), (Vector2{10, 10}));

    // The canvas's rect spans the reference; camera screens lie over it with y up.
    EXPECT_EQ(canvas.sceneObject().GetComponent<RectTransform>()->WorldRect(),
              (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(Canvas::CanvasToScreen({270, 480}, {540, 960}), (Vector2{135, 720}));
    EXPECT_EQ(Canvas::ScreenToCanvas({135, 720}, {540, 960}), (Vector2{270, 480}));
}

TEST_F(UiToolkitTest, AnimatorTriggersPlayTheirMotionsOverGameTime) {
    SceneObject& item = Element("Item", canvas->sceneObject(), overCentre);
    auto& animator = item.AddComponent<Animator>();
    scene->RunFrame(0);

    animator.SetTrigger("focus");
    EXPECT_EQ(animator.state(), "focus");
    scene->RunFrame(0.125f);  // halfway: the pulse is at its peak
    EXPECT_NEAR(item.transform().localScale().x, 1.15f, 1e-4);
    EXPECT_GT(item.GetComponent<RectTransform>()->ShownRect().width, 200);
    scene->RunFrame(0.2f);
    EXPECT_EQ(animator.state(), "");
    EXPECT_EQ(item.transform().localScale(), Vector3::One());

    // Faded out, the element no longer takes taps; faded in, it does again.
    int clicks = 0;
    item.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });
    animator.SetTrigger("disappear");
    scene->RunFrame(1);
    EXPECT_FLOAT_EQ(item.GetComponent<CanvasGroup>()->alpha, 0);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    animator.SetTrigger("appear");
    EXPECT_FLOAT_EQ(item.GetComponent<CanvasGroup>()->alpha, 0);
    scene->RunFrame(1);
    EXPECT_FLOAT_EQ(item.GetComponent<CanvasGroup>()->alpha, 1);
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    // The content's own trigger; a shake ends where it began.
    animator.Define("grow", Animator::Motion::Slide({0, 40}, 0.5f));
    animator.SetTrigger("grow");
    scene->RunFrame(1);
    EXPECT_EQ(item.GetComponent<RectTransform>()->anchoredPosition, (Vector2{440, 900}));
    animator.SetTrigger("start");
    scene->RunFrame(0.1f);
    EXPECT_NE(item.GetComponent<RectTransform>()->anchoredPosition.x, 440);
    scene->RunFrame(1);
    EXPECT_EQ(item.GetComponent<RectTransform>()->anchoredPosition, (Vector2{440, 900}));
}

TEST_F(UiToolkitTest, AnimatorEndsItsMotionWhenSwitchedOffAndIgnoresUnknownTriggers) {
    SceneObject& item = Element("Item", canvas->sceneObject(), overCentre);
    auto& animator = item.AddComponent<Animator>();
    scene->RunFrame(0);
    animator.SetTrigger("dispose");
    scene->RunFrame(0.1f);
    item.SetActive(false);  // a menu closed mid-motion reopens at its normal size
    EXPECT_EQ(item.transform().localScale(), Vector3::One());
    EXPECT_EQ(animator.state(), "");

    animator.SetTrigger("focus");  // on a hidden object: noted, nothing moves
    EXPECT_EQ(animator.lastTrigger(), "focus");
    EXPECT_EQ(animator.state(), "");

    LogCapture log;
    item.SetActive(true);
    animator.SetTrigger("wobble");
    EXPECT_NE(log.text().find("no trigger \"wobble\""), std::string::npos);
    EXPECT_EQ(animator.state(), "");
}

}  // namespace
