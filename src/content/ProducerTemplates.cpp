#include "content/ProducerTemplates.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "building/Icons.h"
#include "content/BuildingLook.h"
#include "content/ProgressMarker.h"
#include "core/SharedReferences.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "production/MachineProducer.h"
#include "production/TidalEnergy.h"
#include "production/Workshop.h"
#include "shell/RotateEternally.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using Enums::Builder;
using Enums::MachineName;
using Enums::WorkshopName;

const engine::Sprite kTurbineTower{"TurbineTower"};
const engine::Sprite kMillTower{"MillTower"};
const engine::Sprite kRotor{"Rotor"};
const engine::Sprite kUpgradeMarker{"Upgrade"};

struct Look {
    float size;    ///< how wide the building's picture is, in cells
    Color32 base;  ///< the colour of its plinth
    BuildingLook::Footprint footprint{};
    BuildingLook::Ground ground = BuildingLook::Ground::Land;
    const engine::Sprite* model = nullptr;  ///< the picture on the island, when not its icon
};

/// Blades that turn for ever about their hub, which sits `hub` up the picture `tower` (as a share
/// of its height), `across` wide as a share of its width. They stand a little before the tower,
/// so they are drawn over it.
void AddRotor(SceneObject& tower, float hub, float across) {
    const engine::Vector2 size = tower.GetComponent<engine::SpriteRenderer>()->size();
    SceneObject& rotor =
        BuildingLook::Picture(tower, "Rotor", &kRotor, size.x * across, {0, size.y * hub, -0.02f});
    auto& blades = *rotor.GetComponent<engine::SpriteRenderer>();
    blades.SetPivot({0.5f, 0.5f});
    blades.SetRoll(true);
    rotor.AddComponent<RotateEternally>();
}

/// How long the ready badge stays over a building after a run has gone into the stock.
constexpr double kReadyBadgeSeconds = 4;

/// Over a building at work: the run that ends first, its bar and time left; a moment of
/// sparkle when a run has ended.
void Progress(SceneObject& root, SceneObject& body, const Look& look) {
    const float height = BuildingLook::kPlinthHeight + look.size + 0.05f;
    ProgressMarker& marker = ProgressMarker::Add(root, height, 0.8f);
    marker.sceneObject().transform().SetLocalPosition(BuildingLook::Middle(look.footprint) +
                                                      engine::Vector3{0, height, 0});
    marker.sparkleLift = 0.1f;
    struct Seen {
        int queued = 0;
        double readyFor = 0;
    };
    auto seen = std::make_shared<Seen>();
    SceneObject* building = &body;
    marker.read = [building, seen, &marker] {
        ProgressMarker::Reading reading;
        const auto* producer = building->GetComponent<Producer>();
        if (producer == nullptr) {
            return reading;
        }
        const engine::DateTime now = building->scene().services().clock().Now();
        int queued = 0;
        for (const auto& [product, slot] : producer->ProductionLine) {
            queued += slot->Queued;
            if (!slot->IsProducing() || slot->ProductionSeconds <= 0) {
                continue;
            }
            const double left =
                slot->ProductionSeconds - now.SecondsSince(slot->LastProductionStartedAt);
            if (!reading.busy || left < reading.secondsLeft) {
                reading.busy = true;
                reading.secondsLeft = std::max(0.0, left);
                reading.fraction = 1.0 - reading.secondsLeft / slot->ProductionSeconds;
            }
        }
        if (queued < seen->queued) {
            seen->readyFor = kReadyBadgeSeconds;
        }
        seen->queued = queued;
        seen->readyFor -= marker.scene().deltaTime();
        reading.ready = seen->readyFor > 0;
        return reading;
    };
}

/// The plinth, the model and the tappable body; returns the body, on which the behaviour goes.
SceneObject& Building(SceneObject& root, const engine::Sprite* icon, const char* name,
                      const Look& look) {
    SceneObject& model = BuildingLook::Standing(root, "Model", look.model ? look.model : icon,
                                                look.size, look.footprint, look.base, look.ground);
    if (look.model == &kMillTower) {
        AddRotor(model, 21.5f / 32, 0.8f);
    }
    engine::Scene& scene = root.scene();
    SceneObject& body = scene.CreateObject(name, &root);
    body.layer = scene.layers().Define("default");
    auto& box = body.AddComponent<engine::BoxCollider>();
    box.center = BuildingLook::OnTop(look.footprint, {0, look.size * 0.45f, 0});
    // A tap on any of its cells reaches it; a one-cell building stays shallow, so a tap on the
    // cell behind it passes over its top.
    const auto width = static_cast<float>(look.footprint.width);
    const auto depth = static_cast<float>(look.footprint.depth);
    box.size = {std::max(look.size * 0.8f, width - 0.2f), look.size * 0.9f,
                depth > 1 ? depth - 0.5f : look.size * 0.6f};
    return body;
}

engine::Template MachineTemplate(MachineName name, Builder builder, Look look) {
    return [name, builder, look](SceneObject& root) {
        SceneObject& body = Building(root, Icons::Named(name), Enums::Name(name), look);
        Progress(root, body, look);
        auto& machine = body.AddComponent<MachineProducer>();
        machine.Name = name;
        machine.ProducerName = builder;
    };
}

engine::Template WorkshopTemplate(WorkshopName name, Builder builder, Look look) {
    return [name, builder, look](SceneObject& root) {
        SceneObject& body = Building(root, Icons::Named(name), Enums::Name(name), look);
        // The wind turbine stands beside the workshop once built; the marker floats above it
        // while the upgrade is offered.
        SceneObject& turbine =
            BuildingLook::Picture(root, "WindTurbine", &kTurbineTower, 0.7f,
                                  BuildingLook::OnTop(look.footprint, {0.62f, 0, -0.55f}));
        AddRotor(turbine, 23.0f / 32, 0.75f);
        turbine.SetActive(false);
        SceneObject& marker =
            BuildingLook::Picture(root, "UpgradeMarker", &kUpgradeMarker, 0.4f,
                                  BuildingLook::OnTop(look.footprint, {0, look.size + 0.1f, 0}));
        marker.SetActive(false);
        Progress(root, body, look);
        auto& workshop = body.AddComponent<Workshop>();
        workshop.Name = name;
        workshop.ProducerName = builder;
        workshop.WindTurbine = &turbine;
        workshop.UpgradeMarker = &marker;
    };
}

engine::Template TidalEnergyTemplate(Look look) {
    return [look](SceneObject& root) {
        SceneObject& body =
            Building(root, Icons::Named(TidalEnergy::Name), Enums::Name(TidalEnergy::Name), look);
        body.AddComponent<TidalEnergy>();
        Progress(root, body, look);
    };
}

}  // namespace

void AddProducerTemplates(SharedReferences& references) {
    auto machine = [&references](MachineName name, Builder builder, Look look) {
        references.PrefabMachines.at(static_cast<size_t>(name)) =
            MachineTemplate(name, builder, look);
    };
    machine(MachineName::CleaningStation, Builder::CleaningStation, {0.8f, {150, 200, 230, 255}});
    machine(MachineName::OilExtractor, Builder::OilExtractor, {0.8f, {200, 220, 140, 255}});
    machine(MachineName::SolarOven, Builder::SolarOven, {0.8f, {245, 196, 110, 255}});
    machine(MachineName::SolarCooker, Builder::SolarCooker, {0.8f, {240, 160, 120, 255}});
    machine(MachineName::Windmill, Builder::Windmill,
            {0.86f, {220, 200, 160, 255}, {}, BuildingLook::Ground::Land, &kMillTower});
    references.PrefabMachines.at(static_cast<size_t>(TidalEnergy::Name)) =
        TidalEnergyTemplate({0.8f, {110, 170, 210, 255}, {}, BuildingLook::Ground::Water});
    auto workshop = [&references](WorkshopName name, Builder builder, Look look) {
        references.PrefabWorkshops.at(static_cast<size_t>(name)) =
            WorkshopTemplate(name, builder, look);
    };
    // The workshops take two cells each way.
    workshop(WorkshopName::Bottling, Builder::BottlingWorkshop,
             {1.45f, {170, 210, 170, 255}, {2, 2}});
    workshop(WorkshopName::Clothing, Builder::ClothingWorkshop,
             {1.45f, {220, 180, 210, 255}, {2, 2}});
}
