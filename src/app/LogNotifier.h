#pragma once

#include <string>

#include "platform/Log.h"
#include "platform/NotificationService.h"

/// The headless game's desktop: a reminder that falls due is written to the debug log instead
/// of popping up on the machine that runs the script.
class LogNotifier : public engine::DesktopNotifier {
  public:
    void Show(const engine::NotificationChannel& channel, const std::string& title,
              const std::string& text) override {
        engine::Log::Info("reminder on " + channel.id + ": " + title + ": " + text);
    }
};
