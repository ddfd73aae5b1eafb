#include "platform/ReminderQueue.h"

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

ReminderQueue::ReminderQueue(PreferenceStore& store, const Clock& clock, DesktopNotifier& notifier)
    : store_(store), clock_(clock), notifier_(notifier) {
    Load();
}

void ReminderQueue::RegisterChannel(const NotificationChannel& channel) {
    channels_.insert_or_assign(channel.id, channel);
}

void ReminderQueue::Schedule(const Reminder& reminder) {
    pending_.push_back(reminder);
    Save();
}

void ReminderQueue::Poll() {
    const DateTime now = clock_.Now();
    auto firstDue = std::stable_partition(pending_.begin(), pending_.end(),
                                          [now](const Reminder& r) { return r.fireAt > now; });
    if (firstDue == pending_.end()) {
        return;
    }
    std::vector<Reminder> due(std::make_move_iterator(firstDue),
                              std::make_move_iterator(pending_.end()));
    pending_.erase(firstDue, pending_.end());
    // Stored first: a notifier that fails must not make a reminder fire twice.
    Save();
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
    nlohmann::json stored = nlohmann::json::parse(store_.GetString(KEY_REMINDERS), nullptr, false);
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
            pending_.push_back(std::move(*reminder));
        }
        // A reminder that fell due while the game was closed would only arrive late: dropped.
    }
    if (unreadable > 0) {
        Log::Warning(std::to_string(unreadable) +
                     " stored reminders could not be read and were dropped");
    }
    if (pending_.size() != stored.size()) {
        Save();
    }
}

void ReminderQueue::Save() {
    if (pending_.empty()) {
        store_.DeleteKey(KEY_REMINDERS);
        return;
    }
    nlohmann::json stored = nlohmann::json::array();
    for (const Reminder& reminder : pending_) {
        stored.push_back(ToJson(reminder));
    }
    store_.SetString(KEY_REMINDERS,
                     stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
