#pragma once

#include <string>

#include "platform/Log.h"

/// Collects the debug log's lines while it lives, one per line, each ending in '\n'.
class LogCapture {
  public:
    LogCapture()
        : previous_(engine::Log::SetSink([this](engine::Log::Level, std::string_view line) {
              text_.append(line);
              text_ += '\n';
          })) {}
    ~LogCapture() { engine::Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return text_; }

  private:
    std::string text_;
    engine::Log::Sink previous_;
};
