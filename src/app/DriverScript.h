#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Clock.h"
#include "platform/Math.h"
#include "platform/PreferenceStore.h"

/// The commands of a headless driver script, one per line, '#' starting a comment (outside
/// quotes). Coordinates are pixels of the 1080 × 1920 reference canvas, origin top-left.
namespace DriverScript {

struct Frames {
    int64_t count = 0;
    float dt = 1.0f / 60.0f;
};
struct Run {
    double seconds = 0;
};
struct ClockAdvance {
    double seconds = 0;
};
struct ClockSet {
    engine::DateTime time;
};
struct Tap {
    engine::Vector2 point;
};
struct TapCell {
    int x = 0, y = 0;
};
struct Press {
    std::string path;
};
struct Drag {
    engine::Vector2 from, to;
    int steps = 10;
};
/// One pointer event, as a recorded session holds them.
struct Pointer {
    enum class Phase { Down, Move, Up } phase = Phase::Down;
    engine::Vector2 point;
};
/// The seed of the game's random source; a different one starts the game again with it.
struct Seed {
    uint32_t seed = 0;
};
struct Pause {
    static constexpr const char* kName = "pause";
};
struct Resume {
    static constexpr const char* kName = "resume";
};
struct Restart {
    static constexpr const char* kName = "restart";
};
struct Quit {
    static constexpr const char* kName = "quit";
};
struct Dump {
    static constexpr const char* kName = "dump";
};
struct UiTree {
    static constexpr const char* kName = "ui";
};
struct StoreShow {
    std::optional<std::string> key;  ///< none: every entry
};
struct StoreSet {
    std::string key;
    engine::StoredValue value;
};
struct StoreDelete {
    std::string key;
};
/// The mouse wheel or a pinch at a canvas point: the island comes nearer by the factor.
struct Zoom {
    float factor = 1;
    engine::Vector2 point{540, 960};
};
/// The window's drawable size: what follows is laid out, tapped and drawn for that shape.
struct Window {
    int width = 540, height = 960;
};
struct Screenshot {
    std::string file;
};
struct Expect {
    std::string pointer;  ///< a JSON pointer into the dump
    nlohmann::ordered_json value;
};

using Command = std::variant<Frames, Run, ClockAdvance, ClockSet, Tap, TapCell, Press, Drag,
                             Pointer, Seed, Pause, Resume, Restart, Dump, UiTree, StoreShow,
                             StoreSet, StoreDelete, Screenshot, Expect, Quit, Zoom, Window>;

struct Line {
    int number = 0;
    Command command;
};

/// Why a line is malformed, as the driver reports it: "line N: reason".
struct Error {
    int line = 0;
    std::string reason;
    std::string ToString() const { return "line " + std::to_string(line) + ": " + reason; }
};

/// What one line holds: a command, nothing (blank or only a comment), or why it is malformed.
using LineResult = std::variant<std::monostate, Command, std::string>;
LineResult ParseLine(std::string_view text);

/// A whole script: every command with its line number, or the first malformed line.
std::variant<std::vector<Line>, Error> Parse(std::string_view script);

/// A script's start: `clock set` and `seed` lines before any other command give the clock's
/// start and the seed (a recorded session begins so), unless the command line gave them.
void ApplyStart(const std::vector<Line>& lines, std::optional<engine::DateTime>& clock,
                std::optional<uint32_t>& seed);

}  // namespace DriverScript
