#include "machines/DistillerL2.h"

#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"

void DistillerL2::Start() {
    // Start runs outside any input or routine step, so it keeps its own batch.
    engine::StoreBatch batch(Store());
    if (SettingsManager* settings = SettingsManager::Instance) {
        settings->AddWaterCapacity(ExtraWaterCapacity);
    }
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetWater(0);  // the counter shows the new capacity
    }
    if (!Loaded) {
        Position = Utils::Vector3ToCoord(Root().transform().position());
    }
    StartWater();
    MarkBuilt();
    Save();
}
