#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Clock.h"
#include "platform/Math.h"

/// Records a session for a bug report: a copy of the save as it was when the game started, and
/// a driver script of everything the player did (DIR/session.txt). Played back headless on a
/// copy of that save, the script reaches the same state:
///   verdania --headless --data-dir COPY COPY/session.txt
/// The script starts with the clock and the seed, then holds each pointer event at its canvas
/// point and the frames between them with their lengths.
class SessionRecorder {
  public:
    static constexpr const char* kScriptName = "session.txt";

    /// Copies the save in `dataDir` into `dir` (created when missing) before the game opens it,
    /// and begins the script. Throws std::runtime_error with a readable reason.
    SessionRecorder(const std::filesystem::path& dir, const std::filesystem::path& dataDir,
                    engine::DateTime start, uint32_t seed);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// One frame of `dt` seconds; frames of the same length are written as one line.
    void Frame(float dt);
    void Pointer(const char* what, engine::Vector2 canvasPoint);
    /// Any other command, written as the driver reads it ("pause", "clock advance 60").
    void Command(const std::string& line);

  private:
    void FlushFrames();

    std::ofstream out_;
    int64_t pendingFrames_ = 0;
    float pendingDt_ = 0;
};
