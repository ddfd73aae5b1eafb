/*
 * Fills four slots of the shared PrefabTools table with callables that build a timed tool.
 * AddTimedToolTemplates pairs a tool class with its Look, and TimedToolTemplate wraps the pair in
 * a lambda, so no object is created until that lambda runs on a root. It then adds the picture,
 * the tappable body and the count label in that order, which fixes their child indices, and
 * finally hands the label to the tool.
 */
#include "content/TimedToolTemplates.h"

#include "building/Icons.h"
#include "content/BuildingLook.h"
#include "core/SharedReferences.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel3D.h"
#include "tools/TimedTools.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using Enums::ToolName;

struct Look {
    float size;
    Color32 tint;
    Color32 plate;  ///< behind the count, in the tool's own colour
    BuildingLook::Ground ground;
};

template <class Tool>
engine::Template TimedToolTemplate(ToolName name, Look look) {
    // Both values are captured by copy because the lambda is run after this call has returned.
    return [name, look](SceneObject& root) {
        engine::Scene& scene = root.scene();
        constexpr BuildingLook::Footprint kOneCell{};
        // The plinth is the plate colour made opaque: the beehive's alpha of 200 becomes 255 here,
        // while its label keeps 200.
        Color32 plinth = look.plate;
        plinth.a = 255;
        SceneObject& model = BuildingLook::Standing(root, "Model", Icons::Named(name), look.size,
                                                    kOneCell, plinth, look.ground);
        model.GetComponent<engine::SpriteRenderer>()->SetColor(look.tint);
        BuildingLook::AddBounce(model);

        SceneObject& body = scene.CreateObject(Enums::Name(name), &root);
        body.transform().SetLocalPosition(BuildingLook::OnTop(kOneCell));
        body.layer = scene.layers().Define("default");
        auto& box = body.AddComponent<engine::BoxCollider>();
        // Centre and height go together: at size 0.82 the box is 0.738 high around y 0.369, so its
        // bottom rests on the plinth.
        box.center = {0, look.size * 0.45f, 0};
        box.size = {look.size * 0.8f, look.size * 0.9f, look.size * 0.6f};

        SceneObject& label = scene.CreateObject("FilledText", &root);
        // The label hangs from the root, not the body, so the plinth's height has to be included
        // again.
        label.transform().SetLocalPosition(BuildingLook::OnTop(kOneCell, {0, look.size + 0.1f, 0}));
        auto& text = label.AddComponent<engine::TextLabel3D>();
        text.SetBackground(look.plate);
        text.SetLineHeight(0.35f);

        auto& tool = body.AddComponent<Tool>();
        tool.FilledText = &text;
    };
}

}  // namespace

void AddTimedToolTemplates(SharedReferences& references) {
    // Indexing with at() never adds a slot, so the table must already reach the tool's enum value.
    auto set = [&references](ToolName name, engine::Template prefab) {
        references.PrefabTools.at(static_cast<size_t>(name)) = std::move(prefab);
    };
    using BuildingLook::Ground;
    // Land tools stand a little taller than the ones on their floats in the water.
    set(ToolName::Beehive,
        TimedToolTemplate<Beehive>(
            ToolName::Beehive, {0.82f, {255, 255, 255, 255}, {214, 150, 40, 200}, Ground::Land}));
    set(ToolName::MushroomFarm,
        TimedToolTemplate<MushroomFarm>(
            ToolName::MushroomFarm,
            {0.8f, {255, 250, 245, 255}, {150, 96, 70, 200}, Ground::Land}));
    set(ToolName::FishingRod,
        TimedToolTemplate<FishingRod>(
            ToolName::FishingRod,
            {0.76f, {255, 255, 255, 255}, {40, 110, 170, 200}, Ground::Water}));
    set(ToolName::ShrimpCage,
        TimedToolTemplate<ShrimpCage>(
            ToolName::ShrimpCage,
            {0.72f, {255, 245, 240, 255}, {210, 100, 90, 200}, Ground::Water}));
}
