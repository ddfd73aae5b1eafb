/*
 * Picks which of the plant's three young looks is switched on, from the state of the tappable
 * sibling if that is active, and otherwise from the time reached in the growth queue.
 */
#include "content/PlantLook.h"

#include "plants/Growable.h"
#include "plants/GrowableManager.h"
#include "platform/SceneObject.h"

void PlantLook::OnEnable() {
    Update(0);
}

void PlantLook::OnDisable() {
    // The next growing period starts afresh when the plant is young again.
    halfGrownAt_.reset();
}

void PlantLook::Update(float /*dt*/) {
    const engine::SceneObject* root = sceneObject().parent();
    const engine::SceneObject* tappable = root ? root->child(1) : nullptr;
    // The young look shows beside a tappable plant only when it is dry.
    if (tappable != nullptr && tappable->activeSelf()) {
        const auto* growable = tappable->GetComponent<Growable>();
        // Forgets the old halfway moment, so growth after watering is timed from its new queue
        // entry.
        halfGrownAt_.reset();
        Show(growable && growable->State == Enums::GrowableState::Dry ? Phase::Drooping
                                                                      : Phase::Seedling);
        return;
    }
    const GrowableManager* manager = GrowableManager::Instance;
    // Looked up until an entry is found, then kept; until then the plant shows as a seedling.
    if (!halfGrownAt_ && manager != nullptr && root != nullptr) {
        if (const GrowableObject* entry = manager->Find(*root)) {
            // With 120 seconds to mature, the leafy look starts 60 seconds after planting.
            halfGrownAt_ = entry->PlantedOn.AddSeconds(entry->TimeToMature * 0.5);
        }
    }
    const bool halfGrown = halfGrownAt_ && manager != nullptr && manager->Now() >= *halfGrownAt_;
    Show(halfGrown ? Phase::Growing : Phase::Seedling);
}

void PlantLook::Show(Phase phase) {
    shown_ = phase;
    for (size_t i = 0; i < sceneObject().childCount(); ++i) {
        engine::SceneObject* look = sceneObject().child(i);
        // Phase values double as child indices, so the two orders must match.
        const bool shown = i == static_cast<size_t>(phase);
        if (look->activeSelf() != shown) {
            look->SetActive(shown);
        }
    }
}
