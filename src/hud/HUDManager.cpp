/*
 * Keeps the HUD state with its stack and copies the economy's figures onto the counters. Awake
 * registers the HUD; Start resets the state, subscribes to the economy's events and then draws the
 * counters once, because the events only report later changes. After that a change event runs the
 * matching Update method, which reads the current figures from the managers. The state moves
 * either by replacement, through SetState and ChangeState, or by PushState and PopState, which
 * cover the previous state and return to it. OnDestroy undoes the subscriptions and registrations.
 */
#include "hud/HUDManager.h"

#include <string>

#include "core/Constants.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/InfoPopupPanel.h"
#include "hud/LandPanel.h"
#include "hud/ShedPanel.h"
#include "hud/ShopPanel.h"
#include "platform/DumpRegistry.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "shell/SoundManager.h"

using Enums::HUDState;

namespace {

void SetText(engine::Text* label, std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
}

void SetBar(engine::RectTransform* bar, float progress, float max) {
    if (bar != nullptr) {
        Utils::SetProgress(*bar, progress, max);
    }
}

std::string Fraction(int64_t part, int64_t whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

}  // namespace

// --- State -----------------------------------------------------------------------------------

bool HUDManager::IsWorldState() const {
    switch (state_) {
        case HUDState::Initialized:
        case HUDState::SeedSelected:
        case HUDState::ToolSelected:
        case HUDState::MachineSelected:
        case HUDState::WorkshopSelected:
            return true;
        default:
            return false;
    }
}

// Replaces the current state and leaves the stack alone, so states pushed earlier still wait
// beneath. The event comes last, so listeners that ask for State() already get the new one.
void HUDManager::SetState(HUDState next) {
    engine::Log::Info(std::string("Old State: ") + Enums::Name(state_));
    state_ = next;
    engine::Log::Info(std::string("New State: ") + Enums::Name(state_));
    OnStateChange.Invoke();
}

// Moves only from the expected state. Otherwise it returns false with no log line and no event, so
// a caller can use the result to decide whether to show its panel.
bool HUDManager::ChangeState(HUDState correctState, HUDState nextState) {
    if (state_ != correctState) {
        return false;
    }
    SetState(nextState);
    return true;
}

// Covers the current state with newState. From Initialized, pushing TaskComplete leaves the stack
// as [Initialized], and one PopState brings Initialized back. Each push therefore needs its own
// pop.
void HUDManager::PushState(HUDState newState) {
    // A second task-complete popup does not stack on the first.
    if (newState == HUDState::TaskComplete && state_ == HUDState::TaskComplete) {
        return;
    }
    engine::Log::Info(std::string("Before push: ") + Enums::Name(state_));
    stateStack_.push_back(state_);
    state_ = newState;
    engine::Log::Info(std::string("After push: ") + Enums::Name(state_));
    OnStateChange.Invoke();
}

void HUDManager::PopState() {
    // A pop without a matching push keeps the state and raises no event, and it avoids calling
    // back() on an empty vector, which is undefined.
    if (stateStack_.empty()) {
        engine::Log::Warning("error caught: the HUD state stack is empty; the state stays " +
                             std::string(Enums::Name(state_)));
        return;
    }
    engine::Log::Info(std::string("Before pop: ") + Enums::Name(state_));
    state_ = stateStack_.back();
    stateStack_.pop_back();
    engine::Log::Info(std::string("After pop: ") + Enums::Name(state_));
    OnStateChange.Invoke();
}

// --- Start-up --------------------------------------------------------------------------------

void HUDManager::Start() {
    stateStack_.clear();
    // Assigned directly rather than through SetState, so the reset raises no OnStateChange.
    state_ = HUDState::Initialized;
    // A harvest flight cut short by the last run's end left the click silenced.
    if (SoundManager* sound = SoundManager::Instance) {
        sound->Click.active = true;
    }
    // Subscribing comes before the first drawing below, so a change made from here on reaches the
    // counters.
    HookEconomy();
    UpdateMoney();
    UpdateDiamond();
    UpdateExperience();
    UpdateCo2();
    UpdateWater();
    // Walks the product values as consecutive numbers from 0 to Count - 1, so the enum must stay
    // without gaps.
    for (int p = 0; p < Enums::Count<Enums::Product>(); ++p) {
        UpdateProductAmount(static_cast<Enums::Product>(p));
    }
    UpdateMenus();
    if (Land != nullptr) {
        Land->FillTable();
    }
    if (Menus != nullptr) {
        Menus->Init(*this);
        Menus->HideAll();
    }
    if (ShedMenus != nullptr) {
        Utils::SetActive(false, {ShedMenus->ShedMenu});
    }
    if (Info != nullptr) {
        Info->Close();
    }
    if (Shop != nullptr) {
        Shop->HookPacks();
    }
    AddDumpSections();
}

void HUDManager::Awake() {
    // Registered as soon as the scene is built, so the economy's first refusal finds the HUD.
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->SetHud(this);
    }
    Register(this);
}

void HUDManager::AddDumpSections() {
    engine::DumpRegistry* registry = engine::DumpRegistry::Find(scene());
    if (registry == nullptr) {
        return;
    }
    // The section lambdas read the HUD when they are called, so a dump shows the state of that
    // moment and not that of Start.
    registry->Add("hud", sceneObject(), [this] {
        nlohmann::ordered_json stack = nlohmann::ordered_json::array();
        for (HUDState entry : stateStack_) {
            stack.push_back(Enums::Name(entry));
        }
        return nlohmann::ordered_json{{"state", Enums::Name(state_)}, {"stack", std::move(stack)}};
    });
    registry->Add("popup", sceneObject(), [this]() -> nlohmann::ordered_json {
        const std::string* message = Info ? Info->ShownMessage() : nullptr;
        if (message == nullptr) {
            return nullptr;
        }
        return *message;
    });
    registry->Add("panel", sceneObject(), [this]() -> nlohmann::ordered_json {
        const engine::SceneObject* panel = OpenPanel();
        if (panel == nullptr) {
            return nullptr;
        }
        return panel->name();
    });
}

void HUDManager::OnDestroy() {
    UnhookEconomy();
    Unregister(this);
    // Clears the registration only while it still points to this HUD, so a newer HUD that has
    // registered in the meantime keeps its place.
    if (SettingsManager* settings = SettingsManager::Instance;
        settings && settings->hud() == this) {
        settings->SetHud(nullptr);
    }
}

// Subscribes through one helper that also stores the matching removal in unhooks_, so a listener
// added here needs no separate clean-up code.
void HUDManager::HookEconomy() {
    // Each listener is removed when the HUD goes, unless its manager has gone first.
    auto hook = [this](const engine::Behaviour& owner, auto& event, auto listener) {
        auto handle = event.Add(std::move(listener));
        // The event is captured by reference and lives inside its manager. The liveness token is
        // tested first, because removing from an event whose manager has been destroyed would
        // touch freed memory.
        unhooks_.push_back([alive = owner.sceneObject().Liveness(), &event, handle] {
            if (!alive.expired()) {
                event.Remove(handle);
            }
        });
    };
    // Wraps an Update method without parameters as a listener. The product event carries an
    // argument, so it gets its own lambda below.
    auto refresh = [this](void (HUDManager::*update)()) {
        return [this, update] { (this->*update)(); };
    };
    if (SettingsManager* settings = SettingsManager::Instance) {
        // A land expansion runs UpdateCo2 because that method also ends by deciding again whether
        // the land button shows.
        hook(*settings, settings->onLandUp, refresh(&HUDManager::UpdateCo2));
    }
    if (ScoreManager* score = ScoreManager::Instance) {
        hook(*score, score->OnMoneyChanged, refresh(&HUDManager::UpdateMoney));
        hook(*score, score->OnDiamondChanged, refresh(&HUDManager::UpdateDiamond));
        hook(*score, score->OnWaterChanged, refresh(&HUDManager::UpdateWater));
        hook(*score, score->OnExperienceChanged, refresh(&HUDManager::UpdateExperience));
        hook(*score, score->OnCo2Changed, refresh(&HUDManager::UpdateCo2));
        hook(*score, score->OnProductAmountChanged,
             [this](int product) { UpdateProductAmount(static_cast<Enums::Product>(product)); });
    }
}

void HUDManager::UnhookEconomy() {
    for (const auto& unhook : unhooks_) {
        unhook();
    }
    // Emptying the list makes a second call harmless and lets HookEconomy start from a clean list.
    unhooks_.clear();
}

// --- Counters --------------------------------------------------------------------------------

void HUDManager::UpdateMoney() {
    if (const ScoreManager* score = ScoreManager::Instance) {
        SetText(MoneyText, Utils::FloatToString(score->Money()));
    }
}

void HUDManager::UpdateDiamond() {
    if (const ScoreManager* score = ScoreManager::Instance) {
        SetText(DiamondText, std::to_string(score->Diamond()));
    }
}

void HUDManager::UpdateExperience() {
    const ScoreManager* score = ScoreManager::Instance;
    const SettingsManager* settings = SettingsManager::Instance;
    if (score == nullptr || settings == nullptr) {
        return;
    }
    const int target = settings->NextExperienceLevelAt();
    // A target of 0 means there is no next level to count towards, so the label shows the full
    // text and the bar is set to 1 of 1 instead of using 0 as its maximum.
    if (target != 0) {
        SetText(ExperienceText, Fraction(score->ExperienceThisLevel(), target));
        SetBar(ExperienceProgressBar, static_cast<float>(score->ExperienceThisLevel()),
               static_cast<float>(target));
    } else {
        SetText(ExperienceText, std::string(Constants::TEXT_FULL));
        SetBar(ExperienceProgressBar, 1, 1);
    }
}

void HUDManager::UpdateCo2() {
    const ScoreManager* score = ScoreManager::Instance;
    const SettingsManager* settings = SettingsManager::Instance;
    if (score == nullptr || settings == nullptr) {
        return;
    }
    const int64_t thisLevel = score->Co2ThisLevel();
    const int target = settings->NextCo2LevelAt();
    // With a target of 100, a level total of 30 reads "30/100", while 100 or more reads as full. A
    // target of 0 also reads as full, since 0 is not below 0.
    std::string text =
        thisLevel < target ? Fraction(thisLevel, target) : std::string(Constants::TEXT_FULL);
    SetText(Co2Text, text);
    SetText(Co2Text2, text);
    // A target of 0 (the last CO2 level) shows a full bar rather than dividing by it.
    SetBar(Co2ProgressBar, static_cast<float>(thisLevel), static_cast<float>(target));
    UpdateLandMenuButton();
}

void HUDManager::UpdateWater() {
    const ScoreManager* score = ScoreManager::Instance;
    const SettingsManager* settings = SettingsManager::Instance;
    if (score == nullptr || settings == nullptr) {
        return;
    }
    SetText(WaterText, Fraction(score->Water(), settings->MaxWaterCapacity()));
    SetBar(WaterProgressBar, static_cast<float>(score->Water()),
           static_cast<float>(settings->MaxWaterCapacity()));
}

// OnLandAvailable is raised on every call while more land can be bought, not just when that first
// becomes true. UpdateCo2 calls this on each CO2 change, so listeners must expect repeats.
void HUDManager::UpdateLandMenuButton() {
    const SettingsManager* settings = SettingsManager::Instance;
    const bool eligible = settings != nullptr && settings->ElibigleForMoreLand();
    if (Land != nullptr) {
        Land->ShowButton(eligible);
    }
    if (eligible) {
        OnLandAvailable.Invoke();
    }
}

// --- Return from the background ----------------------------------------------------------------

void HUDManager::OnApplicationPause(bool paused) {
    if (paused) {
        paused_ = true;
        return;
    }
    // A resume counts only after a recorded pause, so a lone resume notice does not reload the
    // game.
    if (!paused_) {
        return;
    }
    // Cleared even when PreventReloading holds the reload back, so this pause cannot trigger one
    // at a later resume.
    paused_ = false;
    // Real-time progress is recomputed from the store by a fresh start, as after a restart.
    if (!PreventReloading) {
        scene().services().requestedScene = 0;
    }
}
