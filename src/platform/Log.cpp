/*
 * Drops a message below the minimum level, then hands it to the installed sink or, with none set,
 * prints it to standard error. The sink and the level are function-local statics, built on first
 * use, so logging works even from another static object's constructor.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
// The debug log is the one process-wide sink of the engine, as a platform's log is.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
Log::Level& MinimumLevel() {
    static Log::Level level = Log::Level::Info;
    return level;
}
const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "log";
}
}  // namespace

void Log::Write(Level level, std::string_view message) {
    if (level < MinimumLevel()) {
        return;
    }
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // The precision bounds the read, because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetMinimumLevel(Level level) {
    MinimumLevel() = level;
}

}  // namespace engine
