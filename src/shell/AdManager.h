#pragma once

#include <functional>

#include "platform/Singleton.h"

/// The game's advertising interface. No advertising service is part of the game: every show
/// reports that no advert is available, and the reward callback is never called.
class AdManager : public engine::Singleton<AdManager> {
  public:
    enum class BannerPosition { Top, Bottom };

    void LoadRewarded() {}
    bool ShowRewardAd(const std::function<void()>& /*onRewarded*/) { return false; }
    bool ShowOffer() { return false; }
    void LoadVideo() {}
    bool ShowVideo() { return false; }
    void LoadStatic() {}
    bool ShowStatic() { return false; }
    void ShowBanner(BannerPosition) {}
    void HideBanner() {}
};
