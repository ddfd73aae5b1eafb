/*
 * Assembles the visible parts of a placed building from flat coloured shapes and a sprite.
 * Standing is the full recipe: it lays the plinth, limits the picture's width to the footprint,
 * then puts shadow and picture at the same point on the plinth's top. The other functions can be
 * used alone when a building needs a different arrangement. Positions are relative to the anchor
 * cell's centre, and small height steps keep stacked surfaces apart.
 */
#include "content/BuildingLook.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "building/Bounce.h"
#include "content/GroundShapes.h"
#include "platform/Animator.h"
#include "platform/GroundRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace BuildingLook {

namespace {

using engine::Color32;
using engine::GroundRenderer;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

/// The plinth lies with the paving, under every standing picture; shadows go over it.
constexpr int kBaseOrder = 4;
constexpr int kShadowOrder = 5;
/// The plinth stops this short of the footprint's edges, so two neighbours show a seam.
constexpr float kInset = 0.04f;
constexpr float kRim = 0.035f;

constexpr Color32 kWood{178, 126, 78, 255};
constexpr Color32 kShadow{40, 50, 30, 80};
constexpr Color32 kPlinthShadow{30, 40, 25, 70};

// Darkens by whole percent and keeps the alpha. Fractions are dropped: 70 percent of 178 gives
// 124. The percentage must not exceed 100, or a bright channel would no longer fit its byte.
Color32 Shade(Color32 c, int percent) {
    auto part = [percent](uint8_t v) { return static_cast<uint8_t>(v * percent / 100); };
    return {part(c.r), part(c.g), part(c.b), c.a};
}

/// The side of the plinth that faces the camera, from its top edge down to the ground.
void AddFrontFace(GroundRenderer& ground, Vector2 min, float maxX, float height, Color32 top,
                  Color32 foot) {
    // The triangles below count on the four vertices getting consecutive indices, in this order:
    // top left, top right, bottom right, bottom left.
    const uint32_t first = ground.AddVertex({min.x, height, min.y}, top);
    ground.AddVertex({maxX, height, min.y}, top);
    ground.AddVertex({maxX, 0, min.y}, foot);
    ground.AddVertex({min.x, 0, min.y}, foot);
    ground.AddTriangle(first, first + 1, first + 2);
    ground.AddTriangle(first, first + 2, first + 3);
}

}  // namespace

// Cell centres lie one unit apart, so a footprint 2 wide has its middle at x 0.5, and a single
// cell has it at 0.
Vector3 Middle(Footprint footprint) {
    return {static_cast<float>(footprint.width - 1) * 0.5f, 0,
            static_cast<float>(footprint.depth - 1) * 0.5f};
}

Vector3 OnTop(Footprint footprint, Vector3 offset) {
    return Middle(footprint) + Vector3{0, kPlinthHeight, 0} + offset;
}

float PictureWidth(Footprint footprint) {
    return static_cast<float>(footprint.width) * kPictureShare;
}

void AddPlinth(SceneObject& parent, Footprint footprint, Color32 colour, Ground ground) {
    auto& base = parent.scene().CreateObject("Base", &parent).AddComponent<GroundRenderer>();
    base.SetOrder(kBaseOrder);
    // The anchor cell reaches half a unit to each side of its centre. A footprint 2 wide therefore
    // runs from -0.5 to 1.5, and after the inset the plinth covers -0.46 to 1.46.
    const Vector2 min{-0.5f + kInset, -0.5f + kInset};
    const Vector2 max{static_cast<float>(footprint.width) - 0.5f - kInset,
                      static_cast<float>(footprint.depth) - 0.5f - kInset};
    const Vector2 rim{kRim, kRim};
    // The plinth's shadow on the ground, thrown a little to the right and forward, lifts it off
    // the cells around it.
    const Vector2 cast{0.035f, -0.045f};
    base.AddQuad(min + cast, max + cast, kPlinthShadow);
    if (ground == Ground::Water) {
        // Planks across a float that rides a little above the waves.
        const float height = kPlinthHeight;
        // On water the float keeps its wood colours and `colour` has no effect.
        AddFrontFace(base, min, max.x, height, Shade(kWood, 70), Shade(kWood, 50));
        base.AddQuad(min, max, Shade(kWood, 75), height);
        constexpr float kPlank = 0.16f;
        // The 0.02 margin avoids a last plank that is only a sliver. One cell deep, the planks
        // start at -0.425 and step by 0.16, which makes six; the last starts at 0.375.
        for (float z = min.y + rim.y; z < max.y - rim.y - 0.02f; z += kPlank) {
            // Each plank is 0.135 deep, leaving a 0.025 gap where the darker deck shows. The last
            // is cut at the rim, here 0.425.
            const float top = std::min(z + kPlank - 0.025f, max.y - rim.y);
            base.AddQuad({min.x + rim.x, z}, {max.x - rim.x, top}, kWood, height + 0.001f);
        }
        return;
    }
    AddFrontFace(base, min, max.x, kPlinthHeight, Shade(colour, 64), Shade(colour, 46));
    base.AddQuad(min, max, Shade(colour, 80), kPlinthHeight);
    // The lighter top lies 0.001 above the darker quad, which stays visible around it as the rim;
    // at equal height the two would share a plane.
    base.AddQuad(min + rim, max - rim, colour, kPlinthHeight + 0.001f);
}

void AddShadow(SceneObject& parent, Vector3 at, float width) {
    SceneObject& object = parent.scene().CreateObject("Shadow", &parent);
    // With `at` on the plinth's top, 0.002 puts the shadow just over the coloured face, which is
    // raised by 0.001.
    object.transform().SetLocalPosition(at + Vector3{0, 0.002f, 0});
    auto& shadow = object.AddComponent<GroundRenderer>();
    shadow.SetOrder(kShadowOrder);
    // The edge keeps the shadow's colour and loses only its alpha, so it fades out without
    // shifting in hue.
    Color32 clear = kShadow;
    clear.a = 0;
    GroundShapes::AddFan(shadow, GroundShapes::Ellipse({width * 0.42f, width * 0.2f}, 12), kShadow,
                         clear);
}

SceneObject& Picture(SceneObject& parent, const char* name, const engine::Sprite* sprite,
                     float size, Vector3 at, Color32 tint) {
    SceneObject& object = parent.scene().CreateObject(name, &parent);
    object.transform().SetLocalPosition(at);
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(sprite);
    picture.SetSize({size, size});
    picture.SetColor(tint);
    return object;
}

void AddBounce(SceneObject& picture) {
    // The motion is stored under Bounce::TRIGGER, so whatever sets off the bounce must use that
    // same name.
    picture.AddComponent<engine::Animator>().Define(std::string(Bounce::TRIGGER),
                                                    engine::Animator::Motion::Pulse(1.14f, 0.3f));
}

SceneObject& Standing(SceneObject& parent, const char* name, const engine::Sprite* sprite,
                      float size, Footprint footprint, Color32 plinth, Ground ground) {
    AddPlinth(parent, footprint, plinth, ground);
    // On one cell a size of 1.1 is cut to 0.86. The shadow takes the reduced width too, so it
    // matches the picture.
    const float width = std::min(size, PictureWidth(footprint));
    const Vector3 at = OnTop(footprint);
    AddShadow(parent, at, width);
    return Picture(parent, name, sprite, width, at);
}

}  // namespace BuildingLook
