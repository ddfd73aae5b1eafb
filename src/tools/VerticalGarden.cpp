#include "tools/VerticalGarden.h"

#include "core/UnifiedEvents.h"
#include "platform/SceneObject.h"

void VerticalGarden::PlaceCopy(engine::SceneObject& copy, int index, bool planting) {
    copy.transform().localScale = {PLANT_SCALE, PLANT_SCALE, PLANT_SCALE};
    copy.transform().localPosition = PlantPositions.at(static_cast<size_t>(index));
    // English ivy hangs: its young and grown looks start at the copy's own height.
    if (planting && copy.name() == Enums::Name(Enums::GrowableName::EnglishIvy)) {
        if (engine::SceneObject* young = copy.child(0)) {
            young->transform().localPosition.y = 0;
        }
        if (engine::SceneObject* grown = copy.child(1) ? copy.child(1)->child(0) : nullptr) {
            grown->transform().localPosition.y = 0;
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
