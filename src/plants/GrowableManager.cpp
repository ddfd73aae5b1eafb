#include "plants/GrowableManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "building/ToolProperties.h"
#include "core/Map.h"
#include "core/MapElement.h"
#include "core/Utils.h"
#include "plants/Growable.h"
#include "plants/GrowableProperties.h"
#include "platform/DumpRegistry.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "shell/NotificationManager.h"

using Enums::GrowableState;
using Enums::MapElementName;

namespace {

/// The ripening moment of a queue entry: the queue is kept in this order.
engine::DateTime RipensAt(const GrowableObject& entry) {
    return entry.PlantedOn.AddSeconds(entry.TimeToMature);
}

bool IsGone(const GrowableObject& entry) {
    return entry.RootAlive.expired() || entry.Root->destroyed();
}

/// The owner of a plant's "has grown" reminder: its cell, which it keeps for life.
std::string ReminderOwner(const GrowableObject& entry) {
    return "plant " + entry.Position.ToString();
}

/// Schedules the plant's one reminder, due when it ripens; a new one replaces the plant's last.
void Remind(const GrowableObject& entry, engine::DateTime now) {
    const std::string displayName(GrowableProperties::GetName(entry.Name));
    // Whole milliseconds between the two moments, so the same plant gets the same reminder at
    // every start and the stored one is kept.
    const int64_t delayMs = RipensAt(entry).ticksMs - now.ticksMs;
    NotificationManager::ShowNotificationAfter(
        Enums::NotificationType::GrowableMatured, std::max<int64_t>(delayMs, 0), displayName,
        "Your " + displayName + " has grown.", ReminderOwner(entry));
}

/// The state a record stores: a growing plant is kept as ripe with its planting time.
int StoredState(GrowableState state) {
    return static_cast<int>(state == GrowableState::Young ? GrowableState::Ripe : state);
}

}  // namespace

double GrowableObject::SecondsRemaining(engine::DateTime now) const {
    return TimeToMature - now.SecondsSince(PlantedOn);
}

engine::DateTime GrowableManager::Now() const {
    return scene().services().clock().Now();
}

void GrowableManager::Awake() {
    if (Map* map = Map::Instance) {
        map->SetRecreator(MapElementName::Growable,
                          [this](const ElementRecord& record) { Recreate(record); });
    } else {
        engine::Log::Warning("no map in the scene: stored plants are not recreated");
    }
    if (auto* registry = engine::DumpRegistry::Find(scene())) {
        registry->Add("plants", sceneObject(), [this] { return DumpPlants(); });
    }
}

void GrowableManager::OnDestroy() {
    if (Map* map = Map::Instance) {
        map->SetRecreator(MapElementName::Growable, {});
    }
}

engine::SceneObject& GrowableManager::InstantiateGrowable(engine::Vector3 position,
                                                          Enums::GrowableName name,
                                                          engine::DateTime plantedOn,
                                                          int harvestedTimes, bool save,
                                                          GrowableState state) {
    engine::Scene& s = scene();
    const Coord cell = Utils::Vector3ToCoord(position);
    // The record keeps whole seconds; so does the plant, so a restart finds it exactly as it was.
    plantedOn = plantedOn.WholeSeconds();
    if (state == GrowableState::Young) {
        state = GrowableState::Ripe;
    }
    // Also reached while the map loads, outside any input.
    engine::StoreBatch batch(s.services().store());
    engine::SceneObject* root = nullptr;
    {
        engine::Scene::ConstructionScope building(s);
        root = &s.Instantiate(GrowableProperties::Prefab(name));
        root->SetName(Enums::Name(name));
        root->transform().SetPosition(position);
        if (GrowableProperties::Get(name).type == Enums::GrowableType::Crop) {
            AddPloughedGround(*root);
        }
    }
    if (Map* map = Map::Instance) {
        // A loaded plant finds its cell claimed already; claiming it again would only rewrite
        // the same allocations once per plant at every start.
        const MapElementName* claimed = map->map.Find(cell);
        if (save || claimed == nullptr || *claimed != MapElementName::Growable ||
            !map->Areas.Contains(cell)) {
            map->PutMapElementSize(MapElementName::Growable, cell, cell, cell);
        }
    }
    Enqueue(*root, name, plantedOn, cell, harvestedTimes, state);
    if (save) {
        Save(cell, root->transform().position(), name, plantedOn, harvestedTimes, state);
    }
    return *root;
}

void GrowableManager::AddPloughedGround(engine::SceneObject& root) {
    const engine::Template& plough = ToolProperties::Prefab(Enums::ToolName::Plough);
    if (!plough) {
        return;
    }
    engine::SceneObject& ground = scene().Instantiate(plough, &root);
    ground.SetName("PloughedGround");
    // The patch is only the ground the crop stands on: its own behaviour must not start, save
    // or take taps. The copy is still being built, so switching it off keeps it asleep.
    if (auto* patch = ground.GetComponentInChildren<MapElement>(true)) {
        patch->sceneObject().SetActive(false);
    }
}

void GrowableManager::Enqueue(engine::SceneObject& root, Enums::GrowableName name,
                              engine::DateTime plantedOn, Coord position, int harvestedTimes,
                              GrowableState state) {
    GrowableObject entry;
    entry.Root = &root;
    entry.RootAlive = root.Liveness();
    entry.PlantedOn = plantedOn;
    entry.TimeToMature = static_cast<float>(GrowableProperties::Get(name).secondsToMature);
    entry.Position = position;
    entry.Name = name;
    entry.HarvestedTimes = harvestedTimes;
    entry.State = state == GrowableState::Young ? GrowableState::Ripe : state;
    // A dry or dead plant is not growing: it shows its state whatever the clock says, so a
    // clock set back cannot bring a dead plant back to ripeness.
    if (entry.State != GrowableState::Ripe || entry.SecondsRemaining(Now()) <= 0) {
        if (Growable* growable = Activate(entry)) {
            growable->SetState();
        }
        return;
    }
    Remind(entry, Now());
    // Kept sorted by placing each plant after those that ripen no later, as a stable sort would;
    // the timer waits for the first, so only a new first plant restarts it.
    auto place = std::upper_bound(
        GrowableObjects.begin(), GrowableObjects.end(), RipensAt(entry),
        [](engine::DateTime at, const GrowableObject& queued) { return at < RipensAt(queued); });
    const bool first = place == GrowableObjects.begin();
    GrowableObjects.insert(place, std::move(entry));
    if (first || routine_ == 0) {
        RestartTimer();
    }
}

void GrowableManager::Save(Coord mapPosition, engine::Vector3 position, Enums::GrowableName name,
                           engine::DateTime plantedOn, int harvestedTimes, GrowableState state) {
    Map* map = Map::Instance;
    if (map == nullptr) {
        return;
    }
    Properties record;
    record["position"] = Utils::Vector3ToString(position);
    record["plantedOn"] = Utils::DateToString(plantedOn);
    record["harvestedTimes"] = std::to_string(harvestedTimes);
    record["state"] = std::to_string(StoredState(state));
    map->RegisterElement(MapElementName::Growable, mapPosition, std::move(record),
                         static_cast<int>(name));
}

void GrowableManager::Recreate(const ElementRecord& record) {
    const Properties& data = record.data;
    const auto name = static_cast<Enums::GrowableName>(record.type);
    const auto position = Utils::StringToVector3(RequireProperty(data, "position"));
    if (!position) {
        throw RecordError("its \"position\" does not parse");
    }
    const auto plantedOn = Utils::ParseDate(RequireProperty(data, "plantedOn"));
    if (!plantedOn) {
        throw RecordError("its \"plantedOn\" is not a date");
    }
    const auto harvested = Utils::ParseLong(RequireProperty(data, "harvestedTimes"));
    if (!harvested) {
        throw RecordError("its \"harvestedTimes\" is not a number");
    }
    const auto state = Utils::ParseLong(RequireProperty(data, "state"));
    // A record holds ripe (or growing), dry or dead; never young.
    if (!state || *state < static_cast<int>(GrowableState::Ripe) ||
        *state > static_cast<int>(GrowableState::Dead)) {
        throw RecordError("its \"state\" is out of range");
    }
    const int64_t harvestLimit =
        GrowableProperties::HarvestTimes(GrowableProperties::Get(name).type);
    const int harvestedTimes = static_cast<int>(std::clamp<int64_t>(*harvested, 0, harvestLimit));
    InstantiateGrowable(*position, name, *plantedOn, harvestedTimes, false,
                        static_cast<GrowableState>(*state));
}

Growable* GrowableManager::Activate(const GrowableObject& entry) {
    if (IsGone(entry)) {
        return nullptr;
    }
    engine::SceneObject* tappable = entry.Root->child(1);
    Growable* growable = tappable ? tappable->GetComponent<Growable>() : nullptr;
    if (growable == nullptr) {
        engine::Log::Error("error caught: the plant " + entry.Root->name() + " at " +
                           entry.Position.ToString() + " has no Growable on its child 1");
        return nullptr;
    }
    tappable->SetActive(true);
    growable->Initialize(entry.Position, entry.HarvestedTimes, entry.State, entry.PlantedOn,
                         entry.Name, true, {});
    return growable;
}

void GrowableManager::DropDestroyed() {
    std::erase_if(GrowableObjects, [](const GrowableObject& entry) {
        if (!IsGone(entry)) {
            return false;
        }
        // A plant gone before it ripened will not grow: its reminder goes with it.
        NotificationManager::Cancel(ReminderOwner(entry));
        return true;
    });
}

void GrowableManager::RestartTimer() {
    if (routine_ != 0) {
        StopCoroutine(routine_);
        routine_ = 0;
    }
    DropDestroyed();
    // With plants queued the timer always waits before it ends, so the id it gets stays its own.
    if (!GrowableObjects.empty()) {
        routine_ = StartCoroutine(GrowthTimer());
    }
}

engine::Routine GrowableManager::GrowthTimer() {
    while (!GrowableObjects.empty()) {
        // Each queued plant's reminder was scheduled as it joined the queue.
        const double remaining = GrowableObjects.front().SecondsRemaining(Now());
        co_await engine::WaitSeconds{remaining};

        // A plant destroyed while the timer waited is dropped, never touched.
        DropDestroyed();
        const engine::DateTime now = Now();
        while (!GrowableObjects.empty() && GrowableObjects.front().SecondsRemaining(now) <= 0) {
            const GrowableObject ripe = GrowableObjects.front();
            GrowableObjects.erase(GrowableObjects.begin());
            if (Growable* growable = Activate(ripe)) {
                growable->Ripe();
            }
        }
    }
    routine_ = 0;
}

const GrowableObject* GrowableManager::Find(const engine::SceneObject& root) const {
    for (const GrowableObject& entry : GrowableObjects) {
        if (entry.Root == &root && !IsGone(entry)) {
            return &entry;
        }
    }
    return nullptr;
}

nlohmann::ordered_json GrowableManager::DumpPlants() const {
    struct Shown {
        Coord cell;
        nlohmann::ordered_json plant;
    };
    std::vector<Shown> shown;
    const engine::DateTime now = Now();
    for (const Growable* growable : scene().FindObjectsOfType<Growable>(true)) {
        const engine::SceneObject* root = growable->sceneObject().parent();
        if (root == nullptr || root->destroyed()) {
            continue;
        }
        nlohmann::ordered_json plant;
        if (growable->sceneObject().activeSelf()) {
            plant["kind"] = Enums::Name(growable->Name);
            plant["cell"] = growable->Position.ToString();
            plant["state"] = Enums::Name(growable->State);
            plant["harvests"] = growable->HarvestedTimes;
            plant["secondsLeft"] = 0;
            shown.push_back({growable->Position, std::move(plant)});
        } else if (const GrowableObject* entry = Find(*root)) {
            plant["kind"] = Enums::Name(entry->Name);
            plant["cell"] = entry->Position.ToString();
            plant["state"] = Enums::Name(GrowableState::Young);
            plant["harvests"] = entry->HarvestedTimes;
            // Whole seconds, rounded up, as a countdown shows them.
            plant["secondsLeft"] =
                static_cast<int64_t>(std::ceil(std::max(entry->SecondsRemaining(now), 0.0)));
            shown.push_back({entry->Position, std::move(plant)});
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        return a.cell.x != b.cell.x ? a.cell.x < b.cell.x : a.cell.y < b.cell.y;
    });
    // A garden shows its one plant in several pots; the cell holds one plant all the same.
    shown.erase(std::unique(shown.begin(), shown.end(),
                            [](const Shown& a, const Shown& b) { return a.cell == b.cell; }),
                shown.end());
    nlohmann::ordered_json plants = nlohmann::ordered_json::array();
    for (Shown& s : shown) {
        plants.push_back(std::move(s.plant));
    }
    return plants;
}
