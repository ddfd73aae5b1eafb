#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/NotificationService.h"

namespace engine {

/// Desktop notifications through the freedesktop notification server (D-Bus, libnotify).
/// D-Bus calls can take seconds when no server answers, so they run on a worker thread and the
/// game never waits for them; a failure is logged once, from the game's thread.
class LibnotifyNotifier : public DesktopNotifier {
  public:
    /// `appName` is the game's name, which the desktop shows with each notification.
    explicit LibnotifyNotifier(std::string appName);
    ~LibnotifyNotifier() override;
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    void Show(const NotificationChannel& channel, const std::string& title,
              const std::string& text) override;

    /// Asks the notification server for its name and waits for the answer; empty when no server
    /// answers.
    std::string ServerName();

  private:
    void Post(std::function<void()> task);
    void Work();
    void ReportFailure();

    std::string appName_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::string failure_;    ///< the first failure, waiting to be logged
    bool reported_ = false;  ///< a failure was logged already
    std::thread worker_;
};

}  // namespace engine
