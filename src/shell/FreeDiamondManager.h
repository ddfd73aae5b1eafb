#pragma once

#include "platform/Behaviour.h"

/// The shop's two free-diamond buttons, forwarded to ScoreManager.
class FreeDiamondManager : public engine::Behaviour {
  public:
    void GetDiamondFromOffer();
    void ShowRewardAd();
};
