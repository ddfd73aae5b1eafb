#include "content/TrashSpots.h"

#include "content/ConstantWorldScale.h"
#include "content/GroundShapes.h"
#include "platform/GroundRenderer.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "trash/Trash.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;

const engine::Sprite kBottle{"TrashBottle"};
const engine::Sprite kCan{"TrashCan"};
const engine::Sprite kNet{"TrashNet"};
const engine::Sprite kBag{"TrashBag"};
const engine::Sprite kCarton{"TrashCarton"};
const engine::Sprite kShoe{"TrashShoe"};

constexpr Color32 kShadow{60, 50, 30, 80};
constexpr Color32 kRipple{250, 253, 250, 150};
/// Drawn over the sand and the water, under the standing pictures.
constexpr int kShadowOrder = 5;

struct Spot {
    const char* name;
    const engine::Sprite* look;
    Vector2 at;  ///< island units (x, z): the sand runs from 3.7 to 5 out from the middle
    float size;
    bool afloat;  ///< in the shallows rather than on the sand
};

// Most lie on the beach the camera shows first, along the south and east; a few wait round the
// far sides and two float at the water's edge, clear of where oily animals wash up.
const Spot kSpots[] = {
    {"Bottle", &kBottle, {-1.6f, -4.35f}, 0.75f, false},
    {"Can", &kCan, {1.1f, -4.45f}, 0.62f, false},
    {"Net", &kNet, {3.0f, -5.3f}, 0.85f, true},
    {"Bag", &kBag, {4.35f, -3.7f}, 0.72f, false},
    {"Carton", &kCarton, {2.3f, 4.4f}, 0.65f, false},
    {"Shoe", &kShoe, {-0.4f, 4.35f}, 0.68f, false},
    {"Bottle", &kBottle, {-3.2f, 4.4f}, 0.72f, false},
    {"Can", &kCan, {-4.35f, -3.5f}, 0.6f, false},
    {"Bag", &kBag, {-0.3f, -5.35f}, 0.7f, true},
};

void AddMark(SceneObject& spot, float size, bool afloat) {
    auto& mark = spot.scene().CreateObject("Shadow", &spot).AddComponent<engine::GroundRenderer>();
    mark.SetOrder(kShadowOrder);
    // A wet ring around what floats, a soft shadow under what lies on the sand.
    const Color32 centre = afloat ? kRipple : kShadow;
    Color32 rim = centre;
    rim.a = 0;
    GroundShapes::AddFan(mark, GroundShapes::Ellipse({size * 0.55f, size * 0.28f}, 20),
                         afloat ? rim : centre, afloat ? centre : rim);
}

}  // namespace

engine::SceneObject& BuildTrashSpots(engine::SceneObject& island) {
    engine::Scene& scene = island.scene();
    SceneObject& parent = scene.CreateObject("Trash", &island);
    const int tappable = scene.layers().Define("default");
    for (const Spot& spot : kSpots) {
        SceneObject& object = scene.CreateObject(spot.name, &parent);
        object.transform().SetLocalPosition({spot.at.x, 0, spot.at.y});
        object.layer = tappable;
        object.AddComponent<ConstantWorldScale>();
        AddMark(object, spot.size, spot.afloat);
        auto& picture = object.AddComponent<engine::SpriteRenderer>();
        picture.SetSprite(spot.look);
        picture.SetSize({spot.size, spot.size});
        // Half sunk in the water, so it reads as floating.
        picture.SetPivot({0.5f, spot.afloat ? 0.3f : 0.05f});
        // A finger needs a little more than the picture to hit something this small.
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.center = {0, spot.size * 0.4f, 0};
        box.size = {spot.size * 1.3f, spot.size * 1.1f, spot.size * 1.3f};
        object.AddComponent<Trash>();
    }
    return parent;
}
