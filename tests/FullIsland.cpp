/*
 * Drives the game's own managers to turn a started scene into a crowded island, so the manager
 * singletons must exist before Build runs. Land is bought first because buildings and plants look
 * for available cells, then buildings claim ground outward from the centre, producers get work,
 * and plants take cells that are still free. One sorted cell list serves both placement passes. A
 * step that finds no room is skipped, so the returned counts can be lower than the numbers asked
 * for.
 */
#include "FullIsland.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "building/BuilderProperties.h"
#include "core/Map.h"
#include "core/MapElement.h"
#include "core/SharedReferences.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "plants/GrowableManager.h"
#include "plants/GrowableProperties.h"
#include "platform/Clock.h"
#include "platform/Math.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "production/Producer.h"
#include "production/ProductProperties.h"

namespace {

using Enums::GrowableName;
using Enums::MachineName;
using Enums::MapElementName;
using Enums::ToolName;
using Enums::WorkshopName;

/// Nine kinds that grow for 20 minutes or more, so a test or a benchmark never sees them ripen.
constexpr std::array<GrowableName, 9> kPlants = {
    GrowableName::AppleTree,          GrowableName::TeaTree,
    GrowableName::WhitePeaceLily,     GrowableName::YellowChrysanthemum,
    GrowableName::LemonTree,          GrowableName::OakTree,
    GrowableName::EnglishIvy,         GrowableName::GoldenPothos,
    GrowableName::RedEyedDracaenaBush};

// The number in name means nothing without kind, which tells whether it is a ToolName, a
// MachineName or a WorkshopName.
struct Building {
    MapElementName kind;
    int name;
};
/// The working buildings, placed round-robin.
constexpr std::array<Building, 14> kBuildings = {{
    {MapElementName::Workshop, static_cast<int>(WorkshopName::Bottling)},
    {MapElementName::Machine, static_cast<int>(MachineName::CleaningStation)},
    {MapElementName::Tool, static_cast<int>(ToolName::Beehive)},
    {MapElementName::Machine, static_cast<int>(MachineName::Distiller)},
    {MapElementName::Machine, static_cast<int>(MachineName::OilExtractor)},
    {MapElementName::Tool, static_cast<int>(ToolName::MushroomFarm)},
    {MapElementName::Workshop, static_cast<int>(WorkshopName::Clothing)},
    {MapElementName::Machine, static_cast<int>(MachineName::SolarOven)},
    {MapElementName::Tool, static_cast<int>(ToolName::FishingRod)},
    {MapElementName::Machine, static_cast<int>(MachineName::DistillerL2)},
    {MapElementName::Machine, static_cast<int>(MachineName::SolarCooker)},
    {MapElementName::Tool, static_cast<int>(ToolName::ShrimpCage)},
    {MapElementName::Machine, static_cast<int>(MachineName::Windmill)},
    {MapElementName::Machine, static_cast<int>(MachineName::TidalEnegry)},
}};

/// The cells of the island's square around its centre, nearest first.
std::vector<Coord> CellsNearestFirst(int radius) {
    std::vector<Coord> cells;
    for (int x = -radius; x <= radius; ++x) {
        for (int y = -radius; y <= radius; ++y) {
            cells.push_back({x, y});
        }
    }
    // Squared distances order the cells as well as true ones. The stable sort keeps ties in the
    // order of the loops above, so the layout is repeatable: radius 1 gives (0,0), then (-1,0),
    // (0,-1), (0,1), (1,0), then the corners.
    std::stable_sort(cells.begin(), cells.end(), [](Coord a, Coord b) {
        return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
    });
    return cells;
}

// The grid's y becomes the world's z, and height stays 0.
engine::Vector3 CellPosition(Coord cell) {
    return {static_cast<float>(cell.x), 0, static_cast<float>(cell.y)};
}

void BuyAllLand(ScoreManager& score, SettingsManager& settings) {
    // One level up at a time, as the game grants them.
    while (settings.CurrentExperienceLevel() < SettingsManager::LAST_EXPERIENCE_LEVEL) {
        // This loop ends only when the last level is reached, so each pass has to bring the level
        // closer.
        score.SetExperience(3'000);
    }
    while (settings.LandLevel() < SettingsManager::LAST_LAND_LEVEL) {
        score.SetCo2(100'000);
        score.SetMoney(100'000);
        // A refused expansion would repeat forever, so it ends the buying, and the caller sees the
        // lower level in Built::landLevel.
        if (!settings.ExpandLand()) {
            break;
        }
    }
}

/// The game's placement of a building once the player's tap has found its cell: the price,
/// the building under its container, its claim and its first record, in one batch.
template <class Catalogue>
bool Place(engine::Scene& scene, Catalogue& catalogue, MapElementName kind, int nameNumber,
           const std::vector<Coord>& cells) {
    using Name = std::decay_t<decltype(std::declval<typename Catalogue::Entry&>().name)>;
    // The enum type comes from the catalogue entry's own name field, which lets one template serve
    // tools, machines and workshops.
    const auto name = static_cast<Name>(nameNumber);
    const auto& entry = catalogue[name];
    // A one-of-a-kind building already placed is no longer offered.
    if (entry.currency == Enums::Currency::NotForSale) {
        return false;
    }
    Map& map = *Map::Instance;
    const bool onOcean = kind != MapElementName::Workshop && entry.builtOn == MapElementName::Ocean;
    std::optional<Solution> place;
    for (const Coord& cell : cells) {
        if (onOcean) {
            Coord ocean;
            // The ray drops from height 5 straight onto the cell. The cell it reports must equal
            // the one asked for, and must be unoccupied.
            const engine::Ray down{{static_cast<float>(cell.x), 5, static_cast<float>(cell.y)},
                                   engine::Vector3::Down()};
            if (map.IsOcean(down, ocean) && ocean == cell && !map.IsCellOccupied(cell)) {
                // An ocean building claims one cell, so both corners are that cell and the entry's
                // width and height play no part.
                place = Solution{0, cell, cell};
            }
        } else if (map.IsLandAvailable(cell)) {
            // An available cell may still have no room for the whole footprint; the result is then
            // empty and the search moves on to the next cell.
            place = Utils::Accomodate(cell, entry.width, entry.height);
        }
        if (place) {
            break;
        }
    }
    if (!place) {
        return false;
    }
    // Opened only once a place is known, so a failed search charges nothing. It stays open until
    // the function returns, covering the price, the claim and whatever Placed() stores.
    engine::StoreBatch batch(scene.services().store());
    ScoreManager::Instance->SetAmount(-entry.price, entry.currency);
    engine::SceneObject& building =
        scene.Instantiate(Catalogue::Prefab(name), onOcean ? map.Ocean : map.LandContainer());
    Map::KeepUnscaled(building);
    building.transform().SetPosition(CellPosition(place->topLeft));
    map.PutMapElementSize(kind, place->topLeft, place->bottomRight, place->topLeft);
    // Placed() comes last, when the building already has its position and its cells are claimed.
    if (auto* element = building.GetComponentInChildren<Placeable>(true)) {
        element->Placed();
    }
    return true;
}

/// Fills the queue of the first product the producer can make from stock it is given.
bool QueueRuns(Producer& producer) {
    ScoreManager& score = *ScoreManager::Instance;
    for (const auto& yield : BuilderProperties::ProductList(producer.ProducerName)) {
        for (const auto& ingredient : ProductProperties::Get(yield.product).recipe) {
            // Enough for a full queue: a capacity of 3 and an amount of 2 make 6.
            score.SetProduct(ingredient.product, producer.QueueCapacity * ingredient.amount, true);
        }
        for (int run = 0; run < producer.QueueCapacity; ++run) {
            producer.Produce(yield.product);
        }
        // The outcome of Produce is read from the slot. With no slot or nothing queued, the next
        // product is tried, and stock given for this one is not taken back.
        if (const Producable* slot = producer.Slot(yield.product); slot && slot->Queued > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

FullIsland::Built FullIsland::Build(engine::Scene& scene) const {
    ScoreManager& score = *ScoreManager::Instance;
    SettingsManager& settings = *SettingsManager::Instance;
    Catalogues& catalogues = settings.catalogues();
    BuyAllLand(score, settings);
    // Placing and planting deduct prices without checking the balance, so the funds are made ample
    // beforehand.
    score.SetMoney(10'000'000);
    score.SetDiamonds(1'000'000);
    scene.RunFrame(1 / 60.0f);

    Built built;
    built.landLevel = settings.LandLevel();
    // Radius 30 gives 61 by 61, or 3,721 candidate cells.
    const std::vector<Coord> cells = CellsNearestFirst(30);
    // Buildings first, on the cells nearest the centre; the plants fill the land around them.
    for (int i = 0; i < buildings; ++i) {
        // Index 14 wraps to the first entry, so 60 buildings make four full rounds plus the first
        // four kinds again.
        const Building what = kBuildings[static_cast<size_t>(i) % kBuildings.size()];
        bool placed = false;
        switch (what.kind) {
            case MapElementName::Tool:
                placed = Place(scene, catalogues.tools, what.kind, what.name, cells);
                break;
            case MapElementName::Machine:
                placed = Place(scene, catalogues.machines, what.kind, what.name, cells);
                break;
            // Any kind other than Tool or Machine is looked up among the workshops, so a new kind
            // in kBuildings needs its own case.
            default:
                placed = Place(scene, catalogues.workshops, what.kind, what.name, cells);
                break;
        }
        built.buildings += placed ? 1 : 0;
    }
    scene.RunFrame(1 / 60.0f);
    for (Producer* producer : scene.FindObjectsOfType<Producer>()) {
        // A producer adds at most 1, however many runs it queued.
        built.queuedSlots += QueueRuns(*producer) ? 1 : 0;
    }
    GrowableManager& growables = *GrowableManager::Instance;
    // Read once, so all the plants share one start time.
    const engine::DateTime now = scene.services().clock().Now();
    for (const Coord& cell : cells) {
        if (built.plants == plants) {
            break;
        }
        if (!Map::Instance->IsLandAvailable(cell)) {
            continue;
        }
        engine::StoreBatch batch(scene.services().store());
        // Indexed by plants placed, not cells visited, so skipped cells do not disturb the
        // rotation: 150 plants give the first six kinds 17 each and the other three 16.
        const GrowableName kind = kPlants[static_cast<size_t>(built.plants) % kPlants.size()];
        score.SetAmount(-GrowableProperties::Get(kind).price,
                        GrowableProperties::Get(kind).currency);
        growables.InstantiateGrowable(CellPosition(cell), kind, now, 0, true,
                                      Enums::GrowableState::Ripe);
        ++built.plants;
    }
    scene.RunFrame(1 / 60.0f);
    return built;
}
