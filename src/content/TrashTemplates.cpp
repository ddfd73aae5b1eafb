#include "content/TrashTemplates.h"

#include "building/Icons.h"
#include "core/SharedReferences.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel3D.h"
#include "trash/OceanBedCleaner.h"
#include "trash/OceanCleaner.h"
#include "trash/OceanPlasticCleaner.h"
#include "trash/RecycleBin.h"

namespace {

using engine::Color32;
using engine::SceneObject;

struct Look {
    float size;
    float width;    ///< cells along x
    Color32 plate;  ///< behind the count, in the building's own colour
};

template <class Container, class Name>
engine::Template ContainerTemplate(Name name, Look look) {
    return [name, look](SceneObject& root) {
        engine::Scene& scene = root.scene();
        const engine::Vector3 middle{(look.width - 1) * 0.5f, 0, 0};
        SceneObject& model = scene.CreateObject("Model", &root);
        model.transform().localPosition = middle;
        auto& picture = model.AddComponent<engine::SpriteRenderer>();
        picture.sprite = Icons::Named(name);
        picture.size = {look.size, look.size};

        SceneObject& body = scene.CreateObject(Enums::Name(name), &root);
        body.transform().localPosition = middle;
        body.layer = scene.layers().Define("default");
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.center = {0, look.size * 0.45f, 0};
        box.size = {look.size * 0.8f, look.size * 0.9f, look.size * 0.6f};

        SceneObject& label = scene.CreateObject("FilledText", &root);
        label.transform().localPosition = middle + engine::Vector3{0, look.size + 0.15f, 0};
        auto& text = label.AddComponent<engine::TextLabel3D>();
        text.background = look.plate;
        text.lineHeight = 0.35f;

        auto& container = body.AddComponent<Container>();
        container.FilledText = &text;
        text.text = "0";
    };
}

}  // namespace

void AddTrashTemplates(SharedReferences& references) {
    using Enums::MachineName;
    references.PrefabTools.at(static_cast<size_t>(RecycleBin::Name)) =
        ContainerTemplate<RecycleBin>(RecycleBin::Name, {1.0f, 1, {70, 140, 90, 210}});
    auto machine = [&references](MachineName name, engine::Template prefab) {
        references.PrefabMachines.at(static_cast<size_t>(name)) = std::move(prefab);
    };
    machine(MachineName::OceanBedCleaner,
            ContainerTemplate<OceanBedCleaner>(MachineName::OceanBedCleaner,
                                               {1.05f, 1, {40, 110, 170, 210}}));
    machine(MachineName::OceanCleaner,
            ContainerTemplate<OceanCleaner>(MachineName::OceanCleaner,
                                            {1.45f, 2, {30, 120, 150, 210}}));
    machine(MachineName::OceanPlasticCleaner,
            ContainerTemplate<OceanPlasticCleaner>(MachineName::OceanPlasticCleaner,
                                                   {1.15f, 1, {60, 100, 180, 210}}));
}
