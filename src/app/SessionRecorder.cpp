/*
 * Copies the save files first, then writes the script as the session goes on. Frames are merely
 * counted while their length stays the same; a change of length, a command or the destructor turns
 * the count into one line. Pointer events go through Command as well, which keeps input and frames
 * in the order they happened.
 */
#include "app/SessionRecorder.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace {

/// A float written so that reading it back gives the same bits.
std::string Exact(float value) {
    char text[32];
    // Nine significant digits tell any two 32-bit floats apart: 0.1f becomes "0.100000001".
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string ClockSetText(engine::DateTime time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(),
                  time.Day(), time.Hour(), time.Minute(), time.Second());
    return text;
}

void CopyIfThere(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    // A missing file is no error, since a first start has no save yet.
    if (!std::filesystem::exists(from, error)) {
        return;
    }
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        throw std::runtime_error("cannot copy " + from.string() + " to " + to.string() + ": " +
                                 error.message());
    }
}

}  // namespace

SessionRecorder::SessionRecorder(const std::filesystem::path& dir,
                                 const std::filesystem::path& dataDir, engine::DateTime start,
                                 uint32_t seed) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw std::runtime_error("cannot create the recording folder " + dir.string() + ": " +
                                 error.message());
    }
    // The save with its write-ahead log, as the game is about to open them, and the settings.
    for (const char* file : {"prefs.sqlite3", "prefs.sqlite3-wal", "settings.json"}) {
        CopyIfThere(dataDir / file, dir / file);
    }
    out_.open(dir / kScriptName, std::ios::trunc);
    if (!out_) {
        throw std::runtime_error("cannot write " + (dir / kScriptName).string());
    }
    out_ << "# A Verdania session. Play it back on a copy of this folder:\n"
         << "#   verdania --headless --data-dir COPY COPY/" << kScriptName << "\n"
         << "clock set " << ClockSetText(start) << "\n"
         << "seed " << seed << std::endl;
}

SessionRecorder::~SessionRecorder() {
    FlushFrames();
    out_.flush();
}

void SessionRecorder::Frame(float dt) {
    // Frames of 0.5, 0.5 and 0.25 seconds give "frames 2 0.5", and the third starts a new count.
    if (pendingFrames_ > 0 && dt != pendingDt_) {
        FlushFrames();
    }
    pendingDt_ = dt;
    ++pendingFrames_;
}

void SessionRecorder::Pointer(const char* what, engine::Vector2 canvasPoint) {
    Command(std::string("pointer ") + what + " " + Exact(canvasPoint.x) + " " +
            Exact(canvasPoint.y));
}

void SessionRecorder::Command(const std::string& line) {
    // The counted frames ran before this command, so their line must come first.
    FlushFrames();
    // Each command reaches the file at once, so a game that crashes keeps what led to it.
    out_ << line << std::endl;
}

void SessionRecorder::FlushFrames() {
    // Without this check, two commands in a row would have a "frames 0" line between them.
    if (pendingFrames_ == 0) {
        return;
    }
    out_ << "frames " << pendingFrames_ << " " << Exact(pendingDt_) << "\n";
    pendingFrames_ = 0;
}
