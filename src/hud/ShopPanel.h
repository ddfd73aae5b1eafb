#pragma once

#include "platform/Behaviour.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

/// The shop, which sells coin packs for diamonds. HUDManager's ShowIAPMenu and HideIAPMenu move
/// the HUD state and show it through this panel.
class ShopPanel : public engine::Behaviour {
  public:
    // Scene references, set by the content.
    engine::SceneObject* IAPMenu = nullptr;
    engine::Button* Coins1k = nullptr;
    engine::Button* Coins3k = nullptr;
    engine::Button* Coins5k = nullptr;
    engine::Button* Coins10k = nullptr;
    engine::Button* Coins20k = nullptr;

    /// Gives each pack's button its trade.
    void HookPacks();
    void Show(bool shown);
};
