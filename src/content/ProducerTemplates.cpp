#include "content/ProducerTemplates.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "building/Icons.h"
#include "content/ProgressMarker.h"
#include "core/SharedReferences.h"
#include "platform/GroundRenderer.h"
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

const engine::Sprite kWindTurbine{"Windmill"};
const engine::Sprite kUpgradeMarker{"Upgrade"};
/// The plate lies with the paving, under every standing picture.
constexpr int kBaseOrder = 4;

struct Look {
    float size;    ///< how tall the building stands, in cells
    Color32 base;  ///< the colour of its plate
};

SceneObject& Picture(SceneObject& parent, const char* name, const engine::Sprite* sprite,
                     float size, Color32 colour, engine::Vector3 at = {}) {
    SceneObject& object = parent.scene().CreateObject(name, &parent);
    object.transform().localPosition = at;
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.sprite = sprite;
    picture.size = {size, size};
    picture.color = colour;
    return object;
}

/// How long the ready badge stays over a building after a run has gone into the stock.
constexpr double kReadyBadgeSeconds = 4;

/// Over a building at work: the run that ends first, its bar and time left; a moment of
/// sparkle when a run has ended.
void Progress(SceneObject& root, SceneObject& body, float size) {
    ProgressMarker& marker = ProgressMarker::Add(root, size * 0.95f + 0.05f, 0.8f);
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

/// The base, the model and the tappable body; returns the body, on which the behaviour goes.
SceneObject& Building(SceneObject& root, const engine::Sprite* icon, const char* name, Look look) {
    // A plate a little smaller than the building, with a darker rim.
    auto& plate = root.scene().CreateObject("Base", &root).AddComponent<engine::GroundRenderer>();
    plate.order = kBaseOrder;
    const float half = look.size * 0.45f;
    const Color32 rim{static_cast<uint8_t>(look.base.r * 3 / 4),
                      static_cast<uint8_t>(look.base.g * 3 / 4),
                      static_cast<uint8_t>(look.base.b * 3 / 4), look.base.a};
    plate.AddQuad({-half, -half}, {half, half}, rim);
    plate.AddQuad({-half + 0.04f, -half + 0.04f}, {half - 0.04f, half - 0.04f}, look.base, 0.001f);
    Picture(root, "Model", icon, look.size, {255, 255, 255, 255});
    engine::Scene& scene = root.scene();
    SceneObject& body = scene.CreateObject(name, &root);
    body.layer = scene.layers().Define("default");
    auto& box = body.AddComponent<engine::BoxCollider>();
    box.center = {0, look.size * 0.45f, 0};
    box.size = {look.size * 0.8f, look.size * 0.9f, look.size * 0.6f};
    return body;
}

engine::Template MachineTemplate(MachineName name, Builder builder, Look look) {
    return [name, builder, look](SceneObject& root) {
        SceneObject& body = Building(root, Icons::Named(name), Enums::Name(name), look);
        Progress(root, body, look.size);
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
        SceneObject& turbine = Picture(root, "WindTurbine", &kWindTurbine, look.size * 0.6f,
                                       {255, 255, 255, 255}, {look.size * 0.45f, 0, 0});
        turbine.AddComponent<RotateEternally>();
        turbine.SetActive(false);
        SceneObject& marker = Picture(root, "UpgradeMarker", &kUpgradeMarker, 0.4f,
                                      {255, 255, 255, 255}, {0, look.size + 0.1f, 0});
        marker.SetActive(false);
        Progress(root, body, look.size);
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
        Progress(root, body, look.size);
    };
}

}  // namespace

void AddProducerTemplates(SharedReferences& references) {
    auto machine = [&references](MachineName name, Builder builder, Look look) {
        references.PrefabMachines.at(static_cast<size_t>(name)) =
            MachineTemplate(name, builder, look);
    };
    machine(MachineName::CleaningStation, Builder::CleaningStation, {0.95f, {150, 200, 230, 230}});
    machine(MachineName::OilExtractor, Builder::OilExtractor, {0.95f, {200, 220, 140, 230}});
    machine(MachineName::SolarOven, Builder::SolarOven, {0.95f, {245, 196, 110, 230}});
    machine(MachineName::SolarCooker, Builder::SolarCooker, {0.95f, {240, 160, 120, 230}});
    machine(MachineName::Windmill, Builder::Windmill, {1.1f, {220, 200, 160, 230}});
    references.PrefabMachines.at(static_cast<size_t>(TidalEnergy::Name)) =
        TidalEnergyTemplate({0.9f, {110, 170, 210, 230}});
    auto workshop = [&references](WorkshopName name, Builder builder, Look look) {
        references.PrefabWorkshops.at(static_cast<size_t>(name)) =
            WorkshopTemplate(name, builder, look);
    };
    workshop(WorkshopName::Bottling, Builder::BottlingWorkshop, {1.6f, {170, 210, 170, 230}});
    workshop(WorkshopName::Clothing, Builder::ClothingWorkshop, {1.6f, {220, 180, 210, 230}});
}
