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
    /// What the reminder is about ("plant 3,-2"): an owner has one reminder at most, and a new
    /// one replaces it. Empty: a reminder of its own. Not stored; see DropUnclaimed.
    std::string owner = {};

    /// The same reminder to the player: channel, texts and time (the owner aside).
    bool SameAs(const Reminder& other) const {
        return channelId == other.channelId && title == other.title && text == other.text &&
               fireAt == other.fireAt;
    }
};

/// Schedules local reminders.
class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules a reminder; one with an owner replaces that owner's reminder, and leaves the
    /// store alone when it is the same as before.
    virtual void Schedule(const Reminder& reminder) = 0;
    /// Drops the owner's reminder, if any: what it announced will not happen.
    virtual void Cancel(const std::string& /*owner*/) {}
    /// Reminders restored from an earlier run carry no owner; an owner that schedules the same
    /// reminder again takes it over. Called once every owner has done so at start-up: the
    /// restored reminders left over belong to nothing in the game any more and are dropped.
    virtual void DropUnclaimed() {}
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
