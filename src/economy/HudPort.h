#pragma once

#include <functional>
#include <string_view>

/// What the economy asks of the heads-up display: the shop, the info popup and the level-up
/// panel. The HUD implements it and registers itself with SettingsManager::SetHud; until it
/// does, the economy's rules still end correctly (a refused payment changes nothing and opens
/// nothing). The counters are refreshed through the resource events of ScoreManager instead.
class HudPort {
  public:
    virtual ~HudPort() = default;

    /// Opens the shop, which sells coins for diamonds.
    virtual void ShowIAPMenu() = 0;
    /// Closes the shop; nothing happens when it is not open.
    virtual void HideIAPMenu() = 0;
    /// Shows a message; with a callback, a button captioned `buttonMessage` that runs it. A
    /// message while another is shown is dropped.
    virtual void ShowInfoPopup(std::string_view message, std::function<void()> callback,
                               std::string_view buttonMessage) = 0;
    /// Closes the info popup and, once it has gone, runs `then` (when given).
    virtual void HideInfoPopup(std::function<void()> then) = 0;
    /// Opens the level-up panel for the level just reached.
    virtual void ShowLevelUp(int level) = 0;
};
