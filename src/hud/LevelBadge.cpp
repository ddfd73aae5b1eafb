/*
 * Answers a tap on the badge with an animation trigger and a text in the info popup. The text is
 * built afresh from the two economy singletons at each tap, and is empty while either does not
 * exist.
 */
#include "hud/LevelBadge.h"

#include <algorithm>

#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/HUDManager.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"

void LevelBadge::Tapped() {
    if (auto* animator = sceneObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(TRIGGER);
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->ShowInfoPopup(Text());
    }
}

std::string LevelBadge::Text() {
    const SettingsManager* settings = SettingsManager::Instance;
    const ScoreManager* score = ScoreManager::Instance;
    if (settings == nullptr || score == nullptr) {
        return {};
    }
    const int level = settings->CurrentExperienceLevel();
    const std::string title = "Level " + std::to_string(level) + "\n";
    const int target = settings->NextExperienceLevelAt();
    // A target of 0 stands for no further level.
    if (target == 0) {
        return title + "The highest level: every seed and building is yours.";
    }
    // With a target of 200 and 120 gained, 80 are left; experience past the target shows 0, not a
    // negative number.
    const int64_t left = std::max<int64_t>(0, target - score->ExperienceThisLevel());
    return title + std::to_string(left) + " more experience to reach level " +
           std::to_string(level + 1) + ".";
}
