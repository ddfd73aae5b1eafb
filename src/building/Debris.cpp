#include "building/Debris.h"

#include "core/Map.h"
#include "hud/HUDManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Tap.h"

void Debris::OnPointerUp(engine::Tap& tap) {
    HUDManager* hud = HUDManager::Instance;
    // The HUD is checked first, so without one the tap is left untaken.
    if (hud == nullptr || !tap.Take()) {
        return;
    }
    hud->ShowInfoPopup(
        MESSAGE,
        [this, alive = sceneObject().Liveness()] {
            HUDManager* current = HUDManager::Instance;
            Map* map = Map::Instance;
            // The popup can outlive this debris, so liveness is tested before Cell or scene() is
            // reached through the captured pointer.
            if (alive.expired() || current == nullptr || map == nullptr) {
                return;
            }
            map->ClearDebris(Cell);
            scene().Destroy(sceneObject());
            current->HideInfoPopup();
        },
        BUTTON);
}
