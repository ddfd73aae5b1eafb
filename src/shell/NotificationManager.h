#pragma once

#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "platform/NotificationService.h"
#include "platform/Singleton.h"

namespace engine {
class SceneObject;
}

/// Registers the game's notification channel and schedules local reminders through the
/// platform's notification service. A plant or a production slot owns one reminder at most: a
/// new one replaces it, and it is cancelled when its element is gone. Its state lives in the game
/// scene, on the NotificationManager object.
class NotificationManager : public engine::Singleton<NotificationManager> {
  public:
    static constexpr const char* ChannelID = "channel_id";

    /// Called once at start: remembers the host (attaching the manager to it when the scene has
    /// none) and registers the channel.
    static void Initialize(engine::SceneObject& host);
    /// Schedules a reminder on the channel to fire `showAfterMs` milliseconds from now (local
    /// time). The type is accepted for the callers' sake and not used. With an `owner`, the
    /// reminder replaces that owner's earlier one.
    static void ShowNotificationAfter(Enums::NotificationType type, int64_t showAfterMs,
                                      const std::string& title, const std::string& content,
                                      const std::string& owner = {});
    /// Drops the owner's reminder: what it would announce will not happen.
    static void Cancel(const std::string& owner);

    /// The channel the game registers.
    static engine::NotificationChannel DefaultChannel();

  protected:
    /// Shows the reminders that have fallen due while the game runs.
    void Update(float dt) override;
    /// It only hands reminders to the desktop.
    engine::Redraw redraw() const override { return engine::Redraw::Still; }

  private:
    engine::SceneObject* host_ = nullptr;
    engine::NotificationChannel channel_;
    /// Set after the first frame, by which every plant and slot has scheduled its reminder again.
    bool startedUp_ = false;
};
