#include "tools/TimedHarvestTool.h"

#include <algorithm>
#include <string>

#include "building/Bounce.h"
#include "core/Map.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Tap.h"
#include "platform/TextLabel3D.h"
#include "production/ProductProperties.h"

engine::DateTime TimedHarvestTool::PeriodStartsNow() const {
    // Records keep whole seconds; so does the tool, so a restart finds it exactly as it was.
    return scene().services().clock().Now().WholeSeconds();
}

void TimedHarvestTool::Awake() {
    MapElementType = Enums::MapElementName::Tool;
    LastTimeCollected = PeriodStartsNow();
}

void TimedHarvestTool::Start() {
    if (Loaded) {
        CatchUp();
        Save();
    } else {
        LastTimeCollected = PeriodStartsNow();
        if (Filled < Kind.maxCapacity) {
            BeginPeriod();
        }
        EnsureInitialized();
    }
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->catalogues().tools[Name].currency = Enums::Currency::NotForSale;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->UpdatePrice(Name);
    }
}

void TimedHarvestTool::CatchUp() {
    float ratio = 0;
    int produced = 0;
    float rest = 0;
    // A clock set back counts nothing and starts the period now; a clock far ahead fills the
    // tool and no more.
    Utils::CalculateProduction(scene().services().clock(), LastTimeCollected, ratio, produced, rest,
                               Kind.generationTime);
    if (static_cast<int64_t>(produced) + Filled < Kind.maxCapacity) {
        Filled += produced;
        StartProducing(rest);
    } else {
        Filled = Kind.maxCapacity;
        LastTimeCollected = PeriodStartsNow();
    }
}

void TimedHarvestTool::StartProducing() {
    StartProducing(Kind.generationTime);
}

void TimedHarvestTool::BeginPeriod() {
    // The timer runs to the stored start plus a full period, so a restart finds the same time left.
    LastTimeCollected = PeriodStartsNow();
    StartProducing(static_cast<float>(
        Kind.generationTime - scene().services().clock().Now().SecondsSince(LastTimeCollected)));
}

void TimedHarvestTool::StartProducing(float seconds) {
    if (routine_ != 0) {
        return;
    }
    timerEnds_ = scene().time() + seconds;
    routine_ = StartCoroutine(Produce(seconds));
}

engine::Routine TimedHarvestTool::Produce(float seconds) {
    co_await engine::WaitSeconds{seconds};
    routine_ = 0;
    Filled = std::min(Filled + 1, Kind.maxCapacity);
    if (Filled < Kind.maxCapacity) {
        BeginPeriod();
    } else {
        LastTimeCollected = PeriodStartsNow();
    }
    Save();
}

void TimedHarvestTool::Collect() {
    ScoreManager* score = ScoreManager::Instance;
    if (score == nullptr) {
        return;
    }
    score->SetProduct(Kind.product, Filled, true);
    Filled = 0;
    Save();
    StartProducing();
}

void TimedHarvestTool::OnPointerUp(engine::Tap& tap) {
    if (!tap.Take()) {
        return;
    }
    const bool ready = Filled > 0;
    Collect();
    Bounce::Play(BuildingObject());
    // A tap that found nothing to collect says when the next unit comes.
    HUDManager* hud = HUDManager::Instance;
    const SettingsManager* settings = SettingsManager::Instance;
    if (!ready && hud != nullptr && settings != nullptr) {
        hud->ShowInfoPopup(std::string(settings->catalogues().tools[Name].displayName) + "\nNext " +
                           std::string(ProductProperties::GetName(Kind.product)) + " in " +
                           Utils::TimeLeftText(SecondsToNextUnit()) + ".");
    }
}

void TimedHarvestTool::Save() {
    if (FilledText != nullptr) {
        FilledText->SetText(std::to_string(Filled));
    }
    Map* map = Map::Instance;
    if (map == nullptr) {
        return;
    }
    Properties properties;
    properties["position"] = Map::PositionProperty(Position);
    properties[std::string(Kind.timeKey)] = Utils::DateToString(LastTimeCollected);
    properties[std::string(Kind.unitsKey)] = std::to_string(Filled);
    map->RegisterElement(MapElementType, Position, properties, static_cast<int>(Name));
}

void TimedHarvestTool::OnLoad(const Properties& data) {
    MapElement::OnLoad(data);
    // A missing or unreadable property keeps what a new tool has: the time base of now, and
    // nothing waiting.
    const std::string timeKey(Kind.timeKey);
    const std::string unitsKey(Kind.unitsKey);
    auto time = data.find(timeKey);
    auto date = time == data.end() ? std::nullopt : Utils::ParseDate(time->second);
    if (date) {
        LastTimeCollected = *date;
    } else {
        engine::Log::Warning("the " + std::string(Enums::Name(Name)) + " at " +
                             Position.ToString() + " has no readable \"" + timeKey +
                             "\"; its period starts now");
    }
    auto units = data.find(unitsKey);
    auto count = units == data.end() ? std::nullopt : Utils::ParseLong(units->second);
    if (count) {
        Filled = static_cast<int>(std::clamp<int64_t>(*count, 0, Kind.maxCapacity));
    } else {
        engine::Log::Warning("the " + std::string(Enums::Name(Name)) + " at " +
                             Position.ToString() + " has no readable \"" + unitsKey +
                             "\"; it starts empty");
    }
}

double TimedHarvestTool::SecondsToNextUnit() const {
    return routine_ != 0 ? std::max(0.0, timerEnds_ - scene().time()) : 0.0;
}

// The dump shows what a restart keeps. The time base and the countdown are left out: a
// restart re-bases them by the catch-up rules (a full tool starts its time base anew), so they
// are asked of the tool itself.
nlohmann::ordered_json TimedHarvestTool::DumpState() const {
    return {{"state", Filled >= Kind.maxCapacity ? "Full" : "Producing"}, {"filled", Filled}};
}
