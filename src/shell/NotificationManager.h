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
/// platform's notification service. Reminders are never cancelled by the game. Its state lives
/// in the game scene, on the NotificationManager object.
class NotificationManager : public engine::Singleton<NotificationManager> {
  public:
    static constexpr const char* ChannelID = "channel_id";

    /// Called once at start: remembers the host (attaching the manager to it when the scene has
    /// none) and registers the channel.
    static void Initialize(engine::SceneObject& host);
    /// Schedules a reminder on the channel to fire `showAfterMs` milliseconds from now (local
    /// time). The type is accepted for the callers' sake and not used.
    static void ShowNotificationAfter(Enums::NotificationType type, int64_t showAfterMs,
                                      const std::string& title, const std::string& content);

    /// The channel the game registers.
    static engine::NotificationChannel DefaultChannel();

  protected:
    /// Shows the reminders that have fallen due while the game runs.
    void Update(float dt) override;

  private:
    engine::SceneObject* host_ = nullptr;
    engine::NotificationChannel channel_;
};
