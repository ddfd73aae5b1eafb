#include "trash/OceanTrashCleaner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "building/BuiltElements.h"
#include "core/Map.h"
#include "core/PlacedRecord.h"
#include "core/Utils.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"

void OceanTrashCleaner::Awake() {
    MapElementType = Enums::MapElementName::Machine;
    LastTimeTrashCollected = Now();
}

void OceanTrashCleaner::Start() {
    if (Loaded) {
        CatchUp();
        Save();
    } else {
        LastTimeTrashCollected = Now();
        if (Filled < MaxTrashCapacity) {
            StartProducingTrash();
        }
        EnsureInitialized();
    }
    BuiltElements::MarkBuilt(Name);
}

void OceanTrashCleaner::CatchUp() {
    // Whole periods since the time base each brought a unit; the time base moves on to the start
    // of the period under way. A clock set back counts nothing and starts the period now.
    const engine::DateTime now = Now();
    double elapsed = now.SecondsSince(LastTimeTrashCollected);
    if (elapsed < 0) {
        LastTimeTrashCollected = now;
        elapsed = 0;
    }
    const auto produced = static_cast<int64_t>(std::floor(elapsed / TrashGenerationTime));
    if (produced + Filled >= MaxTrashCapacity) {
        Filled = MaxTrashCapacity;
        LastTimeTrashCollected = now;
    } else {
        Filled += static_cast<int>(produced);
        LastTimeTrashCollected =
            LastTimeTrashCollected.AddSeconds(static_cast<double>(produced) * TrashGenerationTime);
        periodStart_ = LastTimeTrashCollected;
        StartProducingTrash(static_cast<float>(
            TrashGenerationTime -
            scene().services().clock().Now().SecondsSince(LastTimeTrashCollected)));
    }
    UpdateLabel();
}

void OceanTrashCleaner::StartProducingTrash() {
    if (routine_ == 0) {
        // The period runs to its start plus its full time, so a restart finds the same time left.
        periodStart_ = Now();
        StartProducingTrash(static_cast<float>(
            TrashGenerationTime - scene().services().clock().Now().SecondsSince(periodStart_)));
    }
}

void OceanTrashCleaner::StartProducingTrash(float seconds) {
    if (routine_ != 0) {
        return;
    }
    routine_ = StartCoroutine(ProduceTrash(seconds));
}

engine::Routine OceanTrashCleaner::ProduceTrash(float seconds) {
    co_await engine::WaitSeconds{seconds};
    LastTimeTrashCollected = Now();
    routine_ = 0;
    Filled = std::min(Filled + 1, MaxTrashCapacity);
    Save();  // starts the next period while there is room
}

double OceanTrashCleaner::SecondsToNextUnit() const {
    return routine_ != 0 ? std::max(0.0, TrashGenerationTime - Now().SecondsSince(periodStart_))
                         : 0.0;
}

void OceanTrashCleaner::Save() {
    UpdateLabel();
    PlacedRecord(Position)
        .Set(TIME_KEY, LastTimeTrashCollected)
        .Set(UNITS_KEY, int64_t{Filled})
        .Register(MapElementType, static_cast<int>(Name));
    if (Filled < MaxTrashCapacity) {
        StartProducingTrash();
    }
}

void OceanTrashCleaner::OnLoad(const Properties& data) {
    MapElement::OnLoad(data);
    auto time = data.find(TIME_KEY);
    auto date = time == data.end() ? std::nullopt : Utils::ParseDate(time->second);
    if (date) {
        LastTimeTrashCollected = *date;
    } else {
        engine::Log::Warning("the " + std::string(Enums::Name(Name)) + " at " +
                             Position.ToString() + " has no readable \"" + TIME_KEY +
                             "\"; its period starts now");
    }
    Filled = ReadUnits(data, UNITS_KEY, MaxTrashCapacity);
}

// The dump shows what a restart keeps, and the seconds to the next unit (null when full): the
// timer a player watches.
nlohmann::ordered_json OceanTrashCleaner::DumpState() const {
    nlohmann::ordered_json state = TrashContainer::DumpState();
    state["state"] = ProducingTrash() ? "Filling" : "Full";
    state["timer"] = ProducingTrash() ? nlohmann::ordered_json(std::lround(SecondsToNextUnit()))
                                      : nlohmann::ordered_json(nullptr);
    return state;
}
