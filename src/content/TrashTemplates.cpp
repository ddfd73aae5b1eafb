/*
 * Registers the recycle bin and three ocean cleaners as templates, the bin in PrefabTools and the
 * cleaners in PrefabMachines. ContainerTemplate serves both tables because the enum type of the
 * name is a template parameter of its own. When a template runs, it derives the plinth, tap box
 * and label position from one Look, then links the container component to its label.
 */
#include "content/TrashTemplates.h"

#include "building/Icons.h"
#include "content/BuildingLook.h"
#include "core/SharedReferences.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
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
    // Depth is fixed at one cell; this also decides where the top of the plinth is centred.
    int width;      ///< cells along x
    Color32 plate;  ///< behind the count, in the building's own colour
    // Water is the default, so just the recycle bin has to name its ground.
    BuildingLook::Ground ground = BuildingLook::Ground::Water;
};

template <class Container, class Name>
engine::Template ContainerTemplate(Name name, Look look) {
    return [name, look](SceneObject& root) {
        engine::Scene& scene = root.scene();
        const BuildingLook::Footprint footprint{look.width, 1};
        Color32 plinth = look.plate;
        plinth.a = 255;
        BuildingLook::Standing(root, "Model", Icons::Named(name), look.size, footprint, plinth,
                               look.ground);
        // Shared by body and label, which are siblings under the root and so need the same
        // starting point.
        const engine::Vector3 top = BuildingLook::OnTop(footprint);

        SceneObject& body = scene.CreateObject(Enums::Name(name), &root);
        body.transform().SetLocalPosition(top);
        body.layer = scene.layers().Define("default");
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.center = {0, look.size * 0.45f, 0};
        // Scales with the picture, not the footprint: the two-cell cleaner at size 1.4 gets a box
        // 1.12 wide, 1.26 high and 0.84 deep.
        box.size = {look.size * 0.8f, look.size * 0.9f, look.size * 0.6f};

        SceneObject& label = scene.CreateObject("FilledText", &root);
        label.transform().SetLocalPosition(top + engine::Vector3{0, look.size + 0.1f, 0});
        auto& text = label.AddComponent<engine::TextLabel3D>();
        text.SetBackground(look.plate);
        text.SetLineHeight(0.35f);

        auto& container = body.AddComponent<Container>();
        container.FilledText = &text;
        text.SetText("0");
    };
}

}  // namespace

void AddTrashTemplates(SharedReferences& references) {
    using Enums::MachineName;
    // The bin's name indexes the tools table, so it can't go through the machine helper below.
    references.PrefabTools.at(static_cast<size_t>(RecycleBin::Name)) =
        ContainerTemplate<RecycleBin>(RecycleBin::Name,
                                      {0.8f, 1, {70, 140, 90, 210}, BuildingLook::Ground::Land});
    auto machine = [&references](MachineName name, engine::Template prefab) {
        references.PrefabMachines.at(static_cast<size_t>(name)) = std::move(prefab);
    };
    machine(MachineName::OceanBedCleaner,
            ContainerTemplate<OceanBedCleaner>(MachineName::OceanBedCleaner,
                                               {0.8f, 1, {40, 110, 170, 210}}));
    machine(
        MachineName::OceanCleaner,
        ContainerTemplate<OceanCleaner>(MachineName::OceanCleaner, {1.4f, 2, {30, 120, 150, 210}}));
    machine(MachineName::OceanPlasticCleaner,
            ContainerTemplate<OceanPlasticCleaner>(MachineName::OceanPlasticCleaner,
                                                   {0.84f, 1, {60, 100, 180, 210}}));
}
