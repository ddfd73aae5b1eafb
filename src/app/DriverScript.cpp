/*
 * Turns the text of a driver script into typed commands without running them. Parse cuts the
 * script into numbered lines. ParseLine strips the comment, looks the first word up in kParsers
 * and hands the remaining words to that parser, which checks their count and ranges and answers a
 * Command or a reason text. Parse gives up at the first reason. Words are views into the script's
 * text, so the commands copy whatever text they keep. ApplyStart reads the parsed lines afterwards
 * for the starting clock and seed.
 */
#include "app/DriverScript.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace DriverScript {

namespace {

// The reason texts below spell these limits out by hand, so changing one means changing its
// message too: kMaxFrames goes with "0 to 1000000000", kMaxDragSteps with "1 to 1000".
constexpr double kMaxFrameSeconds = 3600;
constexpr double kMaxRunSeconds = 1e9;
constexpr double kMaxClockStep = 100.0 * 365.25 * 24 * 3600;  // a century
constexpr int64_t kMaxFrames = 1'000'000'000;
constexpr int kMaxCell = 100'000;
constexpr int kMaxDragSteps = 1000;

/// The line without its comment: '#' starts one anywhere outside a JSON string.
std::string_view StripComment(std::string_view text) {
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Skips the character after a backslash, so an escaped quote does not end the string: in
        // "a\"#b" the # still counts as quoted. A quote that is never closed keeps the rest of the
        // line, # included.
        if (inString && c == '\\') {
            ++i;
        } else if (c == '"') {
            inString = !inString;
        } else if (c == '#' && !inString) {
            return text.substr(0, i);
        }
    }
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

/// Reads a line word by word; the rest of it can be taken whole (paths, JSON values).
class Words {
  public:
    // rest_ stays trimmed at both ends from here on. That is why an empty rest_ means there are no
    // more words, and why trailing blanks never look like an extra argument.
    explicit Words(std::string_view text) : rest_(Trim(text)) {}

    std::optional<std::string_view> Next() {
        if (rest_.empty()) {
            return std::nullopt;
        }
        size_t end = 0;
        while (end < rest_.size() && !IsSpace(rest_[end])) {
            ++end;
        }
        std::string_view word = rest_.substr(0, end);
        rest_ = Trim(rest_.substr(end));
        return word;
    }
    // Blanks inside the remainder survive, which lets a path, a date with its time or a JSON value
    // contain spaces. The remainder is used up, so AtEnd holds afterwards.
    std::string_view Rest() {
        std::string_view all = rest_;
        rest_ = {};
        return all;
    }
    bool AtEnd() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

std::optional<double> Number(std::string_view word) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    // The whole word has to be consumed, so 1.5x is refused rather than read as 1.5. from_chars
    // also accepts "inf" and "nan"; the isfinite test turns those away before any range check sees
    // them.
    if (error != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> Whole(std::string_view word) {
    int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    // Reading stops at the first character that is not a digit, so 3.0 and 1e3 are refused here
    // although Number takes them.
    if (error != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

/// The command's words, exactly `wanted` of them (or `optional` more), or nothing.
std::optional<std::vector<std::string_view>> Arguments(Words& words, size_t wanted,
                                                       size_t optional = 0) {
    // Uses up every word before counting, so surplus words make the command malformed instead of
    // being ignored. With wanted 1 and optional 2, one to three words pass.
    std::vector<std::string_view> result;
    while (auto word = words.Next()) {
        result.push_back(*word);
    }
    if (result.size() < wanted || result.size() > wanted + optional) {
        return std::nullopt;
    }
    return result;
}

// Each parser answers the command, or the reason it is malformed.
using Parsed = std::variant<Command, std::string>;

std::optional<engine::Vector2> CanvasPoint(std::string_view xWord, std::string_view yWord,
                                           std::string& error, const char* xName,
                                           const char* yName) {
    // Both words are read first but X is judged first, so when both are bad the message names X.
    // The edges themselves, 1080 and 1920, are accepted, and error is written only on failure.
    auto x = Number(xWord);
    auto y = Number(yWord);
    if (!x || *x < 0 || *x > 1080) {
        error = std::string(xName) + " must be a number from 0 to 1080";
        return std::nullopt;
    }
    if (!y || *y < 0 || *y > 1920) {
        error = std::string(yName) + " must be a number from 0 to 1920";
        return std::nullopt;
    }
    return engine::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
}

Parsed ParseZoom(Words& words) {
    auto args = Arguments(words, 1, 2);
    // The count check lets one to three words through; exactly two would be an X without its Y.
    // With the factor alone, the point keeps its default of (540, 960), the middle of the canvas.
    if (!args || args->size() == 2) {
        return "zoom takes FACTOR [X Y]";
    }
    Zoom zoom;
    auto factor = Number((*args)[0]);
    if (!factor || *factor < 0.01 || *factor > 100) {
        return "FACTOR must be a number from 0.01 to 100";
    }
    zoom.factor = static_cast<float>(*factor);
    if (args->size() == 3) {
        // Like a recorded pointer, it may stand beside the canvas of a wide window.
        const auto x = Number((*args)[1]);
        const auto y = Number((*args)[2]);
        if (!x || !y) {
            return "zoom takes X Y as numbers";
        }
        zoom.point = {static_cast<float>(*x), static_cast<float>(*y)};
    }
    return zoom;
}

Parsed ParseWindow(Words& words) {
    auto args = Arguments(words, 2);
    if (!args) {
        return "window takes WIDTH HEIGHT";
    }
    auto width = Whole((*args)[0]);
    auto height = Whole((*args)[1]);
    // The range is checked on the 64-bit values, before the casts to int below, so a huge number
    // is refused instead of being cut down to one that fits.
    if (!width || !height || *width < 100 || *height < 100 || *width > 8192 || *height > 8192) {
        return "WIDTH and HEIGHT must be whole numbers of pixels from 100 to 8192";
    }
    return Window{static_cast<int>(*width), static_cast<int>(*height)};
}

Parsed ParseFrames(Words& words) {
    auto args = Arguments(words, 1, 1);
    if (!args) {
        return "frames takes N [DT]";
    }
    Frames frames;
    auto count = Whole((*args)[0]);
    // Zero frames is a valid command. Without DT the struct's default of 1/60 second stays, and a
    // DT of 0 is accepted as well.
    if (!count || *count < 0 || *count > kMaxFrames) {
        return "N must be a whole number of frames from 0 to 1000000000";
    }
    frames.count = *count;
    if (args->size() == 2) {
        auto dt = Number((*args)[1]);
        if (!dt || *dt < 0 || *dt > kMaxFrameSeconds) {
            return "DT must be a number of seconds from 0 to 3600";
        }
        frames.dt = static_cast<float>(*dt);
    }
    return frames;
}

Parsed ParseRun(Words& words) {
    auto args = Arguments(words, 1);
    if (!args) {
        return "run takes SECONDS";
    }
    auto seconds = Number((*args)[0]);
    if (!seconds || *seconds < 0 || *seconds > kMaxRunSeconds) {
        return "SECONDS must be a number of seconds from 0 to 1000000000";
    }
    return Run{*seconds};
}

Parsed ParseClock(Words& words) {
    // how may be empty when nothing follows "clock". An empty optional equals neither word, so
    // that case falls through to the usage text at the end.
    const auto how = words.Next();
    if (how == "advance") {
        auto args = Arguments(words, 1);
        if (!args) {
            return "clock advance takes SECONDS";
        }
        auto seconds = Number((*args)[0]);
        // The limit applies to the absolute value, so a negative number is accepted and stands for
        // a step backwards: "clock advance -60" gives -60 seconds.
        if (!seconds || std::abs(*seconds) > kMaxClockStep) {
            return "SECONDS must be a number of seconds, at most a century either way";
        }
        return ClockAdvance{*seconds};
    }
    if (how == "set") {
        // The time holds a blank between date and clock, so it is taken whole instead of word by
        // word.
        const std::string text(words.Rest());
        auto time = engine::DateTime::ParseIso(text);
        if (!time) {
            return "clock set takes a time as YYYY-MM-DD HH:MM:SS";
        }
        return ClockSet{*time};
    }
    return "clock takes advance SECONDS or set YYYY-MM-DD HH:MM:SS";
}

Parsed ParseTap(Words& words) {
    auto args = Arguments(words, 2);
    if (!args) {
        return "tap takes X Y";
    }
    std::string error;
    auto point = CanvasPoint((*args)[0], (*args)[1], error, "X", "Y");
    if (!point) {
        return error;
    }
    return Tap{*point};
}

Parsed ParseTapCell(Words& words) {
    auto args = Arguments(words, 2);
    if (!args) {
        return "tap-cell takes X Y";
    }
    auto x = Whole((*args)[0]);
    auto y = Whole((*args)[1]);
    if (!x || !y || std::abs(*x) > kMaxCell || std::abs(*y) > kMaxCell) {
        return "X and Y must be whole cell numbers";
    }
    return TapCell{static_cast<int>(*x), static_cast<int>(*y)};
}

Parsed ParsePress(Words& words) {
    // An object's path may contain blanks, so everything after "press" belongs to it; Arguments
    // would split it up.
    const std::string_view path = words.Rest();
    if (path.empty()) {
        return "press takes PATH";
    }
    return Press{std::string(path)};
}

Parsed ParseDrag(Words& words) {
    auto args = Arguments(words, 4, 1);
    if (!args) {
        return "drag takes X0 Y0 X1 Y1 [STEPS]";
    }
    std::string error;
    auto from = CanvasPoint((*args)[0], (*args)[1], error, "X0", "Y0");
    // The end point is read only when the start point was good, so error still holds the first
    // complaint. An empty "to" therefore covers a failure of either point.
    auto to = from ? CanvasPoint((*args)[2], (*args)[3], error, "X1", "Y1") : std::nullopt;
    if (!to) {
        return error;
    }
    Drag drag{*from, *to};
    if (args->size() == 5) {
        auto steps = Whole((*args)[4]);
        if (!steps || *steps < 1 || *steps > kMaxDragSteps) {
            return "STEPS must be a whole number from 1 to 1000";
        }
        drag.steps = static_cast<int>(*steps);
    }
    return drag;
}

Parsed ParsePointer(Words& words) {
    auto args = Arguments(words, 3);
    constexpr std::pair<std::string_view, Pointer::Phase> kPhases[] = {
        {"down", Pointer::Phase::Down}, {"move", Pointer::Phase::Move}, {"up", Pointer::Phase::Up}};
    // A wrong word count and an unknown phase both end up as end(kPhases), so the single test
    // below covers both. Past that test args is known to hold three words.
    const auto phase =
        args ? std::find_if(std::begin(kPhases), std::end(kPhases),
                            [&](const auto& entry) { return entry.first == (*args)[0]; })
             : std::end(kPhases);
    if (phase == std::end(kPhases)) {
        return "pointer takes down, move or up, then X Y";
    }
    // A recorded pointer may stand off the canvas, as a finger sliding past its edge does.
    const auto x = Number((*args)[1]);
    const auto y = Number((*args)[2]);
    if (!x || !y) {
        return "pointer takes X Y as numbers";
    }
    return Pointer{phase->second, {static_cast<float>(*x), static_cast<float>(*y)}};
}

Parsed ParseSeed(Words& words) {
    auto args = Arguments(words, 1);
    // Reading into 64 bits lets the range check tell -1 and 4294967296 from valid seeds before the
    // cast to uint32_t, which would otherwise wrap them to 4294967295 and 0.
    auto seed = args ? Whole((*args)[0]) : std::nullopt;
    if (!seed || *seed < 0 || *seed > UINT32_MAX) {
        return "seed takes a whole number from 0 to 4294967295";
    }
    return Seed{static_cast<uint32_t>(*seed)};
}

/// A JSON number stores an int (whole, within 32 bits) or a float; a JSON string a text.
std::variant<engine::StoredValue, std::string> StoredValueOf(std::string_view text) {
    // Text that fails to parse comes back as a discarded value, which is neither string nor number
    // and so reaches the last message, together with true, null, arrays and objects.
    const nlohmann::json value = engine::ParseJsonText(text);
    if (value.is_string()) {
        return engine::StoredValue{value.get<std::string>()};
    }
    // The way the number is written picks the stored type: 5 becomes an int, 5.0 a float.
    if (value.is_number_integer()) {
        // Unsigned values are compared as uint64_t because reading them as int64_t could wrap:
        // 18446744073709551615 would turn into -1 and pass the range check.
        if (value.is_number_unsigned()
                ? value.get<uint64_t>() > INT32_MAX
                : value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
            return std::string("VALUE is a whole number beyond the store's 32 bits");
        }
        return engine::StoredValue{static_cast<int32_t>(value.get<int64_t>())};
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Has to come before the cast, since converting a double beyond float's range is
        // undefined. 1e39 is refused here, while 1e38 goes through.
        if (std::abs(number) > std::numeric_limits<float>::max()) {
            return std::string("VALUE is a number beyond the store's float range");
        }
        return engine::StoredValue{static_cast<float>(number)};
    }
    return std::string("VALUE must be a JSON number or string");
}

Parsed ParseStore(Words& words) {
    const auto first = words.Next();
    if (!first) {
        return StoreShow{};
    }
    // "set" and "delete" are matched before the word is taken as a key, so entries with exactly
    // those names cannot be shown by "store KEY".
    if (*first == "set") {
        const auto key = words.Next();
        const std::string_view value = words.Rest();
        // Tests the raw text, not the parsed value: a pair of double quotes is two characters long
        // and so stores an empty text, while a missing value is an error.
        if (!key || value.empty()) {
            return "store set takes KEY VALUE";
        }
        auto stored = StoredValueOf(value);
        if (auto* reason = std::get_if<std::string>(&stored)) {
            return *reason;
        }
        return StoreSet{std::string(*key), std::get<engine::StoredValue>(stored)};
    }
    if (*first == "delete") {
        auto args = Arguments(words, 1);
        if (!args) {
            return "store delete takes KEY";
        }
        return StoreDelete{std::string((*args)[0])};
    }
    if (!words.AtEnd()) {
        return "store takes [KEY], set KEY VALUE or delete KEY";
    }
    return StoreShow{std::string(*first)};
}

Parsed ParseScreenshot(Words& words) {
    const std::string_view file = words.Rest();
    if (file.empty()) {
        return "screenshot takes FILE.png";
    }
    // The length test refuses a bare ".png" with no name before it. Only the all-lower and
    // all-upper endings count, so "a.Png" is refused.
    const bool png = file.size() > 4 && (file.ends_with(".png") || file.ends_with(".PNG"));
    if (!png) {
        return "the screenshot's file name must end in .png";
    }
    return Screenshot{std::string(file)};
}

Parsed ParseExpect(Words& words) {
    const auto pointer = words.Next();
    const std::string_view valueText = words.Rest();
    if (!pointer || valueText.empty()) {
        return "expect takes POINTER VALUE";
    }
    try {
        // Built only for its exception: the constructor throws on bad syntax, such as a text
        // without the leading slash. Whether the pointer leads anywhere in the dump is not checked
        // here.
        nlohmann::json::json_pointer check{std::string(*pointer)};
    } catch (const nlohmann::json::exception&) {
        return "POINTER must be a JSON pointer such as /resources/money";
    }
    nlohmann::ordered_json value = engine::ParseJsonText<nlohmann::ordered_json>(valueText);
    if (value.is_discarded()) {
        return "VALUE must be JSON (a text in double quotes, a number, true, false, null, [] or "
               "{})";
    }
    return Expect{std::string(*pointer), std::move(value)};
}

// Serves each command that is a bare word. C needs a kName and a default constructor; the table
// below uses the same kName, so the word that is matched and the one in the message cannot drift
// apart.
template <class C>
Parsed NoArguments(Words& words) {
    if (!words.AtEnd()) {
        return std::string(C::kName) + " takes no arguments";
    }
    return C{};
}

using Parser = Parsed (*)(Words&);
// Names are matched whole and by case, so the order of the entries does not matter. A new command
// needs its struct in the Command variant, a parser and an entry here; without the entry ParseLine
// calls it unknown.
constexpr std::pair<std::string_view, Parser> kParsers[] = {
    {"frames", ParseFrames},
    {"run", ParseRun},
    {"clock", ParseClock},
    {"tap", ParseTap},
    {"tap-cell", ParseTapCell},
    {"press", ParsePress},
    {"drag", ParseDrag},
    {"pointer", ParsePointer},
    {"seed", ParseSeed},
    {Pause::kName, NoArguments<Pause>},
    {Resume::kName, NoArguments<Resume>},
    {Restart::kName, NoArguments<Restart>},
    {Dump::kName, NoArguments<Dump>},
    {UiTree::kName, NoArguments<UiTree>},
    {"store", ParseStore},
    {"screenshot", ParseScreenshot},
    {"zoom", ParseZoom},
    {"window", ParseWindow},
    {"expect", ParseExpect},
    {Quit::kName, NoArguments<Quit>},
};

}  // namespace

LineResult ParseLine(std::string_view text) {
    Words words(StripComment(text));
    // No first word means a blank line or one that held only a comment. That is the monostate
    // result, which Parse counts as a line but does not store.
    const auto name = words.Next();
    if (!name) {
        return std::monostate{};
    }
    const auto parser = std::find_if(std::begin(kParsers), std::end(kParsers),
                                     [&](const auto& entry) { return entry.first == *name; });
    if (parser == std::end(kParsers)) {
        return "unknown command \"" + std::string(*name) + "\"";
    }
    Parsed parsed = parser->second(words);
    if (auto* reason = std::get_if<std::string>(&parsed)) {
        return *reason;
    }
    return std::get<Command>(std::move(parsed));
}

std::variant<std::vector<Line>, Error> Parse(std::string_view script) {
    std::vector<Line> lines;
    int number = 0;
    // An empty script still gets one pass, which yields no command. A final newline adds no extra
    // line: "a\nb\n" is two passes, since nothing is left after the second.
    while (!script.empty() || number == 0) {
        ++number;
        const size_t end = script.find('\n');
        const std::string_view text = script.substr(0, end);
        // The npos case needs its own branch: npos + 1 wraps to 0, so substr would hand back the
        // same text and the loop would never end.
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        LineResult result = ParseLine(text);
        if (auto* reason = std::get_if<std::string>(&result)) {
            // The commands gathered so far are dropped, so a caller gets either the whole script
            // or one error, never a part of it.
            return Error{number, *reason};
        }
        if (auto* command = std::get_if<Command>(&result)) {
            lines.push_back({number, std::move(*command)});
        }
    }
    return lines;
}

void ApplyStart(const std::vector<Line>& lines, std::optional<engine::DateTime>& clock,
                std::optional<uint32_t>& seed) {
    // Gathered apart from the parameters so that a later line can replace an earlier one while a
    // value already given still wins. "seed 7", "seed 8", "tap 1 1", "seed 9" gives 8: the tap
    // ends the search before the 9.
    std::optional<engine::DateTime> startClock;
    std::optional<uint32_t> startSeed;
    for (const Line& line : lines) {
        if (const auto* set = std::get_if<ClockSet>(&line.command)) {
            startClock = set->time;
        } else if (const auto* given = std::get_if<Seed>(&line.command)) {
            startSeed = given->seed;
        } else {
            // Any other command ends the start, "clock advance" included. The lines stay in the
            // list, so the clock and seed commands read here are still part of the script.
            break;
        }
    }
    if (!clock) {
        clock = startClock;
    }
    if (!seed) {
        seed = startSeed;
    }
}

}  // namespace DriverScript
