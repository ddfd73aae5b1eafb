// Planting and building on a tap: the ground test, the footprint, the price, then the plant or
// the building. Every check runs before anything changes, and the payment and what it buys are
// stored together, so a refused tap costs nothing and a game killed mid-tap never keeps half.
#include "building/BaseClickHandler.h"

#include "core/Map.h"
#include "core/MapElement.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "plants/GrowableManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "shell/SoundManager.h"

namespace {

using Enums::Currency;
using Enums::HUDState;
using Enums::MapElementName;

/// Reaches the ground the camera shows at a screen point: a ray's length to spare.
constexpr float kGroundRayLength = 100;

engine::Vector3 CellPosition(Coord cell) {
    return {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)};
}

void PlayBuildSound(MapElementName kind) {
    switch (kind) {
        case MapElementName::Tool:
            SoundManager::PlayTool();
            break;
        case MapElementName::Machine:
            SoundManager::PlayMachine();
            break;
        default:
            SoundManager::PlayWorkshop();
            break;
    }
}

/// Drops the selection after a building is placed; the plough stays, to plough more ground.
void UnselectAfterBuilding(HUDManager& hud, MapElementName kind) {
    switch (kind) {
        case MapElementName::Tool:
            if (hud.SelectedTool != Enums::ToolName::Plough) {
                hud.UnselectTool();
            }
            break;
        case MapElementName::Machine:
            hud.UnselectMachine();
            break;
        default:
            hud.UnselectWorkshop();
            break;
    }
}

}  // namespace

void BaseClickHandler::Click(engine::Vector2 screenPoint) {
    HUDManager* hud = HUDManager::Instance;
    SettingsManager* settings = SettingsManager::Instance;
    if (hud == nullptr || settings == nullptr) {
        return;
    }
    Catalogues& catalogues = settings->catalogues();
    switch (hud->State()) {
        case HUDState::SeedSelected:
            PlantSeed(*hud, screenPoint);
            break;
        case HUDState::ToolSelected:
            PlaceBuilding(*hud, screenPoint, catalogues.tools, hud->SelectedTool,
                          MapElementName::Tool);
            break;
        case HUDState::MachineSelected:
            PlaceBuilding(*hud, screenPoint, catalogues.machines, hud->SelectedMachine,
                          MapElementName::Machine);
            break;
        case HUDState::WorkshopSelected:
            PlaceBuilding(*hud, screenPoint, catalogues.workshops, hud->SelectedWorkshop,
                          MapElementName::Workshop);
            break;
        default:
            break;
    }
}

std::optional<Coord> BaseClickHandler::GroundTest(HUDManager& hud, engine::Vector2 screenPoint,
                                                  MapElementName builtOn) const {
    const Map* map = Map::Instance;
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (map == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    Coord cell;
    if (builtOn == MapElementName::Ocean) {
        if (!map->IsOcean(ray, cell) || map->IsCellOccupied(cell)) {
            hud.ShowInfoPopup(Constants::MESSAGE_BUILD_ON_OCEAN);
            return std::nullopt;
        }
        return cell;
    }
    // Land: the ray must meet the floor, on a cell clear of the shore and of other elements.
    if (!engine::Physics::Raycast(scene(), ray, kGroundRayLength, map->FloorLayerMask)) {
        return std::nullopt;
    }
    if (map->IsShore(ray, cell) || map->IsCellOccupied(cell)) {
        return std::nullopt;
    }
    return cell;
}

void BaseClickHandler::PlantSeed(HUDManager& hud, engine::Vector2 screenPoint) {
    ScoreManager* score = ScoreManager::Instance;
    GrowableManager* growables = GrowableManager::Instance;
    if (score == nullptr || growables == nullptr) {
        return;
    }
    const Enums::GrowableName seed = hud.SelectedSeed;
    const GrowableProperties::Entry& entry = GrowableProperties::Get(seed);
    if (entry.currency == Currency::NotForSale) {
        hud.ShowInfoPopup(Constants::MESSAGE_CANNOT_BUY);
        return;
    }
    if (entry.type == Enums::GrowableType::Crop) {
        // Crops are sown on ploughed ground; while a tutorial step blocks the world for a
        // placement, a crop's tap beside the plough is dropped without a word.
        if (!Block3DWorld) {
            hud.ShowInfoPopup(Constants::MESSAGE_BUILD_ON_PLOUGH);
        }
        return;
    }
    const std::optional<Coord> cell = GroundTest(hud, screenPoint, MapElementName::Empty);
    if (!cell) {
        return;
    }
    if (!score->SetAmount(-entry.price, entry.currency)) {
        return;  // the shop has opened
    }
    score->SetExperience(1);
    OnGrowablePlanted.Invoke(static_cast<int>(seed));
    growables->InstantiateGrowable(CellPosition(*cell), seed, scene().services().clock().Now(), 0,
                                   true, Enums::GrowableState::Ripe);
    SoundManager::PlayPlant();
    OnBuild.Invoke();
}

template <class Name, class Catalogue>
void BaseClickHandler::PlaceBuilding(HUDManager& hud, engine::Vector2 screenPoint,
                                     Catalogue& catalogue, Name name, MapElementName kind) {
    ScoreManager* score = ScoreManager::Instance;
    Map* map = Map::Instance;
    if (score == nullptr || map == nullptr) {
        return;
    }
    const auto& entry = catalogue[name];
    if (entry.currency == Currency::NotForSale) {
        hud.ShowInfoPopup(Constants::MESSAGE_CANNOT_BUY);
        return;
    }
    const MapElementName builtOn =
        kind == MapElementName::Workshop ? MapElementName::Empty : entry.builtOn;
    const std::optional<Coord> cell = GroundTest(hud, screenPoint, builtOn);
    if (!cell) {
        return;
    }
    const std::optional<Solution> place = Utils::Accomodate(*cell, entry.width, entry.height);
    if (!place) {
        hud.ShowInfoPopup(Constants::MESSAGE_CANNOT_BUILD);
        return;
    }
    const engine::Template& prefab = Catalogue::Prefab(name);
    if (!prefab) {
        engine::Log::Warning(std::string("there is no template to build ") + Enums::Name(name));
        return;
    }
    if (!score->SetAmount(-entry.price, entry.currency)) {
        return;  // the shop has opened
    }
    OnBuild.Invoke();
    engine::SceneObject* parent =
        builtOn == MapElementName::Ocean ? map->Ocean : map->LandContainer();
    engine::SceneObject& building = scene().Instantiate(prefab, parent);
    Map::KeepUnscaled(building);
    building.transform().SetPosition(CellPosition(place->topLeft));
    map->PutMapElementSize(kind, place->topLeft, place->bottomRight, place->topLeft);
    // The building's first record is written with its claim and its price, in the batch of this
    // tap, so a game killed now keeps all three or none of them.
    if (auto* element = building.GetComponentInChildren<Placeable>(true)) {
        element->Placed();
    }
    UnselectAfterBuilding(hud, kind);
    PlayBuildSound(kind);
}
