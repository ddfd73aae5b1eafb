#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/NotificationService.h"

namespace engine {

class Clock;
class PreferenceStore;

/// The notification service of a desktop: reminders wait in the player's store (so they outlast
/// a restart) and Poll hands each one to the notifier when its time comes. A reminder whose time
/// passed while the game was closed is dropped when the queue is built, not shown late. The
/// stored list is written only when it changes.
class ReminderQueue : public NotificationService {
  public:
    /// The store key of the waiting reminders (a JSON array).
    static constexpr const char* KEY_REMINDERS = "__reminders";

    ReminderQueue(PreferenceStore& store, const Clock& clock, DesktopNotifier& notifier);

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const Reminder& reminder) override;
    void Cancel(const std::string& owner) override;
    void DropUnclaimed() override;
    void Poll() override;

    /// The waiting reminders, in order of scheduling.
    std::vector<Reminder> pending() const;

  private:
    void Load();
    void Save();

    PreferenceStore& store_;
    const Clock& clock_;
    DesktopNotifier& notifier_;
    std::map<std::string, NotificationChannel> channels_;
    struct Waiting {
        Waiting(Reminder r, bool wasRestored);
        /// Another reminder in its place, keeping whether it was restored.
        void Set(const Reminder& r);

        Reminder reminder;
        bool restored = false;  ///< read from the store and not yet scheduled again
        std::string stored;     ///< its stored form, made when it is set
    };
    std::vector<Waiting> pending_;  ///< in order of scheduling
};

}  // namespace engine
