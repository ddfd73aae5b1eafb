#include "trash/TrashManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Constants.h"
#include "core/Utils.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace {

const std::string KEY_STATUS(TrashManager::KEY_TRASH_STATUS);
const std::string KEY_STARTED(Constants::KEY_LAST_TRASH_PRODUCTION_STARTED);

}  // namespace

engine::DateTime TrashManager::Now() const {
    // The stored date keeps whole seconds; so does the timer's time base.
    return scene().services().clock().Now().WholeSeconds();
}

std::vector<engine::SceneObject*> TrashManager::Spots() const {
    std::vector<engine::SceneObject*> spots;
    if (Trash != nullptr) {
        for (size_t i = 0; i < Trash->childCount(); ++i) {
            spots.push_back(Trash->child(i));
        }
    }
    return spots;
}

void TrashManager::Start() {
    ReadStatuses();
    const engine::PreferenceStore& store = scene().services().store();
    const auto base = Utils::GetDate(store, KEY_STARTED);
    if (!base) {
        // A new game: every spot holds trash, so no hour starts.
        SetTimeBase(Now());
        GenerateTrash();
        return;
    }
    // Whole hours since the time base each litter a clean spot, in child order. The time base
    // moves on to the start of the hour under way, so a second restart credits nothing twice; a
    // clock set back counts nothing and starts the hour now.
    const engine::DateTime now = Now();
    double elapsed = now.SecondsSince(*base);
    engine::DateTime hourStarted = *base;
    if (elapsed < 0) {
        hourStarted = now;
        elapsed = 0;
    }
    const auto produced = static_cast<int64_t>(std::floor(elapsed / TRASH_GENERATION_SECONDS));
    for (int64_t i = 0; i < produced; ++i) {
        if (!LitterFirstCleanSpot()) {
            break;  // the beach is full again
        }
    }
    hourStarted = hourStarted.AddSeconds(static_cast<double>(produced) * TRASH_GENERATION_SECONDS);
    SetTimeBase(hourStarted);
    // What the player now sees on the beach is what a restart must find.
    UpdateTrashStatus();
    // A beach littered everywhere waits for a pickup, as a new game does.
    if (CanGenerateTrash()) {
        GenerateTrash(static_cast<float>(
            TRASH_GENERATION_SECONDS - scene().services().clock().Now().SecondsSince(hourStarted)));
    }
}

void TrashManager::ReadStatuses() {
    const std::vector<engine::SceneObject*> spots = Spots();
    TrashStatuses.assign(spots.size(), true);
    const engine::PreferenceStore& store = scene().services().store();
    if (store.HasKey(KEY_STATUS)) {
        // Read as far as it goes; spots it says nothing valid about keep their trash.
        const auto stored = engine::ParseJsonText(store.GetString(KEY_STATUS));
        size_t read = 0;
        if (stored.is_array()) {
            while (read < stored.size() && read < spots.size() && stored[read].is_boolean()) {
                TrashStatuses[read] = stored[read].get<bool>();
                ++read;
            }
        }
        if (!stored.is_array() || stored.size() != spots.size() || read < spots.size()) {
            engine::Log::Warning("the stored \"" + KEY_STATUS + "\" is not " +
                                 std::to_string(spots.size()) + " booleans; " +
                                 std::to_string(spots.size() - read) +
                                 " spots past what it says are littered");
        }
    }
    for (size_t i = 0; i < spots.size(); ++i) {
        spots[i]->SetActive(TrashStatuses[i]);
    }
}

void TrashManager::StoreStatuses() {
    nlohmann::json statuses = nlohmann::json::array();
    for (bool status : TrashStatuses) {
        statuses.push_back(status);
    }
    engine::SetIfChanged(scene().services().store(), KEY_STATUS, statuses.dump());
}

void TrashManager::SetTimeBase(engine::DateTime when) {
    LastTrashProductionStartedAt = when;
    Utils::SetDate(scene().services().store(), KEY_STARTED, when);
}

void TrashManager::UpdateTrashStatus() {
    const std::vector<engine::SceneObject*> spots = Spots();
    TrashStatuses.resize(spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
        TrashStatuses[i] = spots[i]->activeSelf();
    }
    StoreStatuses();
}

bool TrashManager::CanGenerateTrash() const {
    return std::find(TrashStatuses.begin(), TrashStatuses.end(), false) != TrashStatuses.end();
}

bool TrashManager::LitterFirstCleanSpot() {
    const std::vector<engine::SceneObject*> spots = Spots();
    for (size_t i = 0; i < spots.size() && i < TrashStatuses.size(); ++i) {
        if (!TrashStatuses[i]) {
            TrashStatuses[i] = true;
            spots[i]->SetActive(true);
            return true;
        }
    }
    return false;
}

void TrashManager::GenerateTrash() {
    StoreStatuses();
    // The time base is the start of the running hour: a pickup while one runs leaves both
    // alone, so a restart finds the hour where the player left it.
    if (CanGenerateTrash() && routine_ == 0) {
        SetTimeBase(Now());
        // The hour runs to its stored start plus an hour, so a restart finds the same time left.
        GenerateTrash(static_cast<float>(
            TRASH_GENERATION_SECONDS -
            scene().services().clock().Now().SecondsSince(LastTrashProductionStartedAt)));
    }
}

void TrashManager::GenerateTrash(float seconds) {
    if (routine_ != 0) {
        return;
    }
    routine_ = StartCoroutine(Produce(seconds));
}

engine::Routine TrashManager::Produce(float seconds) {
    co_await engine::WaitSeconds{seconds};
    LitterFirstCleanSpot();
    SetTimeBase(Now());
    routine_ = 0;
    GenerateTrash();  // the next hour, while a spot is still clean
}

double TrashManager::SecondsToNextTrash() const {
    if (routine_ == 0) {
        return 0;
    }
    return std::max(0.0,
                    TRASH_GENERATION_SECONDS - Now().SecondsSince(LastTrashProductionStartedAt));
}
