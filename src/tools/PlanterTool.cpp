/*
 * Runs a tool that grows plants of one kind together, from planting to compost. A tap plants,
 * harvests, waters or composts, depending on the one shared record, PlantProperties; without a
 * record the tool is empty. Planting, regrowth and loading a young plant lead to a timed wait that
 * ends in the ripe state. Plants holds the copies in the scene and Growables their grown parts,
 * which exist for the code only after InitializeGrowables. Changes of state go into the record
 * first and are then saved to the map, from which OnLoad rebuilds the copies and Start resumes the
 * wait.
 */
#include "tools/PlanterTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>

#include "building/BaseClickHandler.h"
#include "core/Constants.h"
#include "core/Map.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "plants/CompostingBins.h"
#include "plants/Growable.h"
#include "plants/GrowableProperties.h"
#include "platform/Animator.h"
#include "platform/JsonText.h"
#include "platform/Physics.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Tap.h"

using Enums::GrowableState;
using json = nlohmann::ordered_json;

namespace {

constexpr const char* KEY_PLANT_PROPERTIES = "PlantProperties";
constexpr const char* KEY_HARVESTED = "Harvested";
/// Hydro and aqua garden: the harvests that regrow before the plants need water.
constexpr int HARVESTS_BETWEEN_WATERING = 4;

/// The device's offset from UTC in whole minutes.
int UtcOffsetMinutes(const engine::Clock& clock) {
    // The two clock readings can lie a fraction of a second apart, so the result is rounded:
    // 3599.999 seconds give 60 minutes, where cutting off would give 59.
    return static_cast<int>(std::lround(clock.Now().SecondsSince(clock.UtcNow()) / 60.0));
}

/// "2026-03-14T09:00:00+01:00": the local time with the device's offset.
std::string ToIso8601(engine::DateTime local, int offsetMinutes) {
    // The sign is printed on its own, so the division works on a positive number: -90 becomes
    // "-01:30".
    const int magnitude = std::abs(offsetMinutes);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.Year(),
                  local.Month(), local.Day(), local.Hour(), local.Minute(), local.Second(),
                  offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return text;
}

/// Reads the ISO 8601 form back as local time on this device: a record written under another
/// offset keeps its moment.
std::optional<engine::DateTime> FromIso8601(const std::string& text, int offsetMinutes) {
    // Static, so the pattern is compiled once. A fraction of a second is accepted but dropped, and
    // the zone may be absent.
    static const std::regex form(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(\.\d+)?(Z|([+-])(\d{2}):(\d{2}))?$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) {
        return std::nullopt;
    }
    const int month = std::stoi(m[2]), day = std::stoi(m[3]);
    const int hour = std::stoi(m[4]), minute = std::stoi(m[5]), second = std::stoi(m[6]);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    engine::DateTime moment =
        engine::DateTime::FromCivil(std::stoi(m[1]), month, day, hour, minute, second);
    // Text without a zone is taken as local time as it stands. "Z" matches group 8 but not group
    // 9, so its offset stays 0. For "09:00:00+01:00" on a device at +120 minutes, stored is 60 and
    // the moment moves by 60 * (120 - 60) = 3600 seconds, to 10:00 local time.
    if (m[8].matched) {
        int stored = 0;
        if (m[9].matched) {
            stored = (std::stoi(m[10]) * 60 + std::stoi(m[11])) * (m[9] == "-" ? -1 : 1);
        }
        moment = moment.AddSeconds(60.0 * (offsetMinutes - stored));
    }
    return moment;
}

}  // namespace

engine::DateTime PlanterTool::Now() const {
    return scene().services().clock().Now();
}

void PlanterTool::Awake() {
    MapElementType = Enums::MapElementName::Tool;
}

// Only a young plant has a timer to resume; the ripe, dry and dead states wait for a tap.
void PlanterTool::Start() {
    EnsureInitialized();
    UpdatePricing();
    if (PlantProperties && PlantProperties->State == GrowableState::Young) {
        StartGrowthWait();
    }
}

void PlanterTool::UpdatePricing() {
    SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr) {
        return;
    }
    // Only tools with the same Name count towards the limit, since the search finds planter tools
    // of other kinds too.
    int built = 0;
    for (const PlanterTool* tool : scene().FindObjectsOfType<PlanterTool>()) {
        built += tool->Name == Name ? 1 : 0;
    }
    if (built >= MAX_BUILT) {
        settings->catalogues().tools[Name].currency = Enums::Currency::NotForSale;
        if (HUDManager* hud = HUDManager::Instance) {
            hud->UpdatePrice(Name);
        }
    }
}

void PlanterTool::OnPointerUp(engine::Tap& tap) {
    HUDManager* hud = HUDManager::Instance;
    // The HUD is tested first, so without one the tap is left untaken.
    if (hud == nullptr || !tap.Take()) {
        return;
    }
    // An empty tool still takes the tap when no seed is selected, but does nothing with it.
    if (!PlantProperties) {
        if (hud->State() == Enums::HUDState::SeedSelected) {
            Plant(hud->SelectedSeed);
        }
        return;
    }
    switch (PlantProperties->State) {
        case GrowableState::Ripe:
            Harvest();
            break;
        case GrowableState::Dry:
            Water();
            break;
        case GrowableState::Dead:
            Compost();
            break;
        case GrowableState::Young:
            break;
    }
}

// The kind of seed is checked before the payment, so a refused seed costs nothing. After the
// payment nothing can turn the planting back.
void PlanterTool::Plant(Enums::GrowableName seed) {
    const GrowableProperties::Entry& entry = GrowableProperties::Get(seed);
    HUDManager* hud = HUDManager::Instance;
    ScoreManager* score = ScoreManager::Instance;
    if (entry.type != Enums::GrowableType::Plant) {
        if (hud != nullptr) {
            hud->ShowInfoPopup(Constants::MESSAGE_ONLY_PLANTS);
        }
        return;
    }
    // The player pays for all copies at once: at a price of 10, two copies cost 20. If the payment
    // fails, the tool stays empty.
    if (score == nullptr || !score->SetAmount(-entry.price * Copies(), entry.currency)) {
        return;  // the shop has opened
    }
    // Raised once for the whole planting, not once per copy.
    if (BaseClickHandler* handler = BaseClickHandler::Instance) {
        handler->OnGrowablePlanted.Invoke(static_cast<int>(seed));
    }
    OnPlanted();
    score->SetExperience(PlantingExperiencePerCopy() * Copies());
    BuildCopies(seed, true);

    GrowableObject record;
    // The saved text holds no fractions of a second, so a whole second here keeps the record the
    // same after a reload.
    record.PlantedOn = Now().WholeSeconds();
    record.TimeToMature = static_cast<float>(entry.secondsToMature);
    record.Position = Position;
    record.Name = seed;
    record.HarvestedTimes = 0;
    record.State = GrowableState::Young;
    // Save and StartGrowthWait both read PlantProperties, so the record must be in place before
    // them.
    PlantProperties = record;
    Save();
    StartGrowthWait();
}

// Fills Plants only; Growables stays empty until InitializeGrowables. Old copies are dropped from
// the lists but not destroyed here, which Compost does itself.
void PlanterTool::BuildCopies(Enums::GrowableName seed, bool planting) {
    const engine::Template& prefab = GrowableProperties::Prefab(seed);
    Plants.clear();
    Growables.clear();
    // Without a prefab or an anchor there is nothing to show, but the record and its timer work
    // on, since the loops over the copies simply find none.
    if (!prefab || PlantsParents.empty()) {
        return;
    }
    for (int i = 0; i < Copies(); ++i) {
        // Copies beyond the number of anchors share the last one: with two anchors, copies 0, 1
        // and 2 go to anchors 0, 1 and 1.
        engine::SceneObject* anchor =
            PlantsParents[std::min<size_t>(static_cast<size_t>(i), PlantsParents.size() - 1)];
        engine::SceneObject& copy = scene().Instantiate(prefab, anchor);
        copy.SetName(Enums::Name(seed));
        // Taps on the copies belong to the tool.
        if (engine::SceneObject* growable = copy.child(1)) {
            if (auto* collider = growable->GetComponent<engine::Collider>()) {
                collider->SetEnabled(false);
            }
        }
        // Past its two looks a plant carries its own marker and ground; in a tool the tool
        // shows both.
        for (size_t extra = 2; extra < copy.childCount(); ++extra) {
            copy.child(extra)->SetActive(false);
        }
        PlaceCopy(copy, i, planting);
        Plants.push_back(&copy);
    }
}

// Connects the grown part of each copy to the shared record. OnLoad lets only the first copy
// consume water, while the end of growth asks ConsumesWaterWhenGrown for each copy.
void PlanterTool::InitializeGrowables(bool consumesWaterOnFirstOnly, bool withCallback) {
    Growables.clear();
    if (!PlantProperties) {
        return;
    }
    const GrowableObject& record = *PlantProperties;
    // GrowthWait calls this while the record still says Young, so the grown parts are set up as
    // ripe.
    const GrowableState shown =
        record.State == GrowableState::Young ? GrowableState::Ripe : record.State;
    for (size_t i = 0; i < Plants.size(); ++i) {
        engine::SceneObject* child = Plants[i]->child(1);
        Growable* growable = child ? child->GetComponent<Growable>() : nullptr;
        // Growables can therefore be shorter than Plants, and i is the index in Plants, not in
        // Growables.
        if (growable == nullptr) {
            continue;
        }
        child->SetActive(true);
        const bool consumesWater =
            consumesWaterOnFirstOnly ? i == 0 : ConsumesWaterWhenGrown(static_cast<int>(i));
        Growable::VerticalGardenCallbackFn callback;
        if (withCallback) {
            callback = [this](int harvestedTimes, GrowableState state) {
                OnPlantSave(harvestedTimes, state);
            };
        }
        growable->Initialize(record.Position, record.HarvestedTimes, shown, record.PlantedOn,
                             record.Name, consumesWater, std::move(callback));
        Growables.push_back(growable);
    }
}

void PlanterTool::StartGrowthWait() {
    // At most one wait may run, or an earlier one could ripen the plants before their new time.
    if (growthWait_ != 0) {
        StopCoroutine(growthWait_);
    }
    growthWait_ = StartCoroutine(GrowthWait());
}

engine::Routine PlanterTool::GrowthWait() {
    const double remaining = PlantProperties ? PlantProperties->SecondsRemaining(Now()) : 0;
    if (remaining > 0) {
        co_await engine::WaitSeconds{remaining};
    } else {
        // A plant that is already due still waits one frame, so StartGrowthWait has stored the
        // handle before it is cleared below.
        co_await engine::NextFrame{};
    }
    growthWait_ = 0;
    // The record may have been changed or cleared during the wait, so it is tested again before
    // anything ripens.
    if (!PlantProperties || PlantProperties->State != GrowableState::Young) {
        co_return;
    }
    // Growables must be filled before the loop, as after planting or loading a young plant it is
    // empty.
    InitializeGrowables(false, SavesThroughToolWhenGrown());
    for (Growable* growable : Growables) {
        growable->Ripe();
    }
    PlantProperties->State = GrowableState::Ripe;
    Save();
}

double PlanterTool::SecondsLeft() const {
    if (!PlantProperties || PlantProperties->State != GrowableState::Young) {
        return 0;
    }
    // Rounded up, so 0.2 seconds show as 1 and the result is 0 only when the plant is due; an
    // overdue plant gives 0, not a negative number.
    return std::max(0.0, std::ceil(PlantProperties->SecondsRemaining(Now())));
}

void PlanterTool::Harvest() {
    // The caller must have checked that there is a record, as OnPointerUp does.
    GrowableObject& record = *PlantProperties;
    const GrowableProperties::Entry& plant = GrowableProperties::Get(record.Name);
    ++record.HarvestedTimes;
    // A planter tool's plant gives twice a plant's rewards, and two units of its product.
    Growable::GiveHarvestRewards(record.Name, 2, 2);
    const bool lastHarvest = record.HarvestedTimes >= GrowableProperties::HarvestTimes(plant.type);
    if (WatersEveryFifthHarvest()) {
        // The count runs on across plantings: death and replanting do not reset it.
        ++Harvested;
    }
    // Death comes before thirst: a plant on its last harvest dies even when water is due.
    // Otherwise, with Harvested starting at 0 in a tool that waters every fifth harvest, four
    // harvests raise it to 4 and regrow; the fifth makes it 5, which is above 4, so it returns to
    // 0 and the plants turn dry. Other tools turn dry after each harvest but the last.
    if (lastHarvest) {
        for (Growable* growable : Growables) {
            growable->Dead();
        }
        record.State = GrowableState::Dead;
    } else if (!WatersEveryFifthHarvest() || Harvested > HARVESTS_BETWEEN_WATERING) {
        if (WatersEveryFifthHarvest()) {
            Harvested = 0;
        }
        ShowDry();
        record.State = GrowableState::Dry;
    } else {
        Regrow();
    }
    Save();
}

// Changes only what is shown, not the record, so OnLoad can use it to restore a plant that is
// already dry.
void PlanterTool::ShowDry() {
    for (Growable* growable : Growables) {
        growable->Dry(!WatersEveryFifthHarvest());
    }
    ShowWaitingForWater(true);
}

// Starts the next growth of the same plants: HarvestedTimes is kept and only the start time moves.
// The wait is computed from PlantedOn, so that is set first. Saving is left to the callers.
void PlanterTool::Regrow() {
    for (Growable* growable : Growables) {
        growable->Young();
    }
    PlantProperties->State = GrowableState::Young;
    PlantProperties->PlantedOn = Now().WholeSeconds();
    StartGrowthWait();
}

// One unit of water serves all copies, and the experience is also 1 whatever their number.
void PlanterTool::Water() {
    ScoreManager* score = ScoreManager::Instance;
    // With no water the score tells the player so, and the plants stay dry.
    if (score == nullptr || !score->SetWater(-1)) {
        return;
    }
    score->SetExperience(1);
    for (Growable* growable : Growables) {
        for (engine::Animator* animation : growable->WateringAnimations) {
            if (animation != nullptr) {
                animation->SetTrigger("water");
            }
        }
    }
    Regrow();
    ShowWaitingForWater(false);
    Save();
}

void PlanterTool::Compost() {
    // The plants are removed only once they have been accepted, so a refusal leaves them dead in
    // the tool. CompostingBin::AddPlant takes an amount whole or not at all: with 9 of 10 places
    // filled it refuses 2.
    if (!CompostingBins::OfferOrTellPlayer(scene(), Copies())) {
        return;
    }
    for (engine::SceneObject* copy : Plants) {
        scene().Destroy(*copy);
    }
    // The lists hold plain pointers to the copies just destroyed, so they are emptied before
    // anything else can use them.
    Plants.clear();
    Growables.clear();
    PlantProperties.reset();
    Save();
}

// Called back by the grown parts. Copies share one record, so the last one to report sets its
// values.
void PlanterTool::OnPlantSave(int harvestedTimes, GrowableState state) {
    if (!PlantProperties) {
        return;
    }
    PlantProperties->HarvestedTimes = harvestedTimes;
    PlantProperties->State = state;
    Save();
}

void PlanterTool::Save() {
    Map* map = Map::Instance;
    if (map == nullptr) {
        return;
    }
    Properties properties;
    if (PlantProperties) {
        const GrowableObject& record = *PlantProperties;
        const int offset = UtcOffsetMinutes(scene().services().clock());
        // OnLoad does not read "Reaped", "Position" or "SecondsRemaining": it takes the tool's own
        // position, and the time left follows from "PlantedOn" and "TimeToMature". As the start is
        // a clock time, growth goes on while the game is closed.
        json plant = {{"PlantedOn", ToIso8601(record.PlantedOn, offset)},
                      {"TimeToMature", record.TimeToMature},
                      {"Reaped", 0},
                      {"Position", record.Position.ToString()},
                      {"Name", static_cast<int>(record.Name)},
                      {"HarvestedTimes", record.HarvestedTimes},
                      {"State", static_cast<int>(record.State)},
                      {"SecondsRemaining", record.SecondsRemaining(Now())}};
        properties[KEY_PLANT_PROPERTIES] = plant.dump();
    }
    // Written even for an empty tool, so the count towards the next watering survives composting
    // and a restart.
    if (WatersEveryFifthHarvest()) {
        properties[KEY_HARVESTED] = std::to_string(Harvested);
    }
    map->RegisterElement(MapElementType, Position, std::move(properties), static_cast<int>(Name));
}

void PlanterTool::OnLoad(const Properties& data) {
    MapElement::OnLoad(data);
    // A missing count or growth record reads as a new tool has them: none, and empty.
    Harvested = 0;
    if (auto stored = data.find(KEY_HARVESTED); WatersEveryFifthHarvest() && stored != data.end()) {
        const auto harvested = Utils::ParseLong(stored->second);
        if (!harvested) {
            throw RecordError("its \"Harvested\" is not a number");
        }
        // When the last harvest is also the fifth, 5 is saved. It reads back as 4, and the next
        // harvest still makes it 5 and brings the dry state.
        Harvested = static_cast<int>(std::clamp<int64_t>(*harvested, 0, HARVESTS_BETWEEN_WATERING));
    }
    PlantProperties.reset();
    auto stored = data.find(KEY_PLANT_PROPERTIES);
    if (stored == data.end()) {
        return;
    }
    const json plant = engine::ParseJsonText<json>(stored->second);
    // The order of the tests matters: each one makes the next legal, as reading a missing key from
    // a constant object is not allowed.
    if (!plant.is_object() || !plant.contains("Name") || !plant["Name"].is_number_integer() ||
        !Enums::IsDefined<Enums::GrowableName>(plant["Name"].get<int64_t>())) {
        throw RecordError("its \"PlantProperties\" names no plant");
    }
    GrowableObject record;
    record.Name = static_cast<Enums::GrowableName>(plant["Name"].get<int>());
    const GrowableProperties::Entry& entry = GrowableProperties::Get(record.Name);
    record.Position = Position;
    // Without a stored date the plant counts as planted now, while a date that is present but
    // unreadable rejects the record.
    record.PlantedOn = Now().WholeSeconds();
    if (plant.contains("PlantedOn")) {
        const auto plantedOn = plant["PlantedOn"].is_string()
                                   ? FromIso8601(plant["PlantedOn"].get<std::string>(),
                                                 UtcOffsetMinutes(scene().services().clock()))
                                   : std::nullopt;
        if (!plantedOn) {
            throw RecordError("its \"PlantedOn\" is not a date");
        }
        record.PlantedOn = *plantedOn;
    }
    // A growing time of 0 or less would ripen at once: the catalogue's is used instead.
    record.TimeToMature = static_cast<float>(entry.secondsToMature);
    if (plant.contains("TimeToMature") && plant["TimeToMature"].is_number() &&
        plant["TimeToMature"].get<double>() > 0) {
        record.TimeToMature = plant["TimeToMature"].get<float>();
    }
    const int64_t harvestLimit = GrowableProperties::HarvestTimes(entry.type);
    if (plant.contains("HarvestedTimes") && plant["HarvestedTimes"].is_number_integer()) {
        // Clamped as a 64-bit number before the cast, so a huge stored value ends at the harvest
        // limit instead of wrapping round.
        record.HarvestedTimes = static_cast<int>(
            std::clamp<int64_t>(plant["HarvestedTimes"].get<int64_t>(), 0, harvestLimit));
    }
    record.State = GrowableState::Young;
    if (plant.contains("State")) {
        const json& state = plant["State"];
        if (!state.is_number_integer() || !Enums::IsDefined<GrowableState>(state.get<int64_t>())) {
            throw RecordError("its plant \"State\" is out of range");
        }
        record.State = static_cast<GrowableState>(state.get<int>());
    }
    // InitializeGrowables reads the record and needs the copies, so the record is set first and
    // the copies are built next.
    PlantProperties = record;
    BuildCopies(record.Name, false);
    if (record.State == GrowableState::Young) {
        return;  // the copies show their young look; Start resumes the growth wait
    }
    InitializeGrowables(true, true);
    for (Growable* growable : Growables) {
        growable->SetState();
    }
    // The marker for missing water belongs to the tool, so it has to be shown again here.
    if (record.State == GrowableState::Dry) {
        ShowDry();
    }
}

// "state" and "plant" are present for an empty tool too. "harvests" counts those of the current
// planting, while "harvested" counts towards the next watering.
json PlanterTool::DumpState() const {
    json entry = json::object();
    if (PlantProperties) {
        entry["state"] = Enums::Name(PlantProperties->State);
        entry["plant"] = Enums::Name(PlantProperties->Name);
        entry["harvests"] = PlantProperties->HarvestedTimes;
        entry["secondsLeft"] = static_cast<int64_t>(SecondsLeft());
    } else {
        entry["state"] = "Empty";
        entry["plant"] = nullptr;
    }
    if (WatersEveryFifthHarvest()) {
        entry["harvested"] = Harvested;
    }
    return entry;
}
