/*
 * Checks layout, UI state and random draws on objects built in memory. The fixture makes a scene
 * with a 1080 by 1920 canvas at its root, and the layout tests hang rects below it, set their
 * fields directly and compare the computed world rectangles. The button and canvas group tests
 * change flags along the hierarchy and watch what reaches the objects below. The random tests need
 * no scene: they fix the exact sequence for a seed and the bounds of the ranges.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"

using namespace engine;

namespace {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<RectTransform>();
        canvas->pivot = {0, 0};  // the canvas spans (0,0)..(1080,1920)
        canvas->sizeDelta = {1080, 1920};
    }

    RectTransform& AddRect(const char* name, SceneObject& parent) {
        return scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    }

    // The order of these members matters: services refers to the store and the clock, and the
    // scene is built on services, so each is constructed after what it uses and destroyed before
    // it.
    std::unique_ptr<PreferenceStore> store = MakeMemoryStore();
    TestClock clock{DateTime::FromCivil(2024, 5, 1)};
    Services services{*store, clock};
    Scene scene{services};
    SceneObject* canvasObject = nullptr;
    RectTransform* canvas = nullptr;
};

TEST_F(UiTest, RectLayoutFollowsAnchorsPivotAndOffsets) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // Size is the parent's size times the anchor span, plus sizeDelta. The lower left corner is
    // the anchor point plus anchoredPosition, minus pivot times size. For the top-right case x is
    // 1080 - 10 - 200 = 870 and y is 1920 - 20 - 80 = 1820, with y growing upwards.
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935, 100, 50}},
        {"top-right corner, pivot in its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {200, 80},
         {870, 1820, 200, 80}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -100},
         {20, 50, 1040, 1820}},
        {"bottom half, moved up",
         {0, 0},
         {1, 0.5f},
         {0.5f, 0},
         {0, 30},
         {0, -60},
         {0, 30, 1080, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& rect = AddRect(c.what, *canvasObject);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rect.WorldRect(), c.expected);
        EXPECT_EQ(rect.Size(), (Vector2{c.expected.width, c.expected.height}));
    }
}

TEST_F(UiTest, NestedStretchUsesParentSizeThroughPlainObjects) {
    RectTransform& panel = AddRect("Panel", *canvasObject);
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0.5f};
    panel.sizeDelta = {-80, 0};  // 1000 × 960, centred: x 40..1040, y 0..960
    // A plain object between two rects does not break the layout chain.
    SceneObject& group = scene.CreateObject("Group", &panel.sceneObject());
    RectTransform& bar = AddRect("Bar", group);
    bar.anchorMin = {0, 1};
    bar.anchorMax = {0.5f, 1};
    bar.pivot = {0, 1};
    bar.sizeDelta = {0, 40};

    // The plain group is skipped when looking for the parent, so half of the panel's 1000 gives a
    // width of 500, and the top edge is 960, which puts y at 960 - 40 = 920.
    EXPECT_EQ(bar.ParentRect(), &panel);
    EXPECT_EQ(bar.Size(), (Vector2{500, 40}));
    EXPECT_EQ(bar.WorldRect(), (Rect{40, 920, 500, 40}));

    // The setters take a final size and solve for sizeDelta. The anchors already span 500, so a
    // width of 300 stores -200, while the vertical anchors coincide and the height is stored as
    // 10.
    bar.SetWidth(300);
    bar.SetHeight(10);
    EXPECT_EQ(bar.Size(), (Vector2{300, 10}));
    EXPECT_EQ(bar.sizeDelta, (Vector2{-200, 10}));
}

TEST_F(UiTest, RectFollowsItsParentThroughMovesAndReparenting) {
    RectTransform& left = AddRect("Left", *canvasObject);
    left.pivot = {0, 0};
    left.sizeDelta = {200, 100};  // 540..740 × 960..1060
    RectTransform& right = AddRect("Right", *canvasObject);
    right.pivot = {0, 0};
    right.anchoredPosition = {300, 0};
    right.sizeDelta = {400, 200};  // 840..1240 × 960..1160
    SceneObject& group = scene.CreateObject("Group", &left.sceneObject());
    RectTransform& badge = AddRect("Badge", group);
    badge.anchorMin = {0, 0};
    badge.anchorMax = {1, 1};
    badge.sizeDelta = {-20, -20};
    // The badge fills its parent less 10 on each side. The steps below move the parent, change an
    // ancestor and insert a rect, and the badge must follow without being touched itself.
    EXPECT_EQ(badge.WorldRect(), (Rect{550, 970, 180, 80}));

    left.anchoredPosition = {-100, 0};
    EXPECT_EQ(badge.WorldRect(), (Rect{450, 970, 180, 80})) << "the parent moved";

    group.SetParent(&right.sceneObject());
    EXPECT_EQ(badge.ParentRect(), &right);
    EXPECT_EQ(badge.WorldRect(), (Rect{850, 970, 380, 180})) << "an ancestor changed parent";

    RectTransform& inner = group.AddComponent<RectTransform>();
    inner.pivot = {0, 0};
    inner.sizeDelta = {100, 50};  // 1040..1140 × 1060..1110 inside Right
    EXPECT_EQ(badge.ParentRect(), &inner);
    EXPECT_EQ(badge.WorldRect(), (Rect{1050, 1070, 80, 30})) << "a rect came in between";

    badge.sceneObject().SetParent(nullptr);
    EXPECT_EQ(badge.ParentRect(), nullptr);
    // Without a parent the size is sizeDelta alone, here negative, and the centred pivot puts the
    // corner at 0 - 0.5 × -20 = 10.
    EXPECT_EQ(badge.WorldRect(), (Rect{10, 10, -20, -20})) << "now a root";
}

TEST_F(UiTest, RootRectIsItsSizeDeltaAroundAnchoredPosition) {
    RectTransform& popup = scene.CreateObject("Popup").AddComponent<RectTransform>();
    popup.anchorMin = {0, 0};
    popup.anchorMax = {1, 1};  // nothing to stretch over
    popup.anchoredPosition = {300, 400};
    popup.sizeDelta = {200, 100};
    EXPECT_EQ(popup.Size(), (Vector2{200, 100}));
    // The anchors have no effect at the root, and half the size is taken off the position: 300 -
    // 100 = 200 and 400 - 50 = 350.
    EXPECT_EQ(popup.WorldRect(), (Rect{200, 350, 200, 100}));
}

TEST_F(UiTest, FillAmountIsClamped) {
    Image& image = canvasObject->AddComponent<Image>();
    // NaN is expected to become 0. Ordinary comparisons with NaN are false, so a clamp that merely
    // tests both limits would let it through.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.7f, 1},
                                             {0, 0},         {1, 1},     {std::nanf(""), 0}};
    for (auto [input, expected] : cases) {
        image.SetFillAmount(input);
        EXPECT_EQ(image.fillAmount(), expected) << input;
    }
}

TEST_F(UiTest, ButtonClicksOnlyWhenUsable) {
    SceneObject& panel = scene.CreateObject("Panel", canvasObject);
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    SceneObject& buttonObject = scene.CreateObject("Buy", &panel);
    Button& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    button.Click();
    EXPECT_EQ(clicks, 1);

    // One lock is tried at a time: the button's own flag, its enabled state, an inactive parent
    // and a locked group. The previous lock is lifted first, so each click is refused for a single
    // reason and the count stays at 1.
    button.interactable = false;
    button.Click();
    button.interactable = true;
    button.SetEnabled(false);
    button.Click();
    button.SetEnabled(true);
    panel.SetActive(false);
    button.Click();
    panel.SetActive(true);
    group.interactable = false;
    button.Click();
    EXPECT_EQ(clicks, 1);

    group.SetEnabled(false);  // a disabled group no longer locks its subtree
    button.Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, CanvasGroupsCombineDownTheHierarchy) {
    SceneObject& screen = scene.CreateObject("Screen", canvasObject);
    SceneObject& panel = scene.CreateObject("Panel", &screen);
    SceneObject& icon = scene.CreateObject("Icon", &panel);
    CanvasGroup& outer = screen.AddComponent<CanvasGroup>();
    CanvasGroup& inner = panel.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.4f;

    // Alpha multiplies down the hierarchy, 0.5 × 0.4 = 0.2, although the icon has no group of its
    // own.
    EXPECT_FLOAT_EQ(EffectiveAlpha(icon), 0.2f);
    EXPECT_FLOAT_EQ(EffectiveAlpha(*canvasObject), 1);
    EXPECT_TRUE(IsInteractableInHierarchy(icon));

    // A locked group covers its own object and everything below it, even though the inner group is
    // still interactable. The canvas above is not affected.
    outer.interactable = false;
    EXPECT_FALSE(IsInteractableInHierarchy(icon));
    EXPECT_FALSE(IsInteractableInHierarchy(screen));
    EXPECT_TRUE(IsInteractableInHierarchy(*canvasObject));
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), other(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t value = a.NextUInt();
        EXPECT_EQ(value, b.NextUInt());
        // Two seeds may agree on a single draw by chance, so one difference among the hundred is
        // enough.
        differs |= value != other.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, SequenceIsFixedAcrossBuilds) {
    // Saved games and replays rely on these exact draws; they come from an independent
    // xoshiro128** with splitmix64 seeding.
    Random random(42);
    const uint32_t expected[] = {1776835114u, 4165204688u, 17111135u, 2317295270u};
    for (uint32_t value : expected) {
        EXPECT_EQ(random.NextUInt(), value);
    }
}

TEST(RandomTest, IntRangeStaysInBoundsAndCoversIt) {
    struct Case {
        int min, max;
    };
    // The upper bound is excluded, and an empty or reversed range answers min, so {9, 2} gives 9.
    // The last case is wider than an int can express, which would overflow a plain max - min.
    const Case cases[] = {{0, 10}, {-5, 5}, {3, 4}, {7, 7}, {9, 2}, {INT_MIN, INT_MAX}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int value = random.Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(value, c.min);
            } else {
                ASSERT_GE(value, c.min);
                ASSERT_LT(value, c.max);
            }
            seen.insert(value);
        }
        // The subtraction is done in 64 bits because of the INT_MIN..INT_MAX case. Ranges of ten
        // values or fewer must turn up completely in the 2000 draws: {-5, 5} has to give ten
        // different numbers.
        if (c.max > c.min && static_cast<int64_t>(c.max) - c.min <= 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
        }
    }
}

TEST(RandomTest, FloatDrawsStayInBounds) {
    struct Case {
        float min, max;
    };
    // Unlike the int version, reversed bounds span the interval between them, and the upper bound
    // may be returned. Near 1e6 neighbouring floats are 0.0625 apart, so rounding can land exactly
    // on a bound.
    const Case cases[] = {{0, 1}, {-2.5f, 3}, {5, 5}, {4, -4}, {1e6f, 1e6f + 1}};
    Random random(11);
    for (const Case& c : cases) {
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            float value = random.Range(c.min, c.max);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
        }
    }
    // Both start at the opposite end of the interval, so the first draw replaces them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 1);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.01f);  // draws spread over the whole interval
    EXPECT_GT(highest, 0.99f);
}

}  // namespace
