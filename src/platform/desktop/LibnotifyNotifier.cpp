/*
 * Runs the libnotify calls as tasks on one worker thread, in the order they were posted. Show
 * returns at once, while ServerName waits for its task's answer. A failure travels the other way:
 * the worker stores its text under the mutex, and the next Show or the destructor logs it.
 */
#include "platform/desktop/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include <future>
#include <utility>

#include "platform/Log.h"

namespace engine {

namespace {

NotifyUrgency UrgencyOf(NotificationChannel::Importance importance) {
    switch (importance) {
        case NotificationChannel::Importance::Min:
        case NotificationChannel::Importance::Low:
            return NOTIFY_URGENCY_LOW;
        case NotificationChannel::Importance::Default:
            return NOTIFY_URGENCY_NORMAL;
        case NotificationChannel::Importance::High:
            return NOTIFY_URGENCY_CRITICAL;
    }
    return NOTIFY_URGENCY_NORMAL;
}

}  // namespace

LibnotifyNotifier::LibnotifyNotifier(std::string appName) : appName_(std::move(appName)) {
    // libnotify is used from the worker only: its connection is not shared between threads.
    worker_ = std::thread([this] { Work(); });
    // First in the queue, so libnotify is initialised before any Show or ServerName task runs.
    Post([this] { notify_init(appName_.c_str()); });
}

LibnotifyNotifier::~LibnotifyNotifier() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // The worker finishes the tasks still queued before it ends, so this can wait on a slow
    // server. Only after the join can no new failure arrive, which is why the last report follows
    // it.
    worker_.join();
    ReportFailure();
}

void LibnotifyNotifier::Show(const NotificationChannel& channel, const std::string& title,
                             const std::string& text) {
    ReportFailure();
    const NotifyUrgency urgency = UrgencyOf(channel.importance);
    Post([this, title, text, urgency] {
        // No icon: the desktop's default applies.
        NotifyNotification* notification =
            notify_notification_new(title.c_str(), text.c_str(), nullptr);
        notify_notification_set_urgency(notification, urgency);
        GError* error = nullptr;
        if (!notify_notification_show(notification, &error)) {
            std::lock_guard lock(mutex_);
            // Keeps the first failure only; once one has been logged, later ones are dropped.
            if (failure_.empty() && !reported_) {
                failure_ = error != nullptr ? error->message : "the notification server refused it";
            }
        }
        if (error != nullptr) {
            g_error_free(error);
        }
        g_object_unref(notification);
    });
}

std::string LibnotifyNotifier::ServerName() {
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto answer = std::make_shared<std::promise<std::string>>();
    std::future<std::string> name = answer->get_future();
    Post([answer] {
        char* serverName = nullptr;
        if (notify_get_server_info(&serverName, nullptr, nullptr, nullptr) && serverName) {
            answer->set_value(serverName);
        } else {
            answer->set_value("");
        }
        g_free(serverName);
    });
    // Blocks until every task queued earlier has run too, not just this one.
    return name.get();
}

void LibnotifyNotifier::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void LibnotifyNotifier::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // Reached with an empty queue only when stopping, so tasks posted before the stop
            // still run.
            if (tasks_.empty()) {
                break;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Run with the mutex released: the Show task locks it itself on failure and would deadlock
        // otherwise, and Post would have to wait for the server.
        task();
    }
    if (notify_is_initted()) {
        notify_uninit();
    }
}

void LibnotifyNotifier::ReportFailure() {
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        if (failure_.empty()) {
            return;
        }
        failure = std::exchange(failure_, {});
        reported_ = true;
    }
    Log::Error("error caught: desktop notification failed: " + failure);
}

}  // namespace engine
