#include "content/StateDump.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "building/CameraFraming.h"
#include "core/Coord.h"
#include "core/ElementState.h"
#include "core/Enums.h"
#include "core/Map.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "market/Marketplace.h"
#include "platform/DumpRegistry.h"
#include "platform/JsonText.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "production/Fridge.h"
#include "trash/TrashContainer.h"
#include "trash/TrashManager.h"

namespace {

using json = nlohmann::ordered_json;

// The element records Map keeps: the kind under "elem" + key, the properties under "elemprop".
constexpr const char* PREFIX_KIND = "elem";
constexpr const char* PREFIX_PROPERTIES = "elemprop";

/// A float as the saves write it, 7 significant digits, so 0.1 reads 0.1 and not 0.100000001.
double Decimal(float value) {
    return std::strtod(Utils::FloatToString(value).c_str(), nullptr);
}

json TypeName(Enums::MapElementName kind, int type) {
    using Enums::MapElementName;
    switch (kind) {
        case MapElementName::Growable:
            return Enums::Name(static_cast<Enums::GrowableName>(type));
        case MapElementName::Tool:
            return Enums::Name(static_cast<Enums::ToolName>(type));
        case MapElementName::Machine:
            return Enums::Name(static_cast<Enums::MachineName>(type));
        case MapElementName::Workshop:
            return Enums::Name(static_cast<Enums::WorkshopName>(type));
        default:
            return nullptr;
    }
}

/// One registered element as its record says: kind, name and anchor cell. A record that cannot
/// be read shows as what is missing, so a broken save is visible in the dump.
json Element(const engine::PreferenceStore& store, const std::string& key) {
    json element = json::object();
    const auto kindValue = store.Get(PREFIX_KIND + key);
    const int32_t* kindNumber = kindValue ? std::get_if<int32_t>(&*kindValue) : nullptr;
    const bool known =
        kindNumber != nullptr && Enums::IsDefined<Enums::MapElementName>(*kindNumber);
    const auto kind = static_cast<Enums::MapElementName>(known ? *kindNumber : 0);
    element["kind"] = known ? json(Enums::Name(kind)) : json(nullptr);
    const json properties = engine::ParseJsonText<json>(store.GetString(PREFIX_PROPERTIES + key));
    const json* type =
        properties.is_object() && properties.contains("type") && properties["type"].is_string()
            ? &properties["type"]
            : nullptr;
    const auto typeNumber = type ? Utils::ParseLong(type->get<std::string>()) : std::nullopt;
    element["name"] = known && typeNumber ? TypeName(kind, static_cast<int>(*typeNumber)) : nullptr;
    const auto cell = Coord::Parse(key);
    element["position"] = cell ? json(cell->ToString()) : json(key);
    return element;
}

json Elements(const engine::Scene& scene) {
    json elements = json::array();
    if (const Map* map = Map::Instance) {
        const engine::PreferenceStore& store = scene.services().store();
        const auto live = scene.FindObjectsOfType<ElementState>(true);
        for (const std::string& key : map->MapKeys) {
            json element = Element(store, key);
            // A live element adds what only it knows: its timers, stores and queues.
            const auto cell = Coord::Parse(key);
            for (const ElementState* state : live) {
                if (cell && state->StateCell() == *cell) {
                    element.update(state->DumpState());
                }
            }
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

json Resources() {
    const ScoreManager* score = ScoreManager::Instance;
    if (score == nullptr) {
        return nullptr;
    }
    return {{"money", Decimal(score->Money())},
            {"diamonds", score->Diamond()},
            {"water", score->Water()},
            {"co2", score->Co2Total()},
            {"experience", score->ExperienceTotal()}};
}

json Levels() {
    const SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return nullptr;
    }
    return {{"experience", settings->CurrentExperienceLevel()},
            {"co2", settings->CurrentCo2Level()},
            {"land", settings->LandLevel()}};
}

json Products() {
    json products = json::object();
    if (const ScoreManager* score = ScoreManager::Instance) {
        for (int i = 0; i < Enums::Count<Enums::Product>(); ++i) {
            const auto product = static_cast<Enums::Product>(i);
            if (const int32_t count = score->ProductScore(product); count != 0) {
                products[Enums::Name(product)] = count;
            }
        }
    }
    return products;
}

/// The trash containers in the order the recycling game draws from them, each with its units
/// and, for a cleaner, the seconds to its next unit.
json TrashContainers(const engine::Scene& scene) {
    json containers = json::array();
    for (const TrashContainer* container : TrashContainer::All(scene)) {
        json entry = {{"name", TypeName(container->MapElementType, container->TypeNumber())},
                      {"position", container->Position.ToString()}};
        entry.update(container->DumpState());
        containers.push_back(std::move(entry));
    }
    return containers;
}

/// The fridge, or null while none stands: whether it works today, whether it is the bigger one,
/// and the units it holds against what it can hold.
json FridgeSection(const engine::Scene& scene) {
    const Fridge* fridge = scene.FindObjectOfType<Fridge>(true);
    const ScoreManager* score = ScoreManager::Instance;
    const SettingsManager* settings = SettingsManager::Instance;
    if (fridge == nullptr || score == nullptr || settings == nullptr) {
        return nullptr;
    }
    const auto capacity = settings->catalogues().foodHolders.Capacity(Fridge::FoodHolderName);
    return {{"watered", fridge->Watered},
            {"upgraded", fridge->Upgraded},
            {"units", score->FoodHolderFilled(Fridge::FoodHolderName)},
            {"capacity", capacity ? json(*capacity) : json(nullptr)}};
}

/// The trash spots in the manager's order, each littered or clean, and the seconds until the
/// hourly timer litters the next clean one (null while none runs).
json TrashSpots() {
    json spots = json::array();
    const TrashManager* manager = TrashManager::Instance;
    if (manager == nullptr || manager->Trash == nullptr) {
        return spots;
    }
    for (size_t i = 0; i < manager->Trash->childCount(); ++i) {
        const engine::SceneObject& spot = *manager->Trash->child(i);
        spots.push_back({{"look", spot.name()},
                         {"cell", Utils::Vector3ToCoord(spot.transform().position()).ToString()},
                         {"littered", spot.activeSelf()}});
    }
    return spots;
}

json Trash(const engine::Scene& scene) {
    const TrashManager* manager = TrashManager::Instance;
    json timer = manager && manager->Generating() ? json(std::lround(manager->SecondsToNextTrash()))
                                                  : json(nullptr);
    return {{"spots", TrashSpots()},
            {"timer", std::move(timer)},
            {"containers", TrashContainers(scene)}};
}

/// The marketplace's offers top first, as a restart finds them, or null until it opens at
/// level 4. The markers and a sale's animation pass with the moment and are left out.
json Market() {
    const Marketplace* market = Marketplace::Instance;
    if (market == nullptr || !market->Initialized) {
        return nullptr;
    }
    json offers = json::array();
    for (const MarketplaceItem& offer : market->Entries) {
        offers.push_back({{"product", Enums::Name(offer.Product)},
                          {"amount", offer.Amount},
                          {"price", Decimal(offer.Price)},
                          {"marked", offer.Locked}});
    }
    return {{"offers", std::move(offers)}};
}

/// The camera's zoom against the view that frames the island (1).
json CameraSection() {
    const CameraFraming* framing = CameraFraming::Instance;
    if (framing == nullptr) {
        return nullptr;
    }
    return {{"zoom", Decimal(framing->Zoom())}};
}

}  // namespace

void BuildStateDump(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("DumpRegistry");
    auto& registry = object.AddComponent<engine::DumpRegistry>();
    registry.Add("resources", object, Resources);
    registry.Add("levels", object, Levels);
    registry.Add("products", object, Products);
    registry.Add("elements", object, [&scene] { return Elements(scene); });
    registry.Add("trash", object, [&scene] { return Trash(scene); });
    registry.Add("market", object, Market);
    registry.Add("fridge", object, [&scene] { return FridgeSection(scene); });
    registry.Add("camera", object, CameraSection);
}
