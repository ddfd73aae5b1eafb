/*
 * Checks the engine's camera projection, ray casts and kept world transforms against places worked
 * out by hand. The fixtures build a small scene on an in-memory store and a test clock; the tests
 * place objects in it, cast rays and compare hits, distances and positions. Many cases sit just
 * inside and just outside an edge, so a wrong scale, rotation or stale matrix changes the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Physics.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The order of the members matters: the services refer to the store and the clock, and the scene
// to the services, so each is built after what it uses and destroyed before it.
class SceneTest : public ::testing::Test {
  protected:
    std::unique_ptr<PreferenceStore> store = MakeMemoryStore();
    TestClock clock{DateTime::FromCivil(2024, 5, 1)};
    Services services{*store, clock};
    Scene scene{services};

    // The box is centred on the position, so a unit box at z = 5 has its front face at 4.5. The
    // size belongs to the collider and is scaled further by the object's transform.
    BoxCollider& AddBox(const char* name, Vector3 position, Vector3 size = Vector3::One()) {
        SceneObject& object = scene.CreateObject(name);
        object.transform().SetLocalPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
};

// The island camera: 10 up and 10 back, pitched 45° down, so it looks at the origin.
class CameraTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneObject& rig = scene.CreateObject("Camera");
        rig.transform().SetLocalPosition({0, 10, -10});
        rig.transform().SetLocalRotation(Quaternion::Euler(45, 0, 0));
        camera = &rig.AddComponent<Camera>();

        SceneObject& groundObject = scene.CreateObject("Ground");
        ground = &groundObject.AddComponent<PlaneCollider>();
        // Large enough for rays through the corners of the screen to land on it.
        ground->size = {200, 200};
        scene.RunFrame(1 / 60.f);
    }

    Camera* camera = nullptr;
    PlaneCollider* ground = nullptr;
};

TEST_F(CameraTest, LookedAtPointIsScreenCentre) {
    Vector3 screen = camera->WorldToScreenPoint({0, 0, 0});
    // The screen is 1080 × 1920, so its centre is 540,960. The depth is the distance from (0, 10,
    // -10) to the origin, √(100 + 100), about 14.14.
    ExpectNear(screen, {540, 960, std::sqrt(200.0f)});
}

TEST_F(CameraTest, ScreenPointRayHitsGroundWhereThatPointProjects) {
    // The centre, two opposite corners and two points between, so an error that grows away from
    // the centre shows up.
    const Vector2 points[] = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1700}, {900, 300}};
    for (Vector2 s : points) {
        SCOPED_TRACE(::testing::Message() << "screen " << s.x << "," << s.y);
        Ray ray = camera->ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
        // The ray starts on the near plane and not at the camera, so the hit distance below is
        // measured from there.
        EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->nearClipPlane, 1e-4f);

        auto hit = Physics::Raycast(scene, ray, 1000);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, ground);
        EXPECT_NEAR(hit->point.y, 0, kEps);
        EXPECT_NEAR(hit->distance, Vector3::Distance(hit->point, ray.origin), kEps);
        // The round trip from pixel to ground and back must end at the same pixel. The tolerance
        // is wider because it is in pixels.
        Vector3 back = camera->WorldToScreenPoint(hit->point);
        EXPECT_NEAR(back.x, s.x, 0.05f);
        EXPECT_NEAR(back.y, s.y, 0.05f);
    }
}

TEST_F(CameraTest, PointBehindHasNegativeDepth) {
    // From the camera this point is 10 up and 10 back, opposite to the view direction, which gives
    // a depth of about -14.14.
    EXPECT_LT(camera->WorldToViewportPoint({0, 20, -20}).z, 0);
    EXPECT_GT(camera->WorldToViewportPoint({0, 0, 0}).z, 0);
}

TEST_F(CameraTest, ViewAndProjectionAgreeWithViewport) {
    // The view matrix applies first, then the projection. The result runs from -1 to 1 across the
    // screen, so (n + 1) / 2 turns it into the viewport's 0 to 1.
    Matrix4 clip = camera->ProjectionMatrix() * camera->ViewMatrix();
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3, 1, 4}, Vector3{-6, 0, 12}}) {
        Vector3 ndc = clip.MultiplyPoint(world);
        Vector3 viewport = camera->WorldToViewportPoint(world);
        EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-4f);
        EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-4f);
    }
    // Depth maps the near plane to -1 and the far plane to +1.
    Vector3 nearPoint = camera->ViewportToWorldPoint({0.3f, 0.6f, camera->nearClipPlane});
    Vector3 farPoint = camera->ViewportToWorldPoint({0.3f, 0.6f, camera->farClipPlane});
    EXPECT_NEAR(clip.MultiplyPoint(nearPoint).z, -1, 1e-3f);
    EXPECT_NEAR(clip.MultiplyPoint(farPoint).z, 1, 1e-3f);
}

TEST_F(SceneTest, ViewportCornersFollowVerticalFieldOfViewAndAspect) {
    // Twice as wide as high, so the width of the view is twice the height set by the field of
    // view.
    scene.screenSize = {1600, 800};
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.fieldOfView = 90;  // tan(45°) = 1: at depth 2 the view is 4 high and 8 wide
    struct Case {
        Vector3 viewport;
        Vector3 world;
    };
    const Case cases[] = {
        {{0, 0, 2}, {-4, -2, 2}}, {{1, 0, 2}, {4, -2, 2}},      {{0, 1, 2}, {-4, 2, 2}},
        {{1, 1, 2}, {4, 2, 2}},   {{0.5f, 0.5f, 2}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
    }
    // Pixel 1600,800 is the viewport's corner 1,1, so it must give the same world point as that
    // case; the third number stays the depth.
    ExpectNear(camera.ScreenToWorldPoint({1600, 800, 2}), {4, 2, 2});
    ExpectNear(camera.WorldToScreenPoint({4, 2, 2}), {1600, 800, 2});
}

TEST_F(SceneTest, MainIsFirstActiveEnabledMarkedCamera) {
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& overlay = scene.CreateObject("Overlay").AddComponent<Camera>();
    // Cameras count as main unless told otherwise, so the other three need no setting.
    overlay.isMain = false;
    SceneObject& hidden = scene.CreateObject("Hidden");
    Camera& hiddenCamera = hidden.AddComponent<Camera>();
    Camera& disabled = scene.CreateObject("Disabled").AddComponent<Camera>();
    Camera& main = scene.CreateObject("Main").AddComponent<Camera>();

    hidden.SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &main);
    // The hidden camera was made before the main one, so it takes over as soon as it is active.
    // The disabled one is still passed over.
    hidden.SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &hiddenCamera);
}

TEST_F(SceneTest, RaycastFindsNearestWhateverTheCreationOrder) {
    BoxCollider& far = AddBox("Far", {0, 0, 10});
    // Made second but nearer, so taking the first hit found would give the wrong box.
    BoxCollider& near = AddBox("Near", {0, 0, 5});
    auto hit = Physics::Raycast(scene, {{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    ExpectNear(hit->point, {0, 0, 4.5f});

    // On a layer outside the mask the near box no longer blocks the ray, and the one behind it is
    // found.
    near.sceneObject().layer = scene.layers().Define("Water");
    hit = Physics::Raycast(scene, {{0, 0, 0}, {0, 0, 1}}, 100, scene.layers().GetMask({"default"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &far);
}

TEST_F(SceneTest, RaycastSkipsInactiveDisabledAndDestroyedColliders) {
    // The three boxes to be skipped all stand nearer than this one, so failing to skip any of them
    // would change the hit.
    BoxCollider& far = AddBox("Far", {0, 0, 20});
    BoxCollider& inactive = AddBox("Inactive", {0, 0, 5});
    BoxCollider& disabled = AddBox("Disabled", {0, 0, 10});
    BoxCollider& destroyed = AddBox("Destroyed", {0, 0, 15});
    inactive.sceneObject().SetActive(false);
    disabled.SetEnabled(false);
    // No frame runs after this, so the box must stop being hit as soon as it is destroyed.
    scene.Destroy(destroyed.sceneObject());

    auto hit = Physics::Raycast(scene, {{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &far);
}

TEST_F(SceneTest, MaxDistanceIsInclusive) {
    AddBox("Box", {0, 0, 5});  // front face at 4.5
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_FALSE(Physics::Raycast(scene, ray, 4.4f));
    // 4.5 has an exact float value, so this tests the limit itself and not rounding.
    EXPECT_TRUE(Physics::Raycast(scene, ray, 4.5f));
}

TEST_F(SceneTest, TiesKeepEarliestCreated) {
    BoxCollider& first = AddBox("First", {0, 0, 5});
    AddBox("Second", {0, 0, 5});
    auto hit = Physics::Raycast(scene, {{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    // Both boxes are hit at 4.5; on equal distance the one created first has to stay the answer.
    EXPECT_EQ(hit->collider, &first);
}

TEST_F(SceneTest, RayStartingInsideBoxHitsAtItsOrigin) {
    // The box spans y from -0.1 to 0.1 and the ray starts at 0.05, inside it. The hit is at
    // distance 0 and not at the bottom face, 0.15 away.
    BoxCollider& shore = AddBox("Shore", {0, 0, 0}, {10, 0.2f, 10});
    auto hit = Physics::Raycast(scene, {{1, 0.05f, 1}, {0, -1, 0}}, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &shore);
    EXPECT_EQ(hit->distance, 0);
    ExpectNear(hit->point, {1, 0.05f, 1});
}

TEST_F(SceneTest, RotatedScaledBoxUnderMovedParent) {
    SceneObject& parent = scene.CreateObject("Parent");
    parent.transform().SetLocalPosition({0, 0, 10});
    SceneObject& child = scene.CreateObject("Crate", &parent);
    child.transform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
    child.transform().SetLocalScale({2, 0.5f, 2});
    child.AddComponent<BoxCollider>();

    // Seen edge-on the 2 × 2 footprint turned 45° shows its corner, √2 before the centre.
    auto side = Physics::Raycast(scene, {{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 10 - std::sqrt(2.0f), kEps);
    // From above the box is 0.5 tall, so its top is at 0.25; the distance is in world units.
    auto top = Physics::Raycast(scene, {{0.9f, 5, 10}, {0, -1, 0}}, 100);
    ASSERT_TRUE(top);
    // From y = 5 down to the top at 0.25 is 4.75. Measured in the box's own space, where the
    // height is halved, it would wrongly be 9.5.
    EXPECT_NEAR(top->distance, 4.75f, kEps);
    // Inside an unturned footprint but past the turned one's edge: nothing.
    EXPECT_FALSE(Physics::Raycast(scene, {{0.9f, 5, 10.9f}, {0, -1, 0}}, 100));
}

// Long thin boxes, whose ends lie as far from their centres as anything around them can: a ray
// that passes near an end must reach the exact test, however the box is turned or scaled.
TEST_F(SceneTest, RaysNearTheEndsOfStretchedTurnedOrOffCentreBoxesHitThem) {
    SceneObject& scaled = scene.CreateObject("Scaled");
    scaled.transform().SetLocalScale({2, 2, 2});
    SceneObject& turned = scene.CreateObject("Turned", &scaled);
    turned.transform().SetLocalPosition({0, 0, 5});  // the world's z = 10
    turned.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    turned.transform().SetLocalScale({4, 0.1f, 0.1f});
    // Size 2 times scale 4 times the parent's 2 makes 16, so the box reaches from z = 2 to z = 18.
    // Its thickness is 1 × 0.1 × 2 = 0.2.
    turned.AddComponent<BoxCollider>().size = {2, 1, 1};  // 16 long along the world's z
    SceneObject& offCentre = scene.CreateObject("OffCentre", &scaled);
    offCentre.transform().SetLocalPosition({0, 0, -15});  // the world's z = -30
    offCentre.transform().SetLocalScale({4, 0.1f, 0.1f});
    BoxCollider& box = offCentre.AddComponent<BoxCollider>();
    // The centre is scaled as well: 1 × 4 × 2 puts it at x = 8, with 8 on either side.
    box.center = {1, 0, 0};
    box.size = {2, 1, 1};  // from x = 0 to x = 16
    struct Case {
        float x, z;
        bool hits;
    };
    // Pairs on both sides of an edge: z = 17.9 hits and 18.1 misses the end at 18, and x = 0.15
    // misses a box that is 0.1 wide to each side.
    const Case cases[] = {
        {0, 17.9f, true},   {0, 2.1f, true},   {0, 18.1f, false},   {0.15f, 10, false},
        {15.9f, -30, true}, {0.1f, -30, true}, {-0.1f, -30, false}, {16.1f, -30, false},
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(scene, {{c.x, 5, c.z}, {0, -1, 0}}, 100);
        ASSERT_EQ(hit.has_value(), c.hits) << c.x << "," << c.z;
        if (hit) {
            EXPECT_NEAR(hit->distance, 4.9f, kEps);  // their tops are 0.1 up
        }
    }
}

TEST_F(SceneTest, PlaneIsFiniteAndHitFromEitherSide) {
    SceneObject& ocean = scene.CreateObject("Ocean");
    ocean.transform().SetLocalPosition({0, -1, 0});
    // Half of this size lies on each side of the centre: x from -2 to 2 and z from -1 to 1.
    ocean.AddComponent<PlaneCollider>().size = {4, 2};
    struct Case {
        Ray ray;
        bool hits;
        float distance;
    };
    // The plane is at y = -1, so 5 above the origin is 6 away and -3 is 2 below it. Edges count as
    // hits; a ray within the plane does not.
    const Case cases[] = {
        {{{0, 5, 0}, {0, -1, 0}}, true, 6},      // from above
        {{{1, -3, 0.5f}, {0, 1, 0}}, true, 2},   // from below
        {{{2, 5, 1}, {0, -1, 0}}, true, 6},      // on the corner
        {{{0, 5, 1.5f}, {0, -1, 0}}, false, 0},  // past the short side
        {{{0, 5, 0}, {0, 1, 0}}, false, 0},      // pointing away
        {{{-5, -1, 0}, {1, 0, 0}}, false, 0},    // lying in the plane
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast(scene, c.ray, 100);
        // Fatal, so the distance of a missing hit is never read.
        ASSERT_EQ(hit.has_value(), c.hits) << c.ray.origin.x << "," << c.ray.origin.y;
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, kEps);
        }
    }
}

TEST_F(SceneTest, FlattenedColliderIsNeverHit) {
    // A zero scale has no inverse; it must not fall back to an unscaled box.
    AddBox("Gone", {0, 0, 5}).sceneObject().transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(Physics::Raycast(scene, {{0, 0, 0}, {0, 0, 1}}, 100));
}

// World matrices are kept between reads; every way a world place can change must show at once.
TEST_F(SceneTest, KeptWorldPlacesFollowEveryChangeAboveThem) {
    SceneObject& island = scene.CreateObject("Island");
    SceneObject& bed = scene.CreateObject("Bed", &island);
    SceneObject& plant = scene.CreateObject("Plant", &bed);
    plant.transform().SetLocalPosition({1, 0, 0});
    BoxCollider& box = plant.AddComponent<BoxCollider>();
    // This read and the ray cast after it work out the world places first, so that there is
    // something kept which could be stale.
    ExpectNear(plant.transform().position(), {1, 0, 0});
    ASSERT_TRUE(Physics::Raycast(scene, {{1, 5, 0}, {0, -1, 0}}, 100));

    island.transform().SetLocalPosition({0, 0, 10});  // the grandparent moves
    ExpectNear(plant.transform().position(), {1, 0, 10});
    // The old place must miss as well: a collider whose matrix was not renewed would still be hit
    // here.
    EXPECT_FALSE(Physics::Raycast(scene, {{1, 5, 0}, {0, -1, 0}}, 100));
    auto moved = Physics::Raycast(scene, {{1, 5, 10}, {0, -1, 0}}, 100);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->collider, &box);

    bed.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // one component, then another
    // A turn of 90° about y takes the plant's (1, 0, 0) to (0, 0, -1), and the island's 10 makes
    // that z = 9.
    ExpectNear(plant.transform().position(), {0, 0, 9});
    bed.transform().SetLocalScale({3, 1, 1});
    // The bed's scale applies before its turn, so the offset grows from 1 to 3 and z becomes 10 -
    // 3 = 7. The inverse below must follow the same change.
    ExpectNear(plant.transform().position(), {0, 0, 7});
    ExpectNear(plant.transform().InverseTransformPoint({0, 0, 7}), {0, 0, 0});
    plant.transform().SetLocalPosition({2, 0, 0});
    // Local x is now 2, scaled to 6, so z is 10 - 6 = 4.
    ExpectNear(plant.transform().position(), {0, 0, 4});
    EXPECT_TRUE(Physics::Raycast(scene, {{0, 5, 4}, {0, -1, 0}}, 100));
}

// While the window draws, each place is checked once; once it has drawn, changes show again.
TEST_F(SceneTest, PlacesReadWhileStillFollowChangesMadeAfterwards) {
    SceneObject& island = scene.CreateObject("Island");
    SceneObject& plant = scene.CreateObject("Plant", &island);
    plant.transform().SetLocalPosition({1, 0, 0});
    for (float x : {0.0f, 5.0f, -3.0f}) {
        island.transform().SetLocalPosition({x, 0, 0});
        // Made after the island has moved, and gone at the end of each round, so the next move
        // happens with none alive. Within the round the second read has to agree with the first.
        const Transform::Still still;
        ExpectNear(plant.transform().position(), {x + 1, 0, 0});
        ExpectNear(plant.transform().position(), {x + 1, 0, 0});
    }
    // No Still exists after the loop, so this move must show at once.
    island.transform().SetLocalPosition({0, 0, 2});
    ExpectNear(plant.transform().position(), {1, 0, 2});
}

TEST_F(SceneTest, AReparentedObjectIsPlacedUnderItsNewParent) {
    SceneObject& left = scene.CreateObject("Left");
    left.transform().SetLocalPosition({-10, 0, 0});
    SceneObject& right = scene.CreateObject("Right");
    right.transform().SetLocalPosition({10, 0, 0});
    SceneObject& crate = scene.CreateObject("Crate", &left);
    crate.AddComponent<BoxCollider>();
    auto hitsAt = [&](float x) { return Physics::Raycast(scene, {{x, 5, 0}, {0, -1, 0}}, 100); };
    ASSERT_TRUE(hitsAt(-10));

    // The crate is at its parent's origin, so it jumps from x = -10 to x = 10.
    crate.SetParent(&right, false);  // keeps its local place, so it moves with the new parent
    EXPECT_FALSE(hitsAt(-10));
    EXPECT_TRUE(hitsAt(10));
    left.transform().SetLocalPosition({-20, 0, 0});  // the old parent no longer moves it
    right.transform().SetLocalPosition({20, 0, 0});
    EXPECT_TRUE(hitsAt(20));
    ExpectNear(crate.transform().position(), {20, 0, 0});

    // By default the world place is kept, so the crate's local place becomes 20. Moving the former
    // parent back to the origin then leaves it there.
    crate.SetParent(nullptr);  // to a root, staying where it is
    right.transform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(hitsAt(20));
    ExpectNear(crate.transform().position(), {20, 0, 0});
}

}  // namespace
