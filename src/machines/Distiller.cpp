/*
 * Runs a salt timer and a one-time upgrade on top of the base class's water timer. Start sets the
 * periods and applies a loaded upgrade before it catches up on water and salt. From then on the
 * salt timer renews itself: ProduceSalt stores a new start date and calls StartSaltTimer again. A
 * tap leads through the HUD's menu to BuyUpgrade and ApplyUpgrade, which saves the Upgraded flag
 * for the next load.
 */
#include "machines/Distiller.h"

#include <algorithm>

#include "building/Bounce.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Tap.h"

namespace {
constexpr size_t kBasicModel = 1;
constexpr size_t kElectricModel = 2;
}  // namespace

void Distiller::Awake() {
    DistillerBase::Awake();
    LastTimeSaltCollected = PeriodStartsNow();
}

void Distiller::Start() {
    WaterGenerationTimeSeconds = 3600;
    SaltGenerationTime = 18000;
    // Start runs outside any input or routine step, so the catch-up keeps its own batch.
    engine::StoreBatch batch(Store());
    SettingsManager* settings = SettingsManager::Instance;
    if (Upgraded) {
        // Must come before StartWater, so water made while the game was shut counts at the
        // upgraded rate: 7200 seconds away make 4 units at 1800 each, not 2 at 3600.
        ApplyUpgrade();
    } else if (settings && settings->CurrentExperienceLevel() < UpgradeAt) {
        ShowUpgradeMarker(false);
        levelListener_ = settings->onLevelUp.Add([this] {
            const SettingsManager* s = SettingsManager::Instance;
            // The listener stays after a purchase; without the Upgraded check a later level-up
            // would bring the marker back.
            if (!Upgraded && s && s->CurrentExperienceLevel() >= UpgradeAt) {
                ShowUpgradeMarker(true);
            }
        });
    } else {
        ShowUpgradeMarker(true);
    }
    if (!Loaded) {
        Position = Utils::Vector3ToCoord(Root().transform().position());
    }
    StartWater();
    StartSalt();
    MarkBuilt();
    Save();
}

void Distiller::OnDestroy() {
    // The listener captures this, so it must go before the object does; 0 means none was added.
    if (SettingsManager* settings = SettingsManager::Instance; settings && levelListener_) {
        settings->onLevelUp.Remove(levelListener_);
    }
    DistillerBase::OnDestroy();
}

void Distiller::ShowUpgradeMarker(bool shown) {
    engine::SceneObject* basic = Root().child(kBasicModel);
    if (basic && basic->childCount() > 0) {
        basic->child(0)->SetActive(shown);
    }
}

void Distiller::StartSalt() {
    if (Loaded) {
        float ratio = 0;
        int produced = 0;
        float rest = 0;
        // A clock set back makes no salt and starts the cycle now.
        Utils::CalculateProduction(scene().services().clock(), LastTimeSaltCollected, ratio,
                                   produced, rest, SaltGenerationTime);
        if (ScoreManager* score = ScoreManager::Instance; score && produced > 0) {
            score->SetProduct(Enums::Product::Salt, produced, true);
        }
    } else {
        LastTimeSaltCollected = PeriodStartsNow();
    }
    Utils::SetDate(Store(), std::string(KEY_LAST_TIME_SALT_COLLECTED), LastTimeSaltCollected);
    StartSaltTimer();
}

void Distiller::StartSaltTimer() {
    // The timer runs to the stored start plus a full cycle, so a restart finds the same time left.
    const auto seconds =
        static_cast<float>(SaltGenerationTime - SecondsSince(LastTimeSaltCollected));
    // With a start 6000 seconds back the wait is 18000 - 6000 = 12000 seconds. The end is kept in
    // game time, which SaltSecondsLeft compares with scene().time().
    saltTimerEnds_ = scene().time() + seconds;
    StartCoroutine(ProduceSalt(seconds));
}

engine::Routine Distiller::ProduceSalt(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Must be set before StartSaltTimer, which measures the next wait from it; from the old start
    // the wait would be about zero.
    LastTimeSaltCollected = PeriodStartsNow();
    Utils::SetDate(Store(), std::string(KEY_LAST_TIME_SALT_COLLECTED), LastTimeSaltCollected);
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetProduct(Enums::Product::Salt, 1, true);
    }
    StartSaltTimer();
}

void Distiller::OnPointerUp(engine::Tap& tap) {
    const SettingsManager* settings = SettingsManager::Instance;
    HUDManager* hud = HUDManager::Instance;
    // The base method takes the tap itself, so it is still untaken on this path.
    if (settings == nullptr || hud == nullptr || Upgraded ||
        settings->CurrentExperienceLevel() < UpgradeAt) {
        DistillerBase::OnPointerUp(tap);  // nothing to offer: what it is doing, then
        return;
    }
    if (!tap.Take()) {
        return;
    }
    Bounce::Play(Root());
    hud->ShowUpgradeMenu(TEXT_UPGRADE, TEXT_UPGRADE_BUTTON, [this] { BuyUpgrade(); });
}

std::string Distiller::InfoText() const {
    return DistillerBase::InfoText() + "\nNext salt in " + Utils::TimeLeftText(SaltSecondsLeft()) +
           ".";
}

void Distiller::BuyUpgrade() {
    HUDManager* hud = HUDManager::Instance;
    if (hud == nullptr) {
        return;
    }
    // A press after the purchase closes the menu without paying again.
    if (Upgraded) {
        hud->HideUpgradeMenu();
        return;
    }
    if (hud->PayForUpgrade(UpgradePrice)) {
        ApplyUpgrade();
    }
}

// Serves both a purchase and Start with a loaded upgrade. In Start no water timer runs yet, so
// only the models, the period and the record change.
void Distiller::ApplyUpgrade() {
    Upgraded = true;
    ShowUpgradeMarker(false);
    if (engine::SceneObject* basic = Root().child(kBasicModel)) {
        basic->SetActive(false);
    }
    if (engine::SceneObject* electric = Root().child(kElectricModel)) {
        electric->SetActive(true);
    }
    if (ProducingWater()) {
        // The cycle under way finishes at the new speed.
        const double done = std::max(0.0, PeriodStartsNow().SecondsSince(LastTimeWaterCollected));
        StopProducingWater();
        StartProducingWater(static_cast<float>(0.5 * done));
    }
    // Each call halves again: 3600 becomes 1800, and a second call would make it 900. The Upgraded
    // check in BuyUpgrade and the reset to 3600 in Start prevent that.
    WaterGenerationTimeSeconds *= 0.5f;
    Save();
}

// SaveRecord writes these beside the position; OnLoad takes only the exact text "true" as
// upgraded.
Properties Distiller::RecordProperties() const {
    return {{"Upgraded", Upgraded ? "true" : "false"}};
}

void Distiller::Save() {
    SaveRecord();
}

void Distiller::OnLoad(const Properties& data) {
    DistillerBase::OnLoad(data);
    // A record without a readable "Upgraded" loads as a new distiller: basic.
    auto upgraded = data.find("Upgraded");
    Upgraded = upgraded != data.end() && upgraded->second == "true";
    if (auto date = Utils::GetDate(Store(), std::string(KEY_LAST_TIME_SALT_COLLECTED))) {
        LastTimeSaltCollected = *date;
    }
}

double Distiller::SaltSecondsLeft() const {
    return std::max(0.0, saltTimerEnds_ - scene().time());
}

nlohmann::ordered_json Distiller::DumpState() const {
    nlohmann::ordered_json state = DistillerBase::DumpState();
    state["upgraded"] = Upgraded;
    return state;
}
