/*
 * Keeps a building's production slots, from the player's order to the stored record. A loaded
 * building passes through two stages: OnLoad rebuilds the slots without starting a timer, then
 * Start hands each one the building and lets it catch up. An order from the menu goes through the
 * checks in Produce, and the slot then runs itself and calls back into Save. Save writes the whole
 * record anew from ProductionLine and QueueCapacity, so both must be up to date before it is
 * called.
 */
#include "production/Producer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "building/BuilderProperties.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/StoredText.h"
#include "platform/Tap.h"
#include "production/ProductProperties.h"
#include "production/ProductionHud.h"
#include "shell/NotificationManager.h"

namespace {

using json = nlohmann::json;

int ParseQueueCapacity(const Properties& data) {
    auto it = data.find(Producer::KEY_QUEUE_CAPACITY);
    if (it == data.end()) {
        return 1;
    }
    // Below 1 no order could ever be queued, and the offer to extend would be free.
    const auto stored = Utils::ParseLong(it->second);
    if (!stored || *stored < 1) {
        engine::Log::Warning("a stored queue capacity of " + engine::ShortText(it->second) +
                             " was read as 1");
        return 1;
    }
    // A tenth of the int range keeps the extension price of a loaded capacity within int:
    // 214748364 × 10 is 2147483640. The minimum is taken in 64 bits, before the cast could cut a
    // larger number.
    return static_cast<int>(std::min<int64_t>(*stored, std::numeric_limits<int32_t>::max() / 10));
}

}  // namespace

Producable* Producer::Slot(Enums::Product name) const {
    auto it = ProductionLine.find(static_cast<int>(name));
    return it == ProductionLine.end() ? nullptr : it->second.get();
}

// The checks run from queue to store to ingredients, and the first that fails decides what the
// player sees. Nothing is changed until all of them have passed.
void Producer::Produce(Enums::Product name) {
    ProductionHud* hud = ProductionHud::Find();
    ScoreManager* score = ScoreManager::Instance;
    SettingsManager* settings = SettingsManager::Instance;
    const int amount = BuilderProperties::GetProductAmount(ProducerName, name);
    if (hud == nullptr || score == nullptr || settings == nullptr || amount <= 0) {
        return;
    }
    Producable* slot = Slot(name);
    // Queued includes the run in progress, so with a capacity of 1 a second order during a run
    // gets the offer. A product without a slot skips this check, as it has nothing queued.
    if (slot != nullptr && slot->Queued >= QueueCapacity) {
        OfferQueueExtension(name);
        return;
    }
    const FoodHolderProperties& stores = settings->catalogues().foodHolders;
    const auto store = ProductProperties::Get(name).holder;
    const auto storeIndex = static_cast<size_t>(store);
    if (!stores.Available.at(storeIndex)) {
        hud->ShowInfoPopup(stores.Error.at(storeIndex), {}, {});
        return;
    }
    // A store exactly at its capacity still takes an order.
    if (auto capacity = stores.Capacity(store);
        capacity && score->FoodHolderFilled(store) > *capacity) {
        hud->ShowInfoPopup(Constants::MESSAGE_CAP_REACHED.at(storeIndex), {}, {});
        return;
    }
    // Producable::Produce checks this again, but testing here comes before a slot is made, so a
    // refused first order leaves no empty slot in the record.
    if (!Producable::IngredientsInStock(name)) {
        hud->ShowInfoPopup(MESSAGE_MISSING_INGREDIENTS, {}, {});
        return;
    }
    const float seconds =
        SpeedFactor * static_cast<float>(ProductProperties::Get(name).productionSeconds);
    if (slot == nullptr) {
        // The constructor takes whole seconds, so the cast drops a fraction: 90 seconds at a
        // factor of 0.75 gives 67, not 67.5.
        auto made = std::make_unique<Producable>(name, static_cast<int>(seconds), *this, amount);
        slot = made.get();
        ProductionLine.emplace(static_cast<int>(name), std::move(made));
    } else {
        // A timer already running keeps the wait it was started with; the next StartRun uses the
        // new time.
        slot->ProductionSeconds = seconds;
    }
    // The slot saves by itself only when it starts a run. An order queued behind a running one
    // reaches the record through the Save here.
    if (slot->Produce()) {
        score->SetExperience(1);
        Save();
    }
}

// Must be called with a hud present, which Produce has checked. The price follows the current
// capacity: 10 diamonds to go from 1 to 2, then 20 to go to 3.
void Producer::OfferQueueExtension(Enums::Product name) {
    ProductionHud* hud = ProductionHud::Find();
    const int price = QueueCapacity * 10;
    hud->ShowUpgradeMenu("You have exceeded your queue limit. Increase limit for " +
                             std::to_string(price) + " diamonds.",
                         "Purchase", [this, alive = sceneObject().Liveness(), name] {
                             ProductionHud* current = ProductionHud::Find();
                             ScoreManager* score = ScoreManager::Instance;
                             // The player may answer after the building has gone, so the liveness
                             // token is tested before any member is touched. The hud and score are
                             // looked up afresh for the same reason.
                             if (alive.expired() || current == nullptr || score == nullptr) {
                                 return;
                             }
                             current->HideUpgradeMenu();
                             // The capacity grows only once the payment has gone through;
                             // otherwise the purchase menu opens and the queue stays as it was.
                             if (!score->SetDiamonds(-QueueCapacity * 10)) {
                                 current->ShowIAPMenu();
                                 return;
                             }
                             ++QueueCapacity;
                             Save();
                             // The order passes through every check again and may still be
                             // refused, for example for a missing ingredient. The added room is
                             // saved first, so it is kept either way.
                             Produce(name);
                         });
}

void Producer::OnLoad(const Properties& data) {
    MapElement::OnLoad(data);
    QueueCapacity = ParseQueueCapacity(data);
    ProductionLine.clear();
    // A record without its line loads as a new building's: no slots.
    auto stored = data.find(KEY_PRODUCTION_LINE);
    const json line =
        stored == data.end() ? json::object() : engine::ParseJsonText<json>(stored->second);
    if (!line.is_object()) {
        engine::Log::Warning("the production line of " + Map::ElementKey(Position) +
                             " does not parse; it starts empty");
        return;
    }
    const engine::DateTime now = scene().services().clock().Now();
    // Each entry is judged alone: a bad one is skipped with a warning and the others still load.
    for (const auto& [key, value] : line.items()) {
        const auto number = Utils::ParseLong(key);
        if (!number || !Enums::IsDefined<Enums::Product>(*number)) {
            engine::Log::Warning("a slot of an unknown product " + engine::ShortText(key) +
                                 " was skipped");
            continue;
        }
        const auto product = static_cast<Enums::Product>(*number);
        const float seconds =
            SpeedFactor * static_cast<float>(ProductProperties::Get(product).productionSeconds);
        auto slot = Producable::FromJson(value, product, seconds, now);
        // FromJson falls back on the catalogue time, which is 0 for a raw product. Such a slot is
        // dropped because Initialize divides by this time.
        if (slot->ProductionSeconds <= 0) {
            engine::Log::Warning("a slot of " + std::string(Enums::Name(product)) +
                                 ", which has no production time, was skipped");
            continue;
        }
        ProductionLine[static_cast<int>(*number)] = std::move(slot);
    }
}

Properties Producer::Serialize() const {
    const engine::Clock& clock = scene().services().clock();
    // The two clock readings may lie milliseconds apart, so their difference is rounded to a whole
    // minute: 3599.998 seconds becomes 60 minutes, then 3600 seconds.
    const int utcOffset =
        static_cast<int>(std::lround(clock.Now().SecondsSince(clock.UtcNow()) / 60.0)) * 60;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    for (const auto& [product, slot] : ProductionLine) {
        line[std::to_string(product)] = slot->ToJson(utcOffset);
    }
    Properties properties;
    properties[KEY_PRODUCTION_LINE] = line.dump();
    properties[KEY_QUEUE_CAPACITY] = std::to_string(QueueCapacity);
    return properties;
}

nlohmann::ordered_json Producer::DumpState() const {
    const engine::DateTime now = scene().services().clock().Now();
    nlohmann::ordered_json line = nlohmann::ordered_json::array();
    for (const auto& [product, slot] : ProductionLine) {
        const double elapsed = now.SecondsSince(slot->LastProductionStartedAt);
        line.push_back(
            {{"product", Enums::Name(slot->Producee)},
             {"queued", slot->Queued},
             {"producing", slot->IsProducing()},
             {"productionSeconds", slot->ProductionSeconds},
             {"secondsLeft",
              slot->IsProducing() ? std::max(0.0, slot->ProductionSeconds - elapsed) : 0.0},
             {"numberOfProducts", slot->NumberOfProducts}});
    }
    return {{"queueCapacity", QueueCapacity}, {"speedFactor", SpeedFactor}, {"line", line}};
}

void Producer::Save() {
    if (Map* map = Map::Instance) {
        map->RegisterElement(MapElementType, Position, Serialize(), NameInt);
    }
}

void Producer::SetReferences() {
    for (auto& [product, slot] : ProductionLine) {
        slot->Initialize(*this, BuilderProperties::GetProductAmount(
                                    ProducerName, static_cast<Enums::Product>(product)));
    }
}

// Resuming a slot can save the record, so MapElementType and NameInt must already be set, as
// MachineProducer does in Awake.
void Producer::Start() {
    if (Loaded) {
        // The catch-up's units and the resumed slots are stored together.
        engine::StoreBatch batch(scene().services().store());
        SetReferences();
    } else {
        EnsureInitialized();
    }
    MarkBuilt();
}

void Producer::OnDestroy() {
    for (auto& [product, slot] : ProductionLine) {
        slot->Stop();
        // A building taken away makes nothing more; one closing with the game goes on later.
        if (!scene().tearingDown()) {
            NotificationManager::Cancel(slot->ReminderOwner());
        }
    }
    // ShowProducerMenu gave the hud a reference to this building, so the hud is told before the
    // object goes.
    if (ProductionHud* hud = ProductionHud::Find()) {
        hud->ForgetProducer(*this);
    }
}

void Producer::OnPointerUp(engine::Tap& tap) {
    ProductionHud* hud = ProductionHud::Find();
    // The order matters: without a hud the tap is not taken.
    if (hud == nullptr || !tap.Take()) {
        return;
    }
    hud->ShowProducerMenu(*this);
}
