/*
 * Builds a dusty heap on a map cell: a root under the land container, with one child for the
 * picture and one for the box collider and the Debris component that knows the cell. Without a
 * land container nothing is created.
 */
#include "content/DebrisLook.h"

#include "building/Debris.h"
#include "core/Map.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {

const engine::Sprite kRubble{"Trash"};
constexpr engine::Color32 kDusty{150, 140, 125, 255};

}  // namespace

void ShowDebrisOn(Map& map, Coord cell) {
    engine::SceneObject* land = map.LandContainer();
    if (land == nullptr) {
        return;
    }
    engine::Scene& scene = map.scene();
    engine::SceneObject& root = scene.CreateObject("Debris", land);
    Map::KeepUnscaled(root);
    // The cell's y becomes z: cell (3, 5) puts the heap at (3, 0, 5).
    root.transform().SetPosition({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
    auto& look = scene.CreateObject("Look", &root).AddComponent<engine::SpriteRenderer>();
    look.SetSprite(&kRubble);
    look.SetSize({0.7f, 0.7f});
    look.SetColor(kDusty);
    engine::SceneObject& body = scene.CreateObject("Body", &root);
    body.layer = scene.layers().Define("default");
    auto& box = body.AddComponent<engine::BoxCollider>();
    // Half the box's height of 0.6, so its bottom rests on the ground.
    box.center = {0, 0.3f, 0};
    box.size = {0.9f, 0.6f, 0.9f};
    body.AddComponent<Debris>().Cell = cell;
}
