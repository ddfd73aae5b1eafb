/*
 * Passes both button actions to the ScoreManager instance; while there is none, they do nothing.
 */
#include "shell/FreeDiamondManager.h"

#include "economy/ScoreManager.h"

void FreeDiamondManager::GetDiamondFromOffer() {
    if (ScoreManager* score = ScoreManager::Instance) {
        score->GetDiamondFromOffer();
    }
}

void FreeDiamondManager::ShowRewardAd() {
    if (ScoreManager* score = ScoreManager::Instance) {
        score->ShowRewardAd();
    }
}
