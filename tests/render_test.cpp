/*
 * Draws scenes into memory and checks the result in two ways: by sampling pixels of the finished
 * picture, or by reading the painter's log of drawing steps. The fixture supplies a fresh scene,
 * and tests that need full control of what is drawn ask its world for another. World points and
 * canvas units go through the same viewport mapping to find the output pixel to look at. The
 * change tests share one pattern: a renderer kept across frames must log what a newly made one
 * logs, after each change in a cumulative list. The closing tests cover error messages for bad
 * assets and the writing of a PNG file.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "PlaySession.h"
#include "content/MainScene.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GroundRenderer.h"
#include "platform/Material.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel3D.h"
#include "platform/Ui.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "shell/RotateEternally.h"

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

namespace {

// The renderers read their fonts and icons below this folder. The test of broken assets copies
// only the fonts out of it and points its renderer at the copy.
const std::filesystem::path kAssets = VERDANIA_ASSETS_DIR;

/// Moves an object by `by` from where it stands.
void Shift(engine::SceneObject& object, Vector3 by) {
    // The shift is added to the local position, so for an object with a parent it counts in the
    // parent's frame, not in the world's.
    object.transform().SetLocalPosition(object.transform().localPosition() + by);
}

// Reads one pixel straight from memory, so the surface must hold four bytes per pixel. Fractions
// are cut off, not rounded: x 12.9 reads column 12.
Color32 PixelAt(const SDL_Surface& surface, Vector2 at) {
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < surface.w && y < surface.h) << x << "," << y;
    // The pitch is the length of a row in bytes and may be larger than four times the width, so
    // rows have to be stepped by it.
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
    const uint8_t* p = row + 4 * x;  // RGBA32: bytes in R, G, B, A order
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is left out of the text. The channels go through to_string because streaming a byte-sized
// value would print it as a character instead of a number.
std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// The island's colours by their character, not their exact values, so the art can be retuned.
bool IsWater(Color32 c) {
    // For example (30, 90, 160) passes, as 160 is above 30 + 40. No colour can be both water and
    // sand: water needs blue well above red, sand needs it well below.
    return c.b > c.r + 40;
}
bool IsSand(Color32 c) {
    // Blue must lie more than 40 below red, so a pale grey or white, bright in all three channels,
    // is not taken for sand.
    return c.r > 190 && c.g > 160 && c.b + 40 < c.r;
}
bool IsGrass(Color32 c) {
    return c.g > c.r + 20 && c.g > c.b + 40;
}

// GoogleTest makes a new fixture object for each test, so no test sees objects or changes left in
// the world or scene by another.
class RenderTest : public ::testing::Test {
  protected:
    // Must run before a test of the island renders. The HUD is switched off after the one frame,
    // and the tests that call this render without running another, so no behaviour gets a frame in
    // which to switch it on again.
    void BuildIsland() {
        BuildMainScene(*scene);
        scene->RunFrame(1.0f / 60);
        // The island is under test here, not the HUD drawn over it.
        for (engine::Canvas* canvas : scene->FindObjectsOfType<engine::Canvas>()) {
            canvas->sceneObject().SetActive(false);
        }
    }
    /// The output pixel where the camera shows a world point.
    Vector2 PixelOf(Vector3 point, Vector2 output) const {
        // Two mappings in a row: the camera gives a place on the scene's own screen, then the
        // viewport carries it to the output, whose size may differ. The main camera is
        // dereferenced at once, so the scene must have one.
        const Vector3 screen = engine::Camera::Main(*scene)->WorldToScreenPoint(point);
        return engine::CanvasViewport::ForOutput(output).ScreenToPixel(screen, scene->screenSize);
    }

    // Declared before the scene because the scene is made from it. Members are destroyed in
    // reverse order, so the scene also goes before the world it came from.
    TestWorld world;
    std::unique_ptr<engine::Scene> scene = world.NewScene();
};

// The probes are world points, not pixels, so the same list serves a portrait and a landscape
// output; only the mapping in PixelOf differs between the two.
TEST_F(RenderTest, TheIslandShowsOceanShoreAndLandWhereTheCameraPutsThem) {
    BuildIsland();
    for (Vector2 output : {Vector2{540, 960}, Vector2{960, 540}}) {
        SCOPED_TRACE(std::to_string(output.x) + " x " + std::to_string(output.y));
        engine::OffscreenRenderer offscreen(static_cast<int>(output.x), static_cast<int>(output.y),
                                            kAssets);
        // Render returns a message when it fails and nothing when it succeeds. The surface is read
        // only after that check.
        ASSERT_EQ(offscreen.Render(*scene), std::nullopt);
        const SDL_Surface& picture = *offscreen.surface();

        struct Probe {
            Vector3 world;
            bool (*looksRight)(Color32);
            const char* what;
        };
        // Along x the probes fix an order: grass at 3, sand at 4.3, water at 5.6. A camera mapping
        // that disagrees with the drawing would look up the wrong band and fail, even if the
        // picture itself were fine.
        const Probe probes[] = {
            {{2, 0, -2}, IsGrass, "grass on a land cell"},
            {{-2, 0, 2}, IsGrass, "grass on a land cell"},
            {{3, 0, 3}, IsGrass, "grass on a corner land cell"},
            {{0, 0, -4.2f}, IsSand, "sand on the near shore"},
            {{4.3f, 0, 0}, IsSand, "sand on the east shore"},
            {{0, 0, -8}, IsWater, "water off the near shore"},
            {{5.6f, 0, 3}, IsWater, "water off the east shore"},
            {{0, 0, 8}, IsWater, "water beyond the far shore"},
        };
        for (const Probe& probe : probes) {
            const Color32 seen = PixelAt(picture, PixelOf(probe.world, output));
            EXPECT_TRUE(probe.looksRight(seen)) << probe.what << ", seen " << Describe(seen);
        }
        // Samples a grid with steps of 8 pixels, which for 540 by 960 makes 68 by 120 points, and
        // counts distinct colours. Flat areas of green, sand and blue could satisfy the probes
        // alone; this asks for detail as well.
        std::set<uint32_t> colours;
        for (int y = 0; y < picture.h; y += 8) {
            for (int x = 0; x < picture.w; x += 8) {
                Color32 c = PixelAt(picture, {static_cast<float>(x), static_cast<float>(y)});
                // Packs the three channels into one number so that the set can compare them: (30,
                // 90, 160) becomes 0x1E5AA0. Alpha plays no part in the count.
                colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 |
                               c.b);
            }
        }
        EXPECT_GT(colours.size(), 50u) << "a picture of so few colours shows hardly anything";
    }
}

// Places each element at known canvas units, then samples points chosen from those numbers, both
// where its colour must appear and where it must not.
TEST_F(RenderTest, UiPanelsFillBarsAndTextAreDrawnInTheirRects) {
    engine::Canvas& canvas = engine::Canvas::CreateRoot(*scene, "Canvas");
    auto add = [&](const char* name, Vector2 position, Vector2 size) -> engine::SceneObject& {
        engine::SceneObject& o = scene->CreateObject(name, &canvas.sceneObject());
        auto& rect = o.AddComponent<engine::RectTransform>();
        // With anchors and pivot all at zero, the position is the bottom left corner and the size
        // delta the whole size. The panel at (100, 1400) sized 600 by 300 therefore has its middle
        // at (400, 1550), the first point sampled below.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return o;
    };
    auto& panel = add("Panel", {100, 1400}, {600, 300}).AddComponent<engine::Image>();
    panel.color = {250, 240, 220, 255};
    auto& bar = add("Bar", {100, 1000}, {800, 100}).AddComponent<engine::Image>();
    bar.color = {60, 170, 90, 255};
    bar.type = engine::Image::Type::Filled;
    // A quarter of the bar's 800 units is 200, so the fill runs from x 100 to 300. The samples at
    // 250 and 600 lie on either side of that edge.
    bar.SetFillAmount(0.25f);
    auto& label = add("Label", {100, 600}, {880, 200}).AddComponent<engine::Text>();
    label.text = "Verdania";
    label.fontSize = 120;
    label.color = {200, 30, 30, 255};
    auto& hidden = add("Hidden", {100, 200}, {300, 300}).AddComponent<engine::Image>();
    hidden.color = {255, 0, 255, 255};
    hidden.sceneObject().SetActive(false);
    // A scroll view's viewport shows only the part of its content inside it.
    engine::SceneObject& viewportObject = add("Viewport", {600, 200}, {300, 300});
    viewportObject.AddComponent<engine::RectMask>();
    engine::SceneObject& item = scene->CreateObject("Item", &viewportObject);
    auto& itemRect = item.AddComponent<engine::RectTransform>();
    itemRect.anchorMin = itemRect.anchorMax = itemRect.pivot = {0, 0};
    // The item starts 100 units left of the viewport and is 500 wide, so on the canvas it spans x
    // 500 to 1000 while the viewport shows 600 to 900. The samples at 540 and 950 lie on the item
    // but outside the mask, so only clipping can keep its colour away from them.
    itemRect.anchoredPosition = {-100, 100};
    itemRect.sizeDelta = {500, 100};
    auto& itemImage = item.AddComponent<engine::Image>();
    itemImage.color = {30, 60, 200, 255};

    engine::OffscreenRenderer offscreen(540, 960, kAssets);
    ASSERT_EQ(offscreen.Render(*scene), std::nullopt);
    const SDL_Surface& picture = *offscreen.surface();
    // Must be made for the same size as the renderer above, or the units would be looked up at the
    // wrong pixels.
    const auto viewport = engine::CanvasViewport::ForOutput({540, 960});
    auto at = [&](Vector2 units) { return PixelAt(picture, viewport.UnitsToPixel(units)); };

    EXPECT_EQ(at({400, 1550}), panel.color);
    // This point is 3 units in from the left edge and 3 down from the top edge at 1700, close
    // enough to the corner for the rounding to cut it away.
    EXPECT_NE(at({103, 1697}), panel.color) << "the panel's corners are rounded";
    EXPECT_EQ(at({250, 1050}), bar.color) << "inside the filled quarter";
    EXPECT_NE(at({600, 1050}), bar.color) << "beyond the filled quarter";
    EXPECT_NE(at({250, 350}), hidden.color) << "an inactive image is not drawn";
    EXPECT_EQ(at({750, 350}), itemImage.color) << "inside the viewport";
    EXPECT_NE(at({540, 350}), itemImage.color) << "left of the viewport";
    EXPECT_NE(at({950, 350}), itemImage.color) << "right of the viewport";
    // Looks at 220 by 50 points across the label's rect and counts the reddish ones. The limits
    // are looser than the exact text colour, so blended letter edges can count too, and the test
    // does not depend on the exact shape of a letter.
    int redPixels = 0;
    for (float x = 100; x < 980; x += 4) {
        for (float y = 600; y < 800; y += 4) {
            Color32 c = at({x, y});
            redPixels += c.r > 150 && c.g < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(redPixels, 100) << "the label's letters";
}

// The UI drawing lays each rect out in the one above as it walks down the tree; it must draw
// every element where a tap finds it.
TEST_F(RenderTest, ScaledAndMirroredUiElementsAreDrawnAtTheirShownRects) {
    const engine::Sprite hive{"Beehive"};
    engine::Canvas& canvas = engine::Canvas::CreateRoot(*scene, "Canvas");
    auto add = [&](const char* name, engine::SceneObject& parent, Vector2 position,
                   Vector3 scale) -> engine::RectTransform& {
        engine::SceneObject& o = scene->CreateObject(name, &parent);
        auto& rect = o.AddComponent<engine::RectTransform>();
        // Anchors that lie apart, a pivot off the centre and a size delta with mixed signs give
        // every part of the layout sum a value of its own. With zeros or centred values a wrong
        // term could go unnoticed.
        rect.anchorMin = {0.1f, 0.2f};
        rect.anchorMax = {0.6f, 0.5f};
        rect.pivot = {0.3f, 0.7f};
        rect.anchoredPosition = position;
        rect.sizeDelta = {-40, 60};
        o.transform().SetLocalScale(scale);
        o.AddComponent<engine::Image>().sprite = &hive;
        return rect;
    };
    engine::RectTransform& pulse = add("Pulse", canvas.sceneObject(), {200, 900}, {1.5f, 1.2f, 1});
    // An object without a rect passes its parent's on.
    engine::SceneObject& holder = scene->CreateObject("Holder", &pulse.sceneObject());
    engine::RectTransform& badge = add("Badge", holder, {30, -20}, {-1, 1, 1});
    // Its own scale is plain, but its parent is mirrored, so it shows whether the mirroring is
    // carried down to children.
    engine::RectTransform& dot = add("Dot", badge.sceneObject(), {10, 10}, {1, 1, 1});
    scene->RunFrame(0.1f);

    engine::OffscreenRenderer offscreen(540, 960, kAssets);
    engine::DrawLog log;
    // The log has to be attached before Render, since the painter fills it while drawing.
    offscreen.sceneRenderer()->painter().log = &log;
    ASSERT_EQ(offscreen.Render(*scene), std::nullopt);
    // Each picture's top-left corner (its size is the picture's own, fitted into the rect).
    std::vector<SDL_FRect> drawn;
    // Steps are collected in drawing order, parents before children, which is the order of the
    // rects array below. The check for exactly three keeps the loop by index within bounds.
    for (const engine::DrawLog::Step& step : log.steps) {
        if (step.source.sprite == "Beehive") {
            drawn.push_back(step.destination);
        }
    }
    ASSERT_EQ(drawn.size(), 3u);
    const auto viewport = engine::CanvasViewport::ForOutput({540, 960});
    const engine::RectTransform* rects[] = {&pulse, &badge, &dot};
    for (size_t i = 0; i < 3; ++i) {
        const engine::Rect shown = rects[i]->ShownRect();
        // Canvas units count upwards, so the top of the shown rect is its yMax. The expected
        // corner is rounded because the pictures are placed on whole pixels.
        const Vector2 topLeft = viewport.UnitsToPixel({shown.x, shown.yMax()});
        EXPECT_EQ(drawn[i].x, std::round(topLeft.x)) << i;
        EXPECT_EQ(drawn[i].y, std::round(topLeft.y)) << i;
    }
}

// Two objects share one sprite; only the one with roll set may pass its rotation on to the
// drawing.
TEST_F(RenderTest, ARotorIsDrawnTurnedAsItsObjectTurnsWhereOtherPicturesStandUpright) {
    const engine::Sprite blades{"Rotor"};
    auto picture = world.NewScene();
    picture->CreateObject("Camera").AddComponent<engine::Camera>();
    // The written return type matters: without it the lambda would deduce a plain value and try to
    // copy the object instead of returning a reference to it.
    auto place = [&](const char* name, Vector3 at, float degrees, bool roll) -> auto& {
        engine::SceneObject& object = picture->CreateObject(name);
        object.transform().SetLocalPosition(at);
        object.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(&blades);
        sprite.SetPivot({0.5f, 0.5f});
        sprite.SetRoll(roll);
        return object;
    };
    place("Rotor", {0, 0, 5}, 20, true).AddComponent<RotateEternally>();
    place("Sign", {1, 0, 5}, 30, false);
    // Three frames of half a second make 1.5 seconds of turning. Starting at 20 degrees, the 15
    // degrees expected below bring the rotor to 35, logged as -35.
    for (int i = 0; i < 3; ++i) {
        picture->RunFrame(0.5f);
    }

    engine::OffscreenRenderer offscreen(64, 64, kAssets);
    engine::DrawLog log;
    offscreen.sceneRenderer()->painter().log = &log;
    ASSERT_EQ(offscreen.Render(*picture), std::nullopt);
    std::vector<const engine::DrawLog::Step*> drawn;
    for (const engine::DrawLog::Step& step : log.steps) {
        if (step.source.sprite == "Rotor") {
            drawn.push_back(&step);
        }
    }
    // Both objects use the sprite named Rotor, so both are found here. The checks below take the
    // first step for the turning one and the second for the sign.
    ASSERT_EQ(drawn.size(), 2u);
    // Turned 15 degrees anticlockwise from where it stood, about its hub; SDL counts clockwise.
    EXPECT_NEAR(drawn[0]->angle, -35, 0.01);
    // The centre of turning is measured from the destination's own corner, so a pivot in the
    // middle gives half the width and half the height.
    EXPECT_NEAR(drawn[0]->center.x, drawn[0]->destination.w * 0.5f, 0.01);
    EXPECT_NEAR(drawn[0]->center.y, drawn[0]->destination.h * 0.5f, 0.01);
    EXPECT_EQ(drawn[1]->angle, 0) << "a picture that does not roll ignores its rotation";
}

// The ground is projected again only when something it is drawn from has changed: after each
// change, a renderer that drew the frames before draws what a new one draws.
TEST_F(RenderTest, TheGroundIsDrawnAnewWhenAnythingItIsDrawnFromChanges) {
    // A scene apart from the fixture's, with nothing in it but a camera and two ground layers, so
    // the log holds only what these put there.
    auto picture = world.NewScene();
    engine::SceneObject& camera = picture->CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetLocalPosition({0, 8, -8});
    camera.transform().SetLocalRotation(engine::Quaternion::Euler(45, 0, 0));
    engine::SceneObject& raft = picture->CreateObject("Raft");
    auto addLayer = [&](const char* name, engine::SceneObject* parent, Color32 colour,
                        int order) -> engine::GroundRenderer& {
        auto& layer = picture->CreateObject(name, parent).AddComponent<engine::GroundRenderer>();
        layer.AddQuad({-2, -2}, {2, 2}, colour);
        layer.SetOrder(order);
        return layer;
    };
    auto& sea = addLayer("Sea", nullptr, {30, 90, 160, 255}, 0);
    sea.SetTextureTile({1, 1});
    auto& deck = addLayer("Deck", &raft, {160, 110, 60, 255}, 1);
    picture->RunFrame(0.1f);

    // Every corner drawn, in order: place and colour.
    auto groundOf = [&](engine::OffscreenRenderer& offscreen) {
        engine::DrawLog log;
        offscreen.sceneRenderer()->painter().log = &log;
        EXPECT_EQ(offscreen.Render(*picture), std::nullopt);
        // The log is a local of this lambda, while the kept renderer goes on to draw further
        // frames. Without this reset its painter would write through a pointer to a dead object.
        offscreen.sceneRenderer()->painter().log = nullptr;
        std::vector<float> corners;
        for (const engine::DrawLog::Step& step : log.steps) {
            // Texture coordinates are not collected. A changed texture offset must therefore show
            // in the place, colour, number or order of the corners.
            for (const SDL_Vertex& v : step.triangles) {
                corners.insert(corners.end(),
                               {v.position.x, v.position.y, float(v.color.r), float(v.color.g),
                                float(v.color.b), float(v.color.a)});
            }
        }
        return corners;
    };
    engine::OffscreenRenderer kept(64, 64, kAssets);
    std::vector<float> before = groundOf(kept);
    // An empty list would make the comparison on the next line pass without proving anything. That
    // second drawing in turn shows that a difference found later comes from the change and not
    // from drawing twice.
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(groundOf(kept), before) << "an unchanged frame draws the same";

    // The changes add up, so their order matters: a layer must be off before it can be switched on
    // again, and the sea may not be used after it is destroyed. The lambdas hold references to the
    // locals above and run only while those live.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a corner's colour",
         [&] {
             deck.ChangeVertices()[0].color = {255, 0, 0, 255};
         }},
        {"a corner's place", [&] { deck.ChangeVertices()[1].position.x += 0.5f; }},
        {"the triangles", [&] { deck.ChangeIndices().resize(3); }},
        {"a quad added",
         [&] {
             deck.AddQuad({2, 2}, {3, 3}, {90, 200, 90, 255});
         }},
        {"the parent's place",
         [&] {
             // The deck itself is not touched here. The renderer has to notice that a parent
             // moved.
             raft.transform().SetLocalPosition({1, 0, 0});
         }},
        {"the drawing order", [&] { deck.SetOrder(-1); }},
        {"a layer switched off", [&] { deck.SetEnabled(false); }},
        {"the texture's offset",
         [&] {
             sea.material.SetTextureOffset(engine::Material::kMainTexture, {0.25f, 0.5f});
         }},
        {"switched on again", [&] { deck.SetEnabled(true); }},
        {"a pattern laid on a still layer",
         [&] {
             // Unlike the sea, the deck has had no texture tile until now, so this gives a pattern
             // to a layer that was drawn without one before.
             deck.material.SetTextureOffset(engine::Material::kMainTexture, {0.5f, 0});
             deck.SetTextureTile({1, 1});
         }},
        {"its parent switched off", [&] { raft.SetActive(false); }},
        {"and on again", [&] { raft.SetActive(true); }},
        {"a layer destroyed", [&] { picture->Destroy(sea.sceneObject()); }},
        {"the camera",
         [&] {
             // Written as a target minus the present value, which lands on z -10 wherever the
             // camera stands: from -8 the shift is -2.
             Shift(camera, {0, 0, -10 - camera.transform().localPosition().z});
         }},
        {"a layer added",
         [&] {
             addLayer("Float", nullptr, {250, 250, 250, 255}, 2);
         }},
    };
    for (const auto& [what, change] : changes) {
        // No frame is run between a change and the drawing, so the renderer must find the change
        // by itself when it renders.
        change();
        const std::vector<float> after = groundOf(kept);
        engine::OffscreenRenderer fresh(64, 64, kAssets);
        EXPECT_EQ(after, groundOf(fresh)) << what;
        // Without this check a change that has no effect on the drawing would pass, as both
        // renderers would agree on the old picture. Each result becomes the next baseline because
        // the changes are never undone.
        EXPECT_NE(after, before) << what << " shows";
        before = after;
    }
}

/// Every step of a frame, each as one line with its numbers exactly as drawn.
std::vector<std::string> FrameOf(engine::OffscreenRenderer& offscreen, const engine::Scene& scene) {
    engine::DrawLog log;
    offscreen.sceneRenderer()->painter().log = &log;
    EXPECT_EQ(offscreen.Render(scene), std::nullopt);
    // The log dies with this call while the renderer lives on, so the painter must not keep
    // pointing to it.
    offscreen.sceneRenderer()->painter().log = nullptr;
    std::vector<std::string> lines;
    char number[32];
    for (const engine::DrawLog::Step& step : log.steps) {
        std::string line = step.source.sprite + "|" + step.source.text + "|";
        auto add = [&](double value) {
            // Hexadecimal floating point keeps every bit, so two lines match only if the numbers
            // do; 0.5 typically prints as 0x1p-1. Decimal output with few digits could hide a tiny
            // drift.
            std::snprintf(number, sizeof number, "%a ", value);
            line += number;
        };
        // Triangles by their count and their bytes' checksum, so a failure stays readable.
        uint64_t sum = 14695981039346656037u;
        const auto* byte = reinterpret_cast<const uint8_t*>(step.triangles.data());
        // Each byte is mixed in before the multiplication, so the order of the bytes counts, and
        // the unsigned product simply wraps at 64 bits. The bytes include the texture coordinates.
        // A step without triangles leaves the sum at its starting value.
        for (size_t i = 0; i < step.triangles.size() * sizeof(SDL_Vertex); ++i) {
            sum = (sum ^ byte[i]) * 1099511628211u;
        }
        line += std::to_string(step.triangles.size()) + " corners " + std::to_string(sum) + "|";
        for (double value :
             {double(step.source.width), double(step.source.height), double(step.sourceRect.w),
              double(step.destination.x), double(step.destination.y), double(step.destination.w),
              double(step.destination.h), double(step.tint.r), double(step.tint.g),
              double(step.tint.b), double(step.tint.a), double(step.angle), double(step.center.x),
              double(step.center.y)}) {
            add(value);
        }
        lines.push_back(line);
    }
    return lines;
}

// What is worked out for a picture or label is kept only while everything it is drawn from
// stays the same: after each change, a renderer that drew the frames before draws what a new
// one draws.
TEST_F(RenderTest, PicturesAndLabelsAreDrawnAnewWhenAnythingTheyAreDrawnFromChanges) {
    // The renderers are given pointers to these sprites, so they are declared before the scene and
    // outlive everything in it.
    const engine::Sprite tree{"AppleTree"};
    const engine::Sprite rotor{"Rotor"};
    const engine::Sprite hive{"Beehive"};
    auto picture = world.NewScene();
    engine::SceneObject& camera = picture->CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetLocalPosition({0, 6, -8});
    camera.transform().SetLocalRotation(engine::Quaternion::Euler(35, 0, 0));
    engine::SceneObject& grove = picture->CreateObject("Grove");
    auto plant = [&](const char* name, engine::SceneObject* parent, Vector3 at,
                     const engine::Sprite& sprite) -> engine::SpriteRenderer& {
        engine::SceneObject& object = picture->CreateObject(name, parent);
        object.transform().SetLocalPosition(at);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        // Stores the address of the caller's sprite, which is why the parameter is a reference; a
        // parameter by value would leave a pointer to a copy that is gone after the call.
        renderer.SetSprite(&sprite);
        return renderer;
    };
    auto& near = plant("Near", &grove, {-1, 0, -1}, tree);
    auto& far = plant("Far", &grove, {1, 0, 2}, tree);
    auto& blades = plant("Blades", nullptr, {2, 1, 0}, rotor);
    blades.SetRoll(true);
    blades.SetPivot({0.5f, 0.5f});
    engine::SceneObject& sign = picture->CreateObject("Sign");
    sign.transform().SetLocalPosition({0, 2, 0});
    auto& label = sign.AddComponent<engine::TextLabel3D>();
    label.SetText("12s");
    label.SetBackground({0, 0, 0, 160});
    picture->RunFrame(0.1f);

    engine::OffscreenRenderer kept(160, 160, kAssets);
    std::vector<std::string> before = FrameOf(kept, *picture);
    ASSERT_EQ(before.size(), 5u) << "three pictures, a label's plate and its text";
    ASSERT_EQ(FrameOf(kept, *picture), before) << "an unchanged frame draws the same";

    // Filled in by the change that adds a picture. The check after the loop shows that the change
    // did run and made an object.
    engine::SceneObject* added = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a picture's place",
         [&] {
             Shift(near.sceneObject(), {0.5f, 0, 0});
         }},
        {"its parent's place",
         [&] {
             Shift(grove, {0, 0, -1});
         }},
        {"its parent's scale",
         [&] {
             grove.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
         }},
        {"the far one brought nearest",
         [&] {
             // Goes to local z -3 wherever it stood: from 2 the shift is -5. The near tree under
             // the same parent is at -1 and the camera looks from -8, so the two swap their order
             // in depth.
             Shift(far.sceneObject(), {0, 0, -3 - far.sceneObject().transform().localPosition().z});
         }},
        {"the picture", [&] { near.SetSprite(&hive); }},
        {"its colour",
         [&] {
             near.SetColor({200, 120, 120, 255});
         }},
        {"its size",
         [&] {
             near.SetSize({1.5f, 1});
         }},
        {"its pivot",
         [&] {
             near.SetPivot({0.2f, 0});
         }},
        {"a rolling picture turned",
         [&] {
             // The turn also prepares the next change: once rolling is switched off the 40 degrees
             // are ignored, which could not show if the blades stood at zero.
             blades.sceneObject().transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 40));
         }},
        {"rolling no more", [&] { blades.SetRoll(false); }},
        {"a label's text", [&] { label.SetText("Ready!"); }},
        {"its line height", [&] { label.SetLineHeight(0.6f); }},
        {"its plate",
         [&] {
             label.SetBackground({90, 60, 20, 255});
         }},
        {"its text's colour",
         [&] {
             label.SetColor({250, 220, 120, 255});
         }},
        {"bold no more", [&] { label.SetBold(false); }},
        {"a picture switched off", [&] { far.sceneObject().SetActive(false); }},
        {"and on again", [&] { far.sceneObject().SetActive(true); }},
        {"its parent switched off", [&] { grove.SetActive(false); }},
        {"and on again", [&] { grove.SetActive(true); }},
        {"a picture disabled", [&] { near.SetEnabled(false); }},
        {"a picture destroyed", [&] { picture->Destroy(far.sceneObject()); }},
        {"a picture added",
         [&] {
             added = &plant("Added", nullptr, {0, 0, 1}, hive).sceneObject();
         }},
        {"a label destroyed", [&] { picture->Destroy(sign); }},
        {"the camera",
         [&] {
             // Moves the camera sideways to x 1, leaving height and depth as they are.
             Shift(camera, {1 - camera.transform().localPosition().x, 0, 0});
         }},
        {"the screen's size",
         [&] {
             // Only the scene's idea of its screen changes; the output stays 160 by 160 pixels.
             picture->screenSize = {1080, 1500};
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const std::vector<std::string> after = FrameOf(kept, *picture);
        engine::OffscreenRenderer fresh(160, 160, kAssets);
        // The kept renderer has already drawn this state and carries its history, while the fresh
        // one starts from nothing. A difference means something worked out earlier was used after
        // it went stale.
        EXPECT_EQ(after, FrameOf(fresh, *picture)) << what;
        EXPECT_NE(after, before) << what << " shows";
        before = after;
    }
    ASSERT_NE(added, nullptr);
}

// A window draws every frame of play with the same renderer, which checks only what was touched
// since the frame before: at each point of the first minute it draws what a new renderer draws.
TEST_F(RenderTest, EveryFrameOfPlayDrawnByOneRendererIsWhatANewOneDraws) {
    PlaySession session;
    engine::OffscreenRenderer kept(270, 480, kAssets);
    const engine::Scene& game = session.app().scene();
    // Gives the session one line, then runs and draws the asked number of frames with the kept
    // renderer. The new renderer draws only the last state, which the kept one draws once more for
    // the comparison. A failed ASSERT leaves only this lambda, so the later lines of the script
    // still run.
    auto play = [&](const char* line, int drawnFrames) {
        session.Do(line);
        for (int i = 0; i < drawnFrames; ++i) {
            session.Do("frames 1");
            ASSERT_EQ(kept.Render(game), std::nullopt);
        }
        engine::OffscreenRenderer fresh(270, 480, kAssets);
        EXPECT_EQ(FrameOf(kept, game), FrameOf(fresh, game)) << line;
    };
    // The lines form one course of play and depend on their order: the menu is opened before a
    // seed is picked in it, and cell 2 2 is tapped again for the harvest only after the long run.
    play("frames 2", 2);
    play("press HUD/SeedsButton", 30);
    play("press HUD/SeedsMenu/SeedsContent/AloeVera", 20);
    play("tap-cell 2 2", 3);
    play("tap-cell 1 2", 3);
    play("press HUD/SeedsButton", 30);
    // Nothing is drawn while this line runs, so the kept renderer meets all that changed meanwhile
    // at once, in its next frame.
    play("run 60", 3);
    play("tap-cell 2 2", 4);  // the harvest flies off
    // The last two calls give no input. They let 1 + 10 and 1 + 40 more frames pass, so motion
    // still under way after the harvest is compared twice more.
    play("frames 1", 10);
    play("frames 1", 40);
}

// The UI drawing keeps what each object carries until behaviours come or go: after each change,
// a renderer that drew the frames before draws what a new one draws.
TEST_F(RenderTest, TheUiIsDrawnAnewWhenItsObjectsOrWhatTheyCarryChange) {
    engine::Canvas& canvas = engine::Canvas::CreateRoot(*scene, "Canvas");
    auto add = [&](const char* name, engine::SceneObject& parent, Vector2 position,
                   Color32 colour) -> engine::SceneObject& {
        engine::SceneObject& o = scene->CreateObject(name, &parent);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = position;
        rect.sizeDelta = {300, 300};
        o.AddComponent<engine::Image>().color = colour;
        return o;
    };
    engine::SceneObject& left = add("Left", canvas.sceneObject(), {100, 100}, {200, 60, 60, 255});
    engine::SceneObject& right = add("Right", canvas.sceneObject(), {600, 100}, {60, 60, 200, 255});
    engine::SceneObject& inner = add("Inner", left, {50, 50}, {60, 200, 60, 255});
    // Beside its parent, not on it: a mask on the parent hides it.
    auto& label = scene->CreateObject("Label", &inner).AddComponent<engine::RectTransform>();
    label.anchorMin = label.anchorMax = label.pivot = {0, 0};
    // The parent is 300 wide, so the label begins 100 units beyond its right edge. It carries only
    // a rect for now and draws nothing until the first change gives it a text.
    label.anchoredPosition = {400, 0};
    label.sizeDelta = {300, 100};
    scene->RunFrame(0.1f);

    engine::OffscreenRenderer kept(120, 200, kAssets);
    std::vector<std::string> before = FrameOf(kept, *scene);
    ASSERT_EQ(FrameOf(kept, *scene), before) << "an unchanged frame draws the same";

    // The changes build on one another: the text must exist before the mask has something to hide.
    // A new order of siblings shows even where their rects do not overlap, because the compared
    // lines keep the order of the steps.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a text added",
         [&] {
             auto& text = label.sceneObject().AddComponent<engine::Text>();
             text.text = "Shop";
             text.fontSize = 60;
         }},
        {"a panel's colour", [&] { right.GetComponent<engine::Image>()->color.g = 160; }},
        {"the order of siblings", [&] { right.SetSiblingIndex(0); }},
        {"a canvas group faded", [&] { left.AddComponent<engine::CanvasGroup>().alpha = 0.5f; }},
        {"a mask added", [&] { inner.AddComponent<engine::RectMask>(); }},
        {"an image disabled", [&] { left.GetComponent<engine::Image>()->SetEnabled(false); }},
        {"an object moved to another parent", [&] { inner.SetParent(&right, false); }},
        {"an object switched off", [&] { right.SetActive(false); }},
        {"and on again", [&] { right.SetActive(true); }},
        {"an object destroyed",
         [&] {
             // By now this object hangs under the right panel, with its mask and the label as its
             // child. Neither it nor the label may be used after this.
             scene->Destroy(inner);
             scene->RunFrame(0.1f);
         }},
        {"an object made where it was",
         [&] {
             // Takes the parent, place and size of the object just destroyed, but has another
             // colour, no mask and no label. Anything still kept for the old one would show as a
             // difference from the new renderer.
             add("Again", right, {50, 50}, {250, 250, 60, 255});
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const std::vector<std::string> after = FrameOf(kept, *scene);
        engine::OffscreenRenderer fresh(120, 200, kAssets);
        EXPECT_EQ(after, FrameOf(fresh, *scene)) << what;
        EXPECT_NE(after, before) << what << " shows";
        before = after;
    }
}

// Builds a small asset folder with known faults and renders from it; each case must yield a
// message that begins with the kind of fault and the full path.
TEST_F(RenderTest, AMissingOrBrokenAssetIsNamedInOneLine) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("verdania-assets-" + std::to_string(getpid()));
    // Clears whatever an earlier run may have left under this name; a folder that does not exist
    // is no error here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "icons");
    // Without the recursive option the files directly in the folder are copied, but not the
    // contents of folders inside it.
    std::filesystem::copy(kAssets / "fonts", dir / "fonts");
    // The stream is a temporary, destroyed at the end of this statement, so the text is written
    // out and the file closed before a renderer reads it.
    std::ofstream(dir / "icons" / "Broken.svg") << "this is no picture";
    const engine::Sprite missing{"NoSuchIcon"};
    const engine::Sprite broken{"Broken"};

    struct Case {
        const engine::Sprite* sprite;
        bool withFonts;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, false, "missing asset: " + (dir / "fonts" / "Fredoka-Medium.woff2").string()},
        {&missing, true, "missing asset: " + (dir / "icons" / "NoSuchIcon.svg").string()},
        {&broken, true, "unreadable asset: " + (dir / "icons" / "Broken.svg").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Moves the fonts out of reach for this case only. Its scene holds no picture, so a
        // missing font must be reported even when nothing asks for text.
        if (!c.withFonts) {
            std::filesystem::rename(dir / "fonts", dir / "fonts-away");
        }
        auto picture = world.NewScene();
        if (c.sprite) {
            picture->CreateObject("Thing").AddComponent<engine::SpriteRenderer>().SetSprite(
                c.sprite);
        }
        engine::OffscreenRenderer offscreen(64, 64, dir);
        const std::optional<std::string> problem = offscreen.Render(*picture);
        ASSERT_TRUE(problem.has_value());
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a beginning; further detail may follow the path.
        EXPECT_EQ(problem->rfind(c.expected, 0), 0u) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos);
        if (!c.withFonts) {
            // The cases after this one share the folder and expect its fonts, so they have to be
            // put back.
            std::filesystem::rename(dir / "fonts-away", dir / "fonts");
        }
    }
    std::filesystem::remove_all(dir);
}

// Covers both outcomes of writing a picture: a file that really is a PNG, and a message with the
// path when the file cannot be created.
TEST_F(RenderTest, AScreenshotIsWrittenAsPng) {
    BuildIsland();
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("verdania-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(engine::RenderSceneToPng(*scene, 270, 480, file.string()), std::nullopt);
    std::ifstream in(file, std::ios::binary);
    // Zeroed first, so a file that is too short leaves zeros and fails the comparison instead of
    // leaving stray bytes. In a PNG the three letters stand after one leading byte, hence the
    // offset of 1.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(file);

    // The name needs no engine prefix here, because the compiler also looks in the namespace of
    // the scene argument. The folder does not exist, so writing has to fail.
    const auto unwritable = RenderSceneToPng(*scene, 270, 480, "/no/such/folder/shot.png");
    ASSERT_TRUE(unwritable.has_value());
    EXPECT_NE(unwritable->find("/no/such/folder/shot.png"), std::string::npos) << *unwritable;
}

}  // namespace
