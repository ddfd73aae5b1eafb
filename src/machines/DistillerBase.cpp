#include "machines/DistillerBase.h"

#include <algorithm>
#include <cmath>

#include "building/Bounce.h"
#include "building/BuiltElements.h"
#include "core/Map.h"
#include "core/PlacedRecord.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Tap.h"

engine::DateTime DistillerBase::PeriodStartsNow() const {
    return scene().services().clock().Now().WholeSeconds();
}

double DistillerBase::SecondsSince(engine::DateTime base) const {
    return scene().services().clock().Now().SecondsSince(base);
}

engine::PreferenceStore& DistillerBase::Store() const {
    return scene().services().store();
}

engine::SceneObject& DistillerBase::Root() const {
    engine::SceneObject* parent = sceneObject().parent();
    return parent ? *parent : sceneObject();
}

void DistillerBase::Placed() {
    if (!Loaded) {
        Position = Utils::Vector3ToCoord(Root().transform().position());
        Save();
    }
}

void DistillerBase::Awake() {
    LastTimeWaterCollected = PeriodStartsNow();
}

void DistillerBase::OnDestroy() {
    if (ScoreManager* score = ScoreManager::Instance; score && joined_) {
        score->Distillers.Leave(*this);
    }
}

void DistillerBase::SetWaterTimeBase(engine::DateTime when) {
    LastTimeWaterCollected = when;
    Utils::SetDate(Store(), waterKey_, when);
}

void DistillerBase::StartWater() {
    ScoreManager* score = ScoreManager::Instance;
    const SettingsManager* settings = SettingsManager::Instance;
    if (score == nullptr || settings == nullptr) {
        return;
    }
    score->Distillers.Join(*this);
    joined_ = true;
    const int64_t capacity = settings->MaxWaterCapacity();
    if (!Loaded) {
        SetWaterTimeBase(PeriodStartsNow());
        if (score->Water() < capacity) {
            StartProducingWater();
        }
        return;
    }
    const float period = WaterGenerationTime();
    const engine::DateTime base = std::min(LastTimeWaterCollected, PeriodStartsNow());
    // A clock set back counts nothing, and the period starts now.
    const double ratio = std::max(0.0, SecondsSince(base)) / period;
    const int64_t produced = static_cast<int64_t>(std::floor(ratio));
    if (score->Water() + produced < capacity) {
        // The cycle under way runs on with its rest before the counter is told, so the timer
        // agrees with the time base and a second restart credits nothing twice.
        SetWaterTimeBase(base.AddSeconds(static_cast<double>(produced) * period).WholeSecondsUp());
        StartProducingWater(static_cast<float>(period - SecondsSince(LastTimeWaterCollected)));
        score->SetWater(static_cast<int>(produced));
    } else {
        // Far ahead: the tank is filled, never overfilled.
        SetWaterTimeBase(PeriodStartsNow());
        score->SetWater(static_cast<int>(capacity - score->Water()));
    }
}

void DistillerBase::StartProducingWater() {
    if (waterRoutine_ != 0) {
        return;
    }
    // A full period begins now, also after the tank stood full: the time base follows, or a
    // restart would credit the idle time as water made.
    SetWaterTimeBase(PeriodStartsNow());
    StartProducingWater(
        static_cast<float>(WaterGenerationTime() - SecondsSince(LastTimeWaterCollected)));
}

void DistillerBase::StartProducingWater(float seconds) {
    if (waterRoutine_ != 0) {
        return;
    }
    waterTimerEnds_ = scene().time() + seconds;
    waterRoutine_ = StartCoroutine(ProduceWater(seconds));
}

void DistillerBase::StopProducingWater() {
    if (waterRoutine_ != 0) {
        StopCoroutine(waterRoutine_);
        waterRoutine_ = 0;
    }
}

engine::Routine DistillerBase::ProduceWater(float seconds) {
    co_await engine::WaitSeconds{seconds};
    SetWaterTimeBase(PeriodStartsNow());
    waterRoutine_ = 0;
    // Starts the next full period while water stays below capacity; refused at capacity.
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetWater(1);
    }
}

double DistillerBase::WaterSecondsLeft() const {
    return waterRoutine_ != 0 ? std::max(0.0, waterTimerEnds_ - scene().time()) : 0.0;
}

void DistillerBase::OnPointerUp(engine::Tap& tap) {
    HUDManager* hud = HUDManager::Instance;
    if (hud == nullptr || !tap.Take()) {
        return;
    }
    Bounce::Play(Root());
    hud->ShowInfoPopup(InfoText());
}

std::string DistillerBase::InfoText() const {
    std::string text;
    if (const SettingsManager* settings = SettingsManager::Instance) {
        text = std::string(settings->catalogues().machines[Name].displayName) + "\n";
    }
    return text + (ProducingWater()
                       ? "Next water in " + Utils::TimeLeftText(WaterSecondsLeft()) + "."
                       : std::string("The water tank is full."));
}

void DistillerBase::MarkBuilt() {
    BuiltElements::MarkBuilt(Name);
}

void DistillerBase::SaveRecord() {
    PlacedRecord record(Position);
    for (const auto& [name, value] : RecordProperties()) {
        record.Set(name, value);
    }
    record.Register(Enums::MapElementName::Machine, NameInt);
}

void DistillerBase::OnLoad(const Properties& data) {
    Loaded = true;
    Position = PlacedRecord(data).position();
    if (auto date = Utils::GetDate(Store(), waterKey_)) {
        LastTimeWaterCollected = *date;
    }
}

bool DistillerBase::Relocate() {
    Map* map = Map::Instance;
    return map != nullptr &&
           map->MoveElement(Position, Utils::Vector3ToCoord(Root().transform().position()), *this);
}

// The dump shows what a restart keeps. The time bases and countdowns are left out: a restart
// re-bases them by the catch-up rules (a full tank takes a new time base), so they are asked of
// the distiller itself.
nlohmann::ordered_json DistillerBase::DumpState() const {
    return {{"state", ProducingWater() ? "Producing" : "Idle"},
            {"waterGenerationTime", WaterGenerationTime()}};
}
