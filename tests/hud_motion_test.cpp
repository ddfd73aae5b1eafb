// The UI motion helpers of lists and buttons: the snapping scroll list, the focus that enlarges
// its centred item, and the shake of a tapped element.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameFixture.h"
#include "hud/ScrollFocus.h"
#include "hud/ScrollSnapper.h"
#include "hud/ShakeOnClick.h"
#include "platform/Canvas.h"
#include "platform/GridLayoutGroup.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ScrollRect.h"
#include "platform/Ui.h"

namespace {

// The list tests count time in these steps: Frames(120) is two seconds and Frames(60) is one.
constexpr float kFrame = 1 / 60.0f;

// Returns the added component itself and not a copy, so that callers can go on setting it up or
// keep its address, as SetUp does for the content and the viewport.
engine::RectTransform& Rect(engine::SceneObject& object, engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    return rect;
}

/// A list 400 units high of five items 100 high, 20 apart: the scroll view, its viewport at
/// child 0 and the content grid at child 0 / child 0, as the production menu has it.
class ScrollListTest : public ::testing::Test {
  protected:
    TestWorld world;
    std::unique_ptr<engine::Scene> scene = world.NewScene();
    // These pointers are borrowed: what they point to belongs to the scene, and they are valid
    // only once SetUp has filled them.
    ScrollSnapper* snapper = nullptr;
    ScrollFocus* focus = nullptr;
    engine::ScrollRect* view = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<engine::SceneObject*> items;

    void SetUp() override {
        {
            // The inner block ends this scope before the first frame runs, by which time the list
            // is complete and the view knows its content and viewport.
            engine::Scene::ConstructionScope building(*scene);
            engine::SceneObject& root = engine::Canvas::CreateRoot(*scene, "UI").sceneObject();
            engine::SceneObject& list = scene->CreateObject("List", &root);
            Rect(list, {300, 400});
            engine::SceneObject& viewport = scene->CreateObject("Viewport", &list);
            auto& viewportRect = Rect(viewport, {0, 0});
            // Anchors at opposite corners with a size of zero make the viewport fill the list, 300
            // by 400.
            viewportRect.anchorMin = {0, 0};
            viewportRect.anchorMax = {1, 1};
            viewport.AddComponent<engine::RectMask>();
            engine::SceneObject& grid = scene->CreateObject("Content", &viewport);
            // The height starts at zero and is left to the grid, which fits it to the items: five
            // of 100 and four gaps of 20 make 580, and the padding of 150 at each end brings it to
            // 880.
            content = &Rect(grid, {300, 0});
            auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
            layout.cellSize = {200, 100};
            layout.spacing = {0, 20};
            layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            layout.constraintCount = 1;
            layout.fitToContent = true;
            for (int i = 0; i < 5; ++i) {
                engine::SceneObject& item = scene->CreateObject("Item", &grid);
                Rect(item, {200, 100});
                // Kept in the order of creation, so an index here is also the index of the item's
                // snap point.
                items.push_back(&item);
            }
            view = &list.AddComponent<engine::ScrollRect>();
            view->content = content;
            view->viewport = &viewportRect;
            snapper = &list.AddComponent<ScrollSnapper>();
            focus = &list.AddComponent<ScrollFocus>();
        }
        // Two seconds for the layout to settle and the opening snap to reach the first item, so
        // each test starts from a list at rest.
        Frames(120);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(kFrame);
        }
    }
    float Scale(int item) const {
        return items[static_cast<size_t>(item)]->transform().localScale().x;
    }
};

TEST_F(ScrollListTest, TheListIsPaddedSoEveryItemCanBeCentredAndComesToRestOnTheFirst) {
    // Neighbouring points lie one item and one gap apart, 100 + 20, and are centred on zero. The
    // padding is half of what the viewport has beyond one item, (400 - 100) / 2 = 150, which lets
    // the first and last items reach the middle.
    EXPECT_EQ(snapper->SnapPoints, (std::vector<float>{-240, -120, 0, 120, 240}));
    const auto* grid = content->sceneObject().GetComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(grid->padding.top, 150);
    EXPECT_EQ(grid->padding.bottom, 150);
    EXPECT_NEAR(content->anchoredPosition.y, -240, 1);
    EXPECT_FALSE(snapper->Snapping());
    EXPECT_EQ(snapper->WhichItemSelected(), 0);
    // The snap stops within a unit of its point, so the item is all but whole.
    EXPECT_NEAR(Scale(0), 1, 0.01f);
}

TEST_F(ScrollListTest, TheSelectedItemIsTheNearestSnapPointAndATieGoesUp) {
    // Replaced by hand for round numbers. No frame runs in this test, so nothing moves the content
    // away from the positions set below.
    snapper->SnapPoints = {-100, 0, 100};
    struct Case {
        float y;
        int selected;
    };
    // At -50 the points -100 and 0 are equally near, and the higher index wins. Positions beyond
    // the ends, -150 and 170, select the first and the last item.
    for (Case c : {Case{-150, 0}, Case{-60, 0}, Case{-50, 1}, Case{30, 1}, Case{170, 2}}) {
        content->anchoredPosition.y = c.y;
        EXPECT_EQ(snapper->WhichItemSelected(), c.selected) << c.y;
    }
    // The content still stands at 170, nearest item 2, so the 0 expected next comes from the
    // snapper being disabled and not from the position.
    snapper->SetEnabled(false);
    EXPECT_EQ(snapper->WhichItemSelected(), 0) << "a disabled snapper selects nothing";
    EXPECT_EQ(snapper->ScrollContent(), nullptr);
}

TEST_F(ScrollListTest, ADragStopsTheSnapAndItsEndSnapsToTheNearestItem) {
    int scrolls = 0;
    focus->OnScroll.Add([&] { ++scrolls; });
    // The last item is 480 units from where the list rests, so two frames later the snap is still
    // under way, which the drag needs in order to interrupt it.
    snapper->SetFocus(4);
    Frames(2);
    ASSERT_TRUE(snapper->Snapping());
    view->OnBeginDrag({});
    EXPECT_FALSE(snapper->Snapping());

    // The distance to item 3 at 120 is 20, and to item 2 at 0 it is 100. The snap must start from
    // here and forget the earlier target, item 4.
    content->anchoredPosition.y = 100;  // where the finger left it, nearest item 3
    view->OnEndDrag({});
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 120, 1);
    EXPECT_EQ(snapper->WhichItemSelected(), 3);
    EXPECT_GT(scrolls, 0) << "each snap step rescales the items";
    EXPECT_NEAR(Scale(3), 1, 0.01f);
}

// The scale is 1 - distance / Threshold, but not below 0.5. Item 2 is centred at 0, so at 25 it
// has 1 - 25/100 = 0.75, and from a distance of 50 on it stays at half size. Item 1 is centred at
// -120, so it is at half size in both of its rows.
TEST_F(ScrollListTest, ItemsShrinkWithTheirDistanceFromTheCentreToHalfSize) {
    EXPECT_FLOAT_EQ(focus->Threshold, 100);
    struct Case {
        float y;  // the content's position
        int item;
        float scale;
    };
    for (Case c : {Case{0, 2, 1}, Case{0, 1, 0.5f}, Case{25, 2, 0.75f}, Case{100, 2, 0.5f},
                   Case{70, 1, 0.5f}}) {
        content->anchoredPosition.y = c.y;
        // Called directly instead of running a frame, so the snapper gets no chance to pull the
        // content away from the position under test.
        focus->OnDrag();
        EXPECT_FLOAT_EQ(Scale(c.item), c.scale) << c.y << " item " << c.item;
    }
}

TEST(ShakeOnClickTest, ATapShakesSixTimesAndASecondTapDuringItChangesNothing) {
    TestWorld world;
    auto scene = world.NewScene();
    engine::SceneObject& root = engine::Canvas::CreateRoot(*scene, "UI").sceneObject();
    engine::SceneObject& button = scene->CreateObject("Button", &root);
    auto& rect = Rect(button, {100, 100});
    // Starts away from zero, so that coming back to the old place can be told from being reset to
    // the origin.
    rect.anchoredPosition = {10, 0};
    auto& shake = button.AddComponent<ShakeOnClick>();
    scene->RunFrame(kFrame);

    const float interval = shake.Interval;
    std::vector<float> jumps;
    shake.OnPointerClick({});
    // The first jump happens within the tap itself, before any frame runs, so it is recorded here.
    jumps.push_back(rect.anchoredPosition.x);
    for (int frame = 0; shake.Shaking() && frame < 20; ++frame) {
        // By now three jumps are recorded. A tap that restarted or lengthened the shake would
        // leave more than six in the list.
        if (frame == 2) {
            shake.OnPointerClick({});  // neither restarts nor lengthens it
        }
        // Each step lasts exactly one interval, so a frame makes one jump. The frame that ends the
        // shake puts the button back and is not recorded, which leaves only the displaced
        // positions, 5 to either side of 10.
        scene->RunFrame(interval);
        if (shake.Shaking()) {
            jumps.push_back(rect.anchoredPosition.x);
        }
    }
    EXPECT_EQ(jumps, (std::vector<float>{5, 15, 5, 15, 5, 15}));
    EXPECT_EQ(rect.anchoredPosition.x, 10) << "it comes back where it stood";
}

}  // namespace
