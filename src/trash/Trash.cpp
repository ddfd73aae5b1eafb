#include "trash/Trash.h"

#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "hud/HUDManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Tap.h"
#include "trash/RecycleBin.h"
#include "trash/TrashManager.h"

void Trash::Start() {
    if (TrashManager* manager = TrashManager::Instance) {
        manager->ByPassBaseClickHandler = false;
    }
}

void Trash::OnPointerUp(engine::Tap& tap) {
    // During the trash tutorial the tap is handed on to the piece although the world is blocked.
    const TrashManager* manager = TrashManager::Instance;
    const bool bypass = manager != nullptr && manager->ByPassBaseClickHandler;
    if (bypass ? tap.TakeHandedOn() : tap.Take()) {
        Collect();
    }
}

void Trash::Collect() {
    HUDManager* hud = HUDManager::Instance;
    TrashManager* manager = TrashManager::Instance;
    if (hud == nullptr || manager == nullptr) {
        return;
    }
    engine::Scene& scene = this->scene();
    const std::vector<RecycleBin*> bins = scene.FindObjectsOfType<RecycleBin>();
    if (bins.empty()) {
        hud->ShowInfoPopup(Constants::MESSAGE_NO_RECYCLE_BINS);
        return;
    }
    for (RecycleBin* bin : bins) {
        if (bin->HasRoom()) {
            bin->AddTrash();
            if (UnifiedEvents* events = UnifiedEvents::Instance) {
                events->OnTrashCollected.Invoke();
            }
            sceneObject().SetActive(false);
            manager->UpdateTrashStatus();
            manager->GenerateTrash();
            return;
        }
    }
    // The recycling game opens once the popup has gone, so it does not open under it; the bin
    // is looked up then, as the player may have done anything meanwhile.
    hud->ShowInfoPopup(
        Constants::MESSAGE_NO_EMPTY_RECYCLE_BINS,
        [hud, &scene] {
            hud->HideInfoPopup([&scene] {
                if (RecycleBin* first = scene.FindObjectOfType<RecycleBin>()) {
                    first->ShowRecyclingGame();
                }
            });
        },
        "Open Recycle Bin");
}
