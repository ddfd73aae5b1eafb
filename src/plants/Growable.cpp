/*
 * Moves a planted plant through its cycle: a tap is routed by the current State to harvesting,
 * watering or composting. Initialize has to run first, because it finds the looks that the state
 * methods switch on and off. Young hands the plant to GrowableManager's growth queue, which later
 * wakes this object and ripens it. Watering and harvesting change the state first and save last,
 * so the record holds the outcome. Score, HUD and sound are reached through singletons, and the
 * effects that need an absent one are skipped.
 */
#include "plants/Growable.h"

#include <string>

#include "building/BaseClickHandler.h"
#include "core/Constants.h"
#include "core/CoroutineHelper.h"
#include "core/Map.h"
#include "core/SharedReferences.h"
#include "economy/ScoreManager.h"
#include "hud/HUDManager.h"
#include "plants/CompostingBins.h"
#include "plants/GrowableManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Tap.h"
#include "platform/Ui.h"
#include "shell/SoundManager.h"

using Enums::GrowableState;
using Enums::GrowableType;

namespace {

/// Puts a HUD element where the camera shows a world point, measured from the canvas centre.
void PlaceOnCanvas(engine::SceneObject& element, engine::Vector3 world) {
    const engine::Scene& scene = element.scene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    // With no main camera the element keeps the placement it was created with.
    if (camera == nullptr) {
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const engine::Vector2 canvasPixel =
        engine::Canvas::ScreenToCanvas({screen.x, screen.y}, scene.screenSize);
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = &element.AddComponent<engine::RectTransform>();
    }
    // Both anchors sit at the canvas centre, so the position must be an offset from there. Taking
    // off half the reference size does that: a point at exactly half the reference size becomes
    // (0, 0).
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition =
        engine::Canvas::CanvasToUnits(canvasPixel) - engine::Canvas::kReferenceSize * 0.5f;
}

/// Harvest flights pass under the menus and popups a harvest may open.
engine::SceneObject& Flights(const HUDManager& hud) {
    // MainCanvas is dereferenced unchecked when there is no flight layer, so callers must rule out
    // a null MainCanvas first.
    return hud.FlightLayer ? *hud.FlightLayer : hud.MainCanvas->sceneObject();
}

}  // namespace

// Only stores the values and looks up the children; nothing on screen changes until SetState or
// one of the state methods runs. The lookup depends on the plant's type, so `name` must be the
// real one.
void Growable::Initialize(Coord position, int harvestedTimes, GrowableState state,
                          engine::DateTime plantedOn, Enums::GrowableName name, bool consumesWater,
                          VerticalGardenCallbackFn verticalGardenCallback) {
    Position = position;
    HarvestedTimes = harvestedTimes;
    State = state;
    PlantedOn = plantedOn;
    Name = name;
    ConsumesWater = consumesWater;
    VerticalGardenCallback = std::move(verticalGardenCallback);

    engine::SceneObject& self = sceneObject();
    YoungPlant = Root().child(0);
    GrownPlant = self.child(0);
    // A tree never dries: its child 1 is its dead look, not a watering icon.
    if (GrowableProperties::Get(name).type == GrowableType::Tree) {
        WateringIcon = nullptr;
        DeadPlant = self.child(1);
    } else {
        WateringIcon = self.child(1);
        DeadPlant = self.child(2);
    }
    GrowingAnimation = self.GetComponent<engine::Animator>();
}

void Growable::SetState() {
    switch (State) {
        case GrowableState::Dry:
            Dry(true);
            break;
        case GrowableState::Dead:
            Dead();
            break;
        // Young also lands here, so any state other than Dry or Dead is shown as ripe.
        default:
            Ripe();
            break;
    }
}

// Accepts null, so the state methods can treat all plants alike, including a tree with no watering
// icon.
void Growable::Show(engine::SceneObject* look, bool shown) {
    if (look != nullptr) {
        look->SetActive(shown);
    }
}

void Growable::Ripe() {
    State = GrowableState::Ripe;
    Show(GrownPlant, true);
    Show(DeadPlant, false);
    Show(WateringIcon, false);
    Show(YoungPlant, false);
    if (GrowingAnimation != nullptr) {
        GrowingAnimation->SetTrigger("grow");
    }
}

void Growable::Dry(bool showWater) {
    State = GrowableState::Dry;
    Show(YoungPlant, true);
    Show(WateringIcon, showWater);
    Show(DeadPlant, false);
    Show(GrownPlant, false);
}

void Growable::Dead() {
    State = GrowableState::Dead;
    Show(DeadPlant, true);
    Show(GrownPlant, false);
    Show(WateringIcon, false);
    Show(YoungPlant, false);
}

void Growable::Young() {
    // Stored records keep whole seconds, so dropping the fraction here makes the queued time equal
    // the saved one.
    PlantedOn = scene().services().clock().Now().WholeSeconds();
    // The recent PlantedOn, not the state, marks the plant as growing: Enqueue compares the
    // elapsed time with the time to mature to tell the two apart.
    State = GrowableState::Ripe;
    Show(YoungPlant, true);
    Show(GrownPlant, false);
    Show(WateringIcon, false);
    Show(DeadPlant, false);
    if (GrowableManager* manager = GrowableManager::Instance) {
        manager->Enqueue(Root(), Name, PlantedOn, Position, HarvestedTimes, State);
    }
    // Growing, the plant takes no taps until the growth timer ripens it.
    sceneObject().SetActive(false);
}

void Growable::OnPointerUp(engine::Tap& tap) {
    // The tap is claimed before the state is looked at, so even a state that does nothing uses it
    // up.
    if (!tap.Take()) {
        return;
    }
    switch (State) {
        case GrowableState::Dead:
            Compost();
            break;
        case GrowableState::Dry:
            Water();
            break;
        case GrowableState::Ripe:
            Harvest();
            break;
        case GrowableState::Young:
            break;
    }
}

void Growable::Compost() {
    // The plant is removed only after a bin has accepted it; on a refusal it stays in place and
    // can be tapped again.
    if (!CompostingBins::OfferOrTellPlayer(scene(), 1)) {
        return;
    }
    if (Map* map = Map::Instance) {
        map->UnregisterElement(Position);
    }
    // Destroying the root takes the young look along with this object, which is only one of its
    // children.
    scene().Destroy(Root());
}

void Growable::Water() {
    // Payment comes before any change, so a refused payment leaves the plant as it was. Plants
    // that water for free skip the whole block, including the experience and the OnGrowableWatered
    // event.
    if (ConsumesWater) {
        ScoreManager* score = ScoreManager::Instance;
        // With no water the score tells the player so, and the plant stays dry.
        if (score == nullptr || !score->SetWater(-1)) {
            return;
        }
        score->SetExperience(1);
        if (GrowableManager* manager = GrowableManager::Instance) {
            manager->OnGrowableWatered.Invoke(static_cast<int>(Name));
        }
    }
    for (engine::Animator* animation : WateringAnimations) {
        if (animation != nullptr) {
            animation->SetTrigger("water");
        }
    }
    // Young sets the PlantedOn and State that SaveRecord writes, so saving first would store the
    // old dry state.
    Young();
    SaveRecord();
}

// `share` scales only CO2 and experience, never the product: a share of 3 with 5 units gives three
// times the carbon and experience but 5 units.
void Growable::GiveHarvestRewards(Enums::GrowableName name, int share, int units) {
    const GrowableProperties::Entry& plant = GrowableProperties::Get(name);
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetCo2(share * plant.carbon);
        score->SetExperience(share * plant.experience);
        if (plant.product) {
            score->SetProduct(*plant.product, units, true);
        }
    }
}

void Growable::Harvest() {
    const GrowableProperties::Entry& plant = GrowableProperties::Get(Name);
    ShowParticles();
    SoundManager::PlayHarvest();
    // Counted before the limit check below, so the harvest that reaches the limit is the last:
    // with a limit of 3, the third harvest leaves the plant dead.
    ++HarvestedTimes;
    if (plant.product && ScoreManager::Instance != nullptr) {
        FlyHarvest(*plant.product);
    }
    GiveHarvestRewards(Name, 1, plant.type == GrowableType::Crop ? 5 : 1);
    if (HarvestedTimes < GrowableProperties::HarvestTimes(plant.type)) {
        // These two types must be watered before they grow again; the others start their next
        // growing period at once.
        if (plant.type == GrowableType::Plant || plant.type == GrowableType::Crop) {
            Dry(true);
        } else {
            Young();
        }
    } else {
        Dead();
    }
    SaveRecord();
}

void Growable::ShowParticles() {
    const SharedReferences* references = SharedReferences::Instance;
    const HUDManager* hud = HUDManager::Instance;
    if (references == nullptr || !references->PrefabParticles || hud == nullptr ||
        hud->MainCanvas == nullptr) {
        return;
    }
    // The flight removes itself when its last particle reaches the CO2 bar.
    engine::SceneObject& particles =
        scene().Instantiate(references->PrefabParticles, &Flights(*hud));
    // Placed after instantiation because the position is written to the new object's own
    // RectTransform, which is added if the prefab has none.
    PlaceOnCanvas(particles, Root().transform().position());
}

void Growable::FlyHarvest(Enums::Product product) {
    const SharedReferences* references = SharedReferences::Instance;
    HUDManager* hud = HUDManager::Instance;
    if (references == nullptr || !references->PrefabHarvest || hud == nullptr ||
        hud->MainCanvas == nullptr) {
        return;
    }
    engine::SceneObject& icon = scene().Instantiate(references->PrefabHarvest, &Flights(*hud));
    PlaceOnCanvas(icon, Root().transform().position());
    if (engine::SceneObject* picture = icon.child(2)) {
        if (auto* image = picture->GetComponent<engine::Image>()) {
            // The product's numeric value is the index into the icon cache, so the cache must
            // follow the order of the enum.
            image->sprite = references->ProductIconCache.at(static_cast<size_t>(product));
        }
    }
    // The click would sound as the icon lands; the flight switches it back on however it ends.
    if (SoundManager* sound = SoundManager::Instance) {
        sound->Click.active = false;
    }
    hud->MoveHarvest(icon);
}

void Growable::SaveRecord() {
    // The callback replaces the manager's save entirely, and it receives only the harvest count
    // and state, not PlantedOn.
    if (VerticalGardenCallback) {
        VerticalGardenCallback(HarvestedTimes, State);
        return;
    }
    if (GrowableManager* manager = GrowableManager::Instance) {
        manager->Save(Position, Root().transform().position(), Name, PlantedOn, HarvestedTimes,
                      State);
    }
}

engine::SceneObject& Growable::Root() const {
    engine::SceneObject* parent = sceneObject().parent();
    // A plant object without a parent counts as its own root, so callers always get a valid
    // reference.
    return parent != nullptr ? *parent : sceneObject();
}
