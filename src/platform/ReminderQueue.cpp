/*
 * Keeps reminders that have yet to fire, mirrors them in the store as one JSON array and shows
 * each when it falls due. The constructor loads what an earlier run left and marks it restored;
 * owners then claim their entries by scheduling the same reminder again, and DropUnclaimed removes
 * what nobody claimed. Changes to the list are written by Save, which joins texts already made per
 * entry. Reminders fire only from Poll, so it has to be called regularly.
 */
#include "platform/ReminderQueue.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace engine {

namespace {

// Stored form of one reminder: {"channel": text, "title": text, "text": text, "at": ms}, "at"
// being DateTime::ticksMs of the local fire time.
nlohmann::json ToJson(const Reminder& reminder) {
    return {{"channel", reminder.channelId},
            {"title", reminder.title},
            {"text", reminder.text},
            {"at", reminder.fireAt.ticksMs}};
}

// One missing or mistyped field rejects the whole entry; an "at" of 12.5 fails too, since only
// integers pass.
std::optional<Reminder> FromJson(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    auto text = [&entry](const char* name) -> const std::string* {
        auto it = entry.find(name);
        return it != entry.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    auto at = entry.find("at");
    const std::string* channel = text("channel");
    const std::string* title = text("title");
    const std::string* body = text("text");
    if (!channel || !title || !body || at == entry.end() || !at->is_number_integer()) {
        return std::nullopt;
    }
    return Reminder{*channel, *title, *body, DateTime{at->get<int64_t>()}};
}

}  // namespace

// The stored text is made from the member, because r has been moved from by then; this relies on
// reminder being declared before stored. Invalid UTF-8 is replaced in the text, where dump would
// otherwise throw.
ReminderQueue::Waiting::Waiting(Reminder r, bool wasRestored)
    : reminder(std::move(r)),
      restored(wasRestored),
      stored(ToJson(reminder).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {}

void ReminderQueue::Waiting::Set(const Reminder& r) {
    *this = Waiting(r, restored);
}

ReminderQueue::ReminderQueue(PreferenceStore& store, const Clock& clock, DesktopNotifier& notifier)
    : store_(store), clock_(clock), notifier_(notifier) {
    Load();
}

void ReminderQueue::RegisterChannel(const NotificationChannel& channel) {
    channels_.insert_or_assign(channel.id, channel);
}

std::vector<Reminder> ReminderQueue::pending() const {
    std::vector<Reminder> reminders;
    reminders.reserve(pending_.size());
    for (const Waiting& waiting : pending_) {
        reminders.push_back(waiting.reminder);
    }
    return reminders;
}

void ReminderQueue::Schedule(const Reminder& reminder) {
    // The stored form has no owner field, so restored entries can be recognised only by their
    // content.
    if (!reminder.owner.empty()) {
        auto own = std::find_if(pending_.begin(), pending_.end(), [&](const Waiting& w) {
            return w.reminder.owner == reminder.owner;
        });
        if (own != pending_.end()) {
            if (own->reminder.SameAs(reminder)) {
                return;
            }
            own->Set(reminder);
            Save();
            return;
        }
        // The owner's reminder from an earlier run, scheduled again as the game starts up.
        auto restored = std::find_if(pending_.begin(), pending_.end(), [&](const Waiting& w) {
            return w.restored && w.reminder.SameAs(reminder);
        });
        if (restored != pending_.end()) {
            *restored = Waiting(reminder, false);
            // Claiming sets the owner and clears the mark, neither of which is stored, so there is
            // nothing to save.
            return;
        }
    }
    pending_.emplace_back(reminder, false);
    Save();
}

void ReminderQueue::Cancel(const std::string& owner) {
    // Without this check an empty owner would match every reminder that has none, restored ones
    // included.
    if (!owner.empty() &&
        std::erase_if(pending_, [&](const Waiting& w) { return w.reminder.owner == owner; }) > 0) {
        Save();
    }
}

// Call it after the owners have scheduled again: an entry still marked restored at that moment is
// lost.
void ReminderQueue::DropUnclaimed() {
    if (std::erase_if(pending_, [](const Waiting& w) { return w.restored; }) > 0) {
        Save();
    }
}

void ReminderQueue::Poll() {
    const DateTime now = clock_.Now();
    // Entries still waiting move to the front in their old order; one due exactly now counts as
    // due.
    auto firstDue =
        std::stable_partition(pending_.begin(), pending_.end(),
                              [now](const Waiting& w) { return w.reminder.fireAt > now; });
    if (firstDue == pending_.end()) {
        return;
    }
    std::vector<Reminder> due;
    for (auto it = firstDue; it != pending_.end(); ++it) {
        due.push_back(std::move(it->reminder));
    }
    pending_.erase(firstDue, pending_.end());
    // Stored first: a notifier that fails must not make a reminder fire twice.
    Save();
    // Shown by fire time: entries scheduled for 10:05 and then 10:00 and polled at 10:10 appear as
    // 10:00, 10:05. Equal times keep the scheduling order.
    std::stable_sort(due.begin(), due.end(),
                     [](const Reminder& a, const Reminder& b) { return a.fireAt < b.fireAt; });
    for (const Reminder& reminder : due) {
        // A reminder restored from an earlier run may come before its channel is registered.
        NotificationChannel channel;
        channel.id = reminder.channelId;
        if (auto registered = channels_.find(reminder.channelId); registered != channels_.end()) {
            channel = registered->second;
        }
        notifier_.Show(channel, reminder.title, reminder.text);
    }
}

void ReminderQueue::Load() {
    if (!store_.HasKey(KEY_REMINDERS)) {
        return;
    }
    nlohmann::json stored = engine::ParseJsonText(store_.GetString(KEY_REMINDERS));
    if (!stored.is_array()) {
        Log::Warning("the stored reminders could not be read and were dropped");
        store_.DeleteKey(KEY_REMINDERS);
        return;
    }
    const DateTime now = clock_.Now();
    size_t unreadable = 0;
    for (const nlohmann::json& entry : stored) {
        std::optional<Reminder> reminder = FromJson(entry);
        if (!reminder) {
            ++unreadable;
        } else if (reminder->fireAt > now) {
            pending_.emplace_back(std::move(*reminder), true);
        }
        // A reminder that fell due while the game was closed would only arrive late: dropped.
    }
    if (unreadable > 0) {
        Log::Warning(std::to_string(unreadable) +
                     " stored reminders could not be read and were dropped");
    }
    // Five stored entries, one unreadable and one past due, leave three here, so the shortened
    // list is written back.
    if (pending_.size() != stored.size()) {
        Save();
    }
}

void ReminderQueue::Save() {
    // No entries means no key, so the next Load returns at once.
    if (pending_.empty()) {
        store_.DeleteKey(KEY_REMINDERS);
        return;
    }
    // The array as the JSON library writes it, from each reminder's text made when it was set:
    // a harvest moves one plant's reminder, and the list holds every plant's.
    size_t length = 1 + pending_.size();
    // Each text is preceded by a bracket or comma and one bracket closes the list: two texts of 50
    // bytes need 103.
    for (const Waiting& waiting : pending_) {
        length += waiting.stored.size();
    }
    std::string stored;
    stored.reserve(length);
    for (const Waiting& waiting : pending_) {
        stored += stored.empty() ? '[' : ',';
        stored += waiting.stored;
    }
    stored += ']';
    store_.SetString(KEY_REMINDERS, stored);
}

}  // namespace engine
