#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The debug log. Lines go to standard error unless a sink is set (tests capture them).
class Log {
  public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }
    static void Write(Level level, std::string_view message);

    /// Replaces the sink; returns the previous one so a scope can restore it.
    static Sink SetSink(Sink sink);
    /// Lines below this level are dropped (the headless driver keeps only warnings and errors).
    static void SetMinimumLevel(Level level);
};

}  // namespace engine
