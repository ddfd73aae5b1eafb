// The director: start-up, the stored record, the triggers and the queue.
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "building/BaseClickHandler.h"
#include "core/UnifiedEvents.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Canvas.h"
#include "platform/DumpRegistry.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"

using Enums::HUDState;
using Enums::Tutorials;

namespace {

// Guards the cast in Load: a stored integer becomes a Tutorials value only when the enumeration
// defines it.
bool IsTutorial(int value) {
    return Enums::IsDefined<Tutorials>(value);
}

}  // namespace

// --- Scripts ---------------------------------------------------------------------------------

void TutorialManager::RegisterScript(Tutorials tutorial, Script script) {
    scripts_[tutorial] = std::move(script);
}

// A registered but empty function counts as no script, since calling one would throw.
// CommenceTutorial relies on this check before Dispatch uses scripts_.at().
bool TutorialManager::HasScript(Tutorials tutorial) const {
    auto found = scripts_.find(tutorial);
    return found != scripts_.end() && static_cast<bool>(found->second);
}

// The enumerator's value is the index into the array; at() throws on a value past its end instead
// of reading beyond it.
bool TutorialManager::Shown(Tutorials tutorial) const {
    return TutorialShown.at(static_cast<size_t>(tutorial));
}

// --- Start-up --------------------------------------------------------------------------------

void TutorialManager::Awake() {
    if (HUDManager* hud = HUDManager::Instance) {
        hud->SetGuide(this);
    }
}

void TutorialManager::Start() {
    // The triggers are hooked before Load because Load may start a tutorial at once, and a script
    // that waits for a deed needs the relays in place.
    HookTriggers();
    ScreenHalfW = static_cast<int>(engine::Canvas::kReferenceSize.x) / 2;
    Load();
    StartCoroutine(Blink());
    StartCoroutine(MoveCameraTo(engine::Routine{}));
    AddDumpSection();
}

// The hooked lambdas capture this, so they have to be gone from the other singletons' events
// before the director is.
void TutorialManager::OnDestroy() {
    UnhookTriggers();
    if (HUDManager* hud = HUDManager::Instance) {
        hud->SetGuide(nullptr);
    }
}

// For each subscription a closure that undoes it is kept in unhooks_. The closure looks the
// singleton up again instead of holding a pointer, because the publisher may already be destroyed
// when the director is torn down.
void TutorialManager::HookTriggers() {
    if (SettingsManager* settings = SettingsManager::Instance) {
        const auto handle = settings->onLevelUp.Add([this] { OnLevelUp(); });
        unhooks_.push_back([handle] {
            if (SettingsManager* s = SettingsManager::Instance) {
                s->onLevelUp.Remove(handle);
            }
        });
    }
    if (HUDManager* hud = HUDManager::Instance) {
        const auto handle = hud->OnStateChange.Add([this] { OnStateChanged(); });
        unhooks_.push_back([handle] {
            if (HUDManager* h = HUDManager::Instance) {
                h->OnStateChange.Remove(handle);
            }
        });
    }
    // The relays: a waiting step adds one listener, which hears the next deed only.
    auto relay = [this](engine::SimpleEvent& own) {
        // The returned closure keeps a reference to one of the director's own events, so it is
        // valid only as long as the director, which UnhookTriggers takes care of.
        return [this, &own] {
            // A deed counts as a step only when a script is waiting for it; building something
            // with no listener leaves step_ alone. The count goes up before Invoke, so listeners
            // already see the new step.
            if (own.Count() > 0) {
                ++step_;
            }
            own.Invoke();
            // Clears whatever is registered once Invoke returns, including a listener added during
            // the call. This makes the event one-shot.
            own.RemoveAll();
        };
    };
    if (BaseClickHandler* click = BaseClickHandler::Instance) {
        // Two events share the name: the click handler's OnBuild fires for the game's builds, and
        // the director's own OnBuild passes one on to a waiting script.
        const auto handle = click->OnBuild.Add(relay(OnBuild));
        unhooks_.push_back([handle] {
            if (BaseClickHandler* c = BaseClickHandler::Instance) {
                c->OnBuild.Remove(handle);
            }
        });
    }
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        const auto handle = events->OnTrashCollected.Add(relay(OnTrashCollected));
        unhooks_.push_back([handle] {
            if (UnifiedEvents* e = UnifiedEvents::Instance) {
                e->OnTrashCollected.Remove(handle);
            }
        });
    }
}

void TutorialManager::UnhookTriggers() {
    for (const auto& unhook : unhooks_) {
        unhook();
    }
    // Emptying the list makes a second call do nothing, so no handle is removed twice.
    unhooks_.clear();
}

// --- The stored record -----------------------------------------------------------------------

void TutorialManager::Load() {
    // Restores the record first, then starts what is due, and last subscribes to the triggers that
    // depend on what is still unshown. The shown flags must be filled in before any of the Shown
    // checks below.
    engine::PreferenceStore& store = scene().services().store();
    const int stored = store.GetInt(std::string(KEY_CURRENT_TUTORIAL_SEQUENCE), 0);
    if (!IsTutorial(stored)) {
        engine::Log::Warning("error caught: stored tutorial sequence " + std::to_string(stored) +
                             " is no tutorial; Menus is current");
    }
    CurrentTutorialSequence =
        IsTutorial(stored) ? static_cast<Tutorials>(stored) : Tutorials::Menus;

    TutorialShown.fill(false);
    const std::string key(KEY_TUTORIAL_SHOWN);
    if (!store.HasKey(key)) {
        CommenceTutorial();  // the first run: Menus
    } else {
        const auto shown = engine::ParseJsonText(store.GetString(key));
        // An empty array passes, as all_of holds for no elements, and leaves every tutorial
        // unshown. The element check comes before get<bool>(), which throws on another type.
        const bool wellFormed =
            shown.is_array() && std::all_of(shown.begin(), shown.end(),
                                            [](const nlohmann::json& e) { return e.is_boolean(); });
        if (!wellFormed) {
            engine::Log::Warning(
                "error caught: \"TutorialShown\" is not a list of booleans; "
                "no tutorial counts as shown");
        } else {
            // An older, shorter list leaves the tutorials added since unshown.
            for (size_t i = 0; i < std::min(shown.size(), TutorialShown.size()); ++i) {
                TutorialShown[i] = shown[i].get<bool>();
            }
        }
        // A level tutorial that was due but never started starts now.
        const int level =
            SettingsManager::Instance ? SettingsManager::Instance->CurrentExperienceLevel() : 1;
        if (level == 2) {
            if (!Shown(Tutorials::Distiller)) {
                Begin(Tutorials::Distiller);
            }
        } else {
            // Has to agree with the levels in OnLevelUp. The current level alone is looked up: at
            // level 5 nothing begins here, even if an earlier level's tutorial is unshown.
            const std::map<int, Tutorials> due{{3, Tutorials::AppleTree},
                                               {4, Tutorials::Marketplace},
                                               {7, Tutorials::OceanBedCleaner},
                                               {8, Tutorials::Cucumber}};
            if (auto found = due.find(level); found != due.end() && !Shown(found->second)) {
                Begin(found->second);
            }
            // The arrow over the bin is not stored, so from level 3 on it is put back at start;
            // PointAtRecycleBin itself checks whether it is still wanted.
            if (level >= 3) {
                PointAtRecycleBin();
            }
        }
    }
    // Once Land has been shown, its trigger is not hooked at all in later sessions. The undo
    // closure joins the same list that HookTriggers filled.
    if (!Shown(Tutorials::Land)) {
        if (HUDManager* hud = HUDManager::Instance) {
            const auto handle = hud->OnLandAvailable.Add([this] { OnLandAvailable(); });
            unhooks_.push_back([handle] {
                if (HUDManager* h = HUDManager::Instance) {
                    h->OnLandAvailable.Remove(handle);
                }
            });
        }
    }
    if (!Shown(Tutorials::CleanTurtle)) {
        if (UnifiedEvents* events = UnifiedEvents::Instance) {
            const auto handle = events->OnAnimalAppeared.Add([this] { OnAnimalAppeared(); });
            unhooks_.push_back([handle] {
                if (UnifiedEvents* e = UnifiedEvents::Instance) {
                    e->OnAnimalAppeared.Remove(handle);
                }
            });
        }
    }
}

void TutorialManager::Save() {
    engine::PreferenceStore& store = scene().services().store();
    // The flags are written by position, without names, and Load reads them back the same way. A
    // new tutorial therefore belongs at the end of the enumeration; one put in the middle would
    // shift the saved flags after it.
    nlohmann::json shown = nlohmann::json::array();
    for (bool entry : TutorialShown) {
        shown.push_back(entry);
    }
    engine::StoreBatch batch(store);
    store.SetInt(std::string(KEY_CURRENT_TUTORIAL_SEQUENCE),
                 static_cast<int32_t>(CurrentTutorialSequence));
    store.SetString(std::string(KEY_TUTORIAL_SHOWN), shown.dump());
}

void TutorialManager::PointAtRecycleBin() {
    if (Shown(Tutorials::RecyclingGame) || !FindRecycleBin) {
        return;
    }
    if (const engine::SceneObject* bin = FindRecycleBin()) {
        // BinPosition lifts the arrow 2.1 units above the bin's root: a bin at (4, 0, 1) gets its
        // arrow at (4, 2.1, 1).
        StartCoroutine(Show3DArrow(bin->transform().position() + BinPosition, engine::Routine{}));
    }
}

// --- Triggers --------------------------------------------------------------------------------

void TutorialManager::Begin(Tutorials tutorial) {
    // CurrentTutorialSequence is the latest one asked for, which may end up queued while another
    // runs; running_ names the one actually playing. A caller that needs a panel open sets
    // ExpectedState before calling this.
    CurrentTutorialSequence = tutorial;
    CommenceTutorial();
}

void TutorialManager::OnLevelUp() {
    const SettingsManager* settings = SettingsManager::Instance;
    // With no settings the level is 0, which falls to the default and starts nothing.
    switch (settings ? settings->CurrentExperienceLevel() : 0) {
        case 2:
            Begin(Tutorials::Distiller);
            break;
        case 3:
            PointAtRecycleBin();
            ExpectedState = HUDState::Initialized;
            Begin(Tutorials::AppleTree);
            break;
        case 4:
            Begin(Tutorials::Marketplace);
            break;
        case 7:
            Begin(Tutorials::OceanBedCleaner);
            break;
        case 8:
            Begin(Tutorials::Cucumber);
            break;
        default:
            break;
    }
}

void TutorialManager::OnLandAvailable() {
    // The subscription outlives the tutorial's first showing, so the flag is checked again on each
    // event.
    if (!Shown(Tutorials::Land)) {
        Begin(Tutorials::Land);
    }
}

void TutorialManager::OnAnimalAppeared() {
    if (!Shown(Tutorials::CleanTurtle)) {
        Begin(Tutorials::CleanTurtle);
    }
}

void TutorialManager::OnStateChanged() {
    const HUDManager* hud = HUDManager::Instance;
    // Called by the HUD's event and by OnTutorialEnded. While a tutorial runs, state changes are
    // ignored, so its own opening and closing of panels starts nothing else.
    if (TutorialRunning || hud == nullptr) {
        return;
    }
    switch (hud->State()) {
        case HUDState::Initialized: {
            // The most recent arrival that can be played: one whose script is not in the game
            // yet keeps its place and lets the others by.
            auto next = std::find_if(queuedTutorials_.rbegin(), queuedTutorials_.rend(),
                                     [this](Tutorials t) { return HasScript(t); });
            if (next != queuedTutorials_.rend()) {
                // Copied out first, because the erase below invalidates the iterator.
                const Tutorials tutorial = *next;
                // A reverse iterator's base() is one element further on, hence the extra step:
                // with [A, B, C] and next at B, next.base() is C, while std::next(next).base() is
                // B, the one to remove.
                queuedTutorials_.erase(std::next(next).base());
                Begin(tutorial);
            }
            break;
        }
        case HUDState::RecyclingGame:
        case HUDState::BuilderMenu:
        case HUDState::TopTrumpsGame: {
            const Tutorials tutorial =
                hud->State() == HUDState::RecyclingGame ? Tutorials::RecyclingGame
                : hud->State() == HUDState::BuilderMenu ? Tutorials::CleaningStation
                                                        : Tutorials::TopTrump;
            if (!Shown(tutorial)) {
                // Must precede Begin: CommenceTutorial compares ExpectedState with the HUD's
                // state, and the usual Initialized would not match while the panel is open.
                ExpectedState = hud->State();
                Begin(tutorial);
            }
            break;
        }
        default:
            break;
    }
}

// --- The queue -------------------------------------------------------------------------------

void TutorialManager::CommenceTutorial() {
    const HUDManager* hud = HUDManager::Instance;
    const Tutorials sequence = CurrentTutorialSequence;
    // All four conditions have to hold to start at once. Otherwise a panel's tutorial is dropped
    // until its panel opens again, and any other is queued. If Land becomes available while
    // Distiller runs, Land waits in the queue and OnTutorialEnded gives it its chance.
    if (hud != nullptr && ExpectedState == hud->State() && !TutorialRunning &&
        HasScript(sequence)) {
        // Reset before dispatching, so the panel's state does not carry over to the next tutorial
        // commenced.
        ExpectedState = HUDState::Initialized;
        Dispatch(sequence);
        return;
    }
    if (ExpectedState != HUDState::Initialized) {
        // A tutorial of a panel is told over its panel only: it comes again when the panel next
        // opens, since it is still unshown.
        ExpectedState = HUDState::Initialized;
        return;
    }
    Enqueue(sequence);
}

void TutorialManager::Enqueue(Tutorials tutorial) {
    // A tutorial already waiting keeps its place: asking for A again with [A, B] queued leaves B
    // the next to start.
    if (std::find(queuedTutorials_.begin(), queuedTutorials_.end(), tutorial) ==
        queuedTutorials_.end()) {
        queuedTutorials_.push_back(tutorial);
    }
}

void TutorialManager::Dispatch(Tutorials tutorial) {
    // The running state is set before the save and the script, so that a HUD state change caused
    // by the script's first step already finds a tutorial running.
    TutorialRunning = true;
    running_ = tutorial;
    step_ = 1;
    // Shown from the moment it starts: one cut short by closing the game is not repeated.
    TutorialShown.at(static_cast<size_t>(tutorial)) = true;
    Save();
    RaiseBubble(false);  // Mossa may have been called away before she was back down
    switch (tutorial) {
        case Tutorials::Land:
        case Tutorials::Cucumber:
        case Tutorials::CleanTurtle:
            break;  // their opening brings the layer in itself
        default:
            if (TutorialPopup != nullptr) {
                TutorialPopup->SetActive(true);
            }
            break;
    }
    // Only CommenceTutorial calls this, after HasScript, so at() finds the script. The script has
    // to finish with OnTutorialEnded; until then TutorialRunning stays true and nothing else can
    // start.
    StartCoroutine(scripts_.at(tutorial)(*this));
}

void TutorialManager::OnTutorialEnded() {
    // Cleared first, since OnStateChanged returns early while a tutorial runs. If the HUD is not
    // idle at this moment, the queue waits for the next state change.
    TutorialRunning = false;
    step_ = 0;
    OnStateChanged();
}

// --- The state dump --------------------------------------------------------------------------

void TutorialManager::AddDumpSection() {
    engine::DumpRegistry* registry = engine::DumpRegistry::Find(scene());
    if (registry == nullptr) {
        return;
    }
    registry->Add("tutorial", sceneObject(), [this] {
        nlohmann::ordered_json queued = nlohmann::ordered_json::array();
        for (Tutorials t : queuedTutorials_) {
            queued.push_back(Enums::Name(t));
        }
        // At 90 degrees the bubble is edge-on and invisible although its object may still be
        // active, so the angle is checked too.
        const bool bubbleShown =
            Bubble != nullptr && Bubble->activeInHierarchy() && bubbleAngle_ < 90;
        // A braced list of pairs that each start with a string becomes a JSON object. The explicit
        // ordered_json gives both branches of a conditional one type, so nullptr turns into JSON
        // null. running_ keeps its last value after a tutorial ends, hence the TutorialRunning
        // test.
        return nlohmann::ordered_json{
            {"running", TutorialRunning ? nlohmann::ordered_json(Enums::Name(running_)) : nullptr},
            {"step", TutorialRunning ? nlohmann::ordered_json(step_) : nullptr},
            {"bubble",
             bubbleShown && Speech != nullptr ? nlohmann::ordered_json(Speech->text) : nullptr},
            {"queued", queued}};
    });
}
