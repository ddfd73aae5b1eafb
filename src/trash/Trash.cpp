#include "trash/Trash.h"

#include "building/BaseClickHandler.h"
#include "core/Constants.h"
#include "core/UnifiedEvents.h"
#include "hud/HUDManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "trash/RecycleBin.h"
#include "trash/TrashManager.h"

void Trash::Start() {
    if (TrashManager* manager = TrashManager::Instance) {
        manager->ByPassBaseClickHandler = false;
    }
}

void Trash::OnPointerUp() {
    BaseClickHandler* handler = BaseClickHandler::Instance;
    const TrashManager* manager = TrashManager::Instance;
    const bool bypass = manager != nullptr && manager->ByPassBaseClickHandler;
    if (!bypass && (handler == nullptr || !handler->Down())) {
        return;
    }
    if (handler != nullptr) {
        handler->SetDown(false);
    }
    Collect();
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
