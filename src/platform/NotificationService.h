#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace engine {

/// A category of notifications with its own presentation, registered before use.
struct NotificationChannel {
    enum class Importance { Min, Low, Default, High };
    enum class LockScreenVisibility { Secret, Private, Public };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPatternMs;  ///< empty: none
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

/// A local reminder: shown on its channel when the device's local time reaches `fireAt`.
struct Reminder {
    std::string channelId;
    std::string title;
    std::string text;
    DateTime fireAt;
};

/// Schedules local reminders.
class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const Reminder& reminder) = 0;
    /// Shows the reminders that have fallen due. Cheap; called every frame, and by the app's
    /// loop whenever it runs no frames (paused, minimised).
    virtual void Poll() = 0;
};

/// Shows one notification now (the desktop's notification server, or a test double).
class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;
    virtual void Show(const NotificationChannel& channel, const std::string& title,
                      const std::string& text) = 0;
};

}  // namespace engine
