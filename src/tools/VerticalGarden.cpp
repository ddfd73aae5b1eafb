#include "tools/VerticalGarden.h"

#include "core/UnifiedEvents.h"
#include "platform/SceneObject.h"

namespace {

/// Puts a look at the height of the copy it belongs to.
void StandOnCopy(engine::SceneObject& look) {
    engine::Vector3 at = look.transform().localPosition();
    at.y = 0;
    look.transform().SetLocalPosition(at);
}

}  // namespace

void VerticalGarden::PlaceCopy(engine::SceneObject& copy, int index, bool planting) {
    copy.transform().SetLocalScale({PLANT_SCALE, PLANT_SCALE, PLANT_SCALE});
    copy.transform().SetLocalPosition(PlantPositions.at(static_cast<size_t>(index)));
    // English ivy hangs: its young and grown looks start at the copy's own height.
    if (planting && copy.name() == Enums::Name(Enums::GrowableName::EnglishIvy)) {
        if (engine::SceneObject* young = copy.child(0)) {
            StandOnCopy(*young);
        }
        if (engine::SceneObject* grown = copy.child(1) ? copy.child(1)->child(0) : nullptr) {
            StandOnCopy(*grown);
        }
    }
}

void VerticalGarden::OnPlanted() {
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnVerticalGardenUsed.Invoke();
    }
}

void VerticalGarden::ShowWaitingForWater(bool waiting) {
    if (WateringCan != nullptr) {
        WateringCan->SetActive(waiting);
    }
}
