// Verdania's entry point: the command line of both modes, then the window or the headless driver.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/AppOptions.h"
#include "app/HeadlessDriver.h"
#include "app/WindowApp.h"
#include "shell/GameSettings.h"

namespace {

// Printed to standard output by --help alone; a bad argument gets one line on standard error that
// points here. The options listed are matched by hand in ParseArguments, apart from the settings
// flags, which GameSettings::SettingForFlag recognises, so a new option has to be added in both
// places.
constexpr const char* kUsage =
    "Usage: verdania [--data-dir DIR] [--seed N] [--record DIR] [SETTINGS]\n"
    "       verdania --headless [--data-dir DIR] [--seed N] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
    "                [--record DIR] [SETTINGS] [SCRIPT]\n"
    "\n"
    "Starts Verdania on the player's saved island, in a window or, with --headless, with no\n"
    "window: the driver then reads commands from SCRIPT (or standard input), one a line.\n"
    "  --data-dir DIR   keep the save (prefs.sqlite3) and settings.json in DIR instead of\n"
    "                   $XDG_DATA_HOME/verdania (default ~/.local/share/verdania)\n"
    "  --seed N         fix the seed of the game's random source (0 to 4294967295)\n"
    "  --headless       run with no window, on a clock that moves only with the script\n"
    "  --clock TIME     headless: the clock's start (default: the local time now)\n"
    "  --record DIR     record the session for a bug report: DIR gets a copy of the save\n"
    "                   as it was at start and session.txt, a script that plays it back\n"
    "                   (verdania --headless --data-dir COPY COPY/session.txt on a copy)\n"
    "  --help           show this text\n"
    "  --version        show the game's version\n"
    "Settings, each overriding settings.json:\n"
    "  --privacy-policy URL  --video-url URL  --log-endpoint URL  --store-page URL\n"
    "  --ca-file FILE   trust the certificates in FILE for https instead of the system's\n"
    "\n"
    "Driver commands ('#' starts a comment; X Y are pixels of the 1080 x 1920 canvas,\n"
    "origin top-left):\n"
    "  frames N [DT]        run N frames of DT seconds (default 1/60)\n"
    "  run SECONDS          run frames of 1/60 s (1 s frames beyond 60 s) for that long\n"
    "  clock advance S      move the clock S seconds without running frames\n"
    "  clock set YYYY-MM-DD HH:MM:SS\n"
    "  tap X Y              press and release (UI first, then the world)\n"
    "  tap-cell X Y         tap where the camera shows island cell (X, Y)\n"
    "  press PATH           tap the centre of the UI element at PATH, as `ui` names it\n"
    "  drag X0 Y0 X1 Y1 [STEPS]\n"
    "  pointer down|move|up X Y  one pointer event, as a recorded session holds them\n"
    "  seed N               the seed of the random source; a different one starts the game\n"
    "                       again (a script's leading clock set and seed lines are its start)\n"
    "  pause | resume       the app goes to the background / comes back; while paused,\n"
    "                       frames move only the clock\n"
    "  restart              start again from the store, as after a killed app, in the\n"
    "                       loading scene (once the privacy policy was accepted and the\n"
    "                       opening video seen, the game scene is there at once and starts\n"
    "                       up in its first frame)\n"
    "  quit                 quit the game in order, as closing the window does (the end\n"
    "                       of the script, SIGTERM and SIGINT do too)\n"
    "  dump                 print the state as one JSON line\n"
    "  ui                   print the shown UI elements as JSON\n"
    "  store [KEY]          print the store (or one entry) as JSON\n"
    "  store set KEY VALUE  VALUE a JSON number (int or float) or string\n"
    "  store delete KEY\n"
    "  zoom FACTOR [X Y]    the mouse wheel or a pinch at X Y (default the middle): the\n"
    "                       island comes nearer by FACTOR (below 1: farther), within bounds\n"
    "  window WIDTH HEIGHT  the window's size in pixels (default 540 x 960): the HUD and\n"
    "                       the camera lay themselves out for its shape, and screenshots\n"
    "                       are drawn at that size\n"
    "  screenshot FILE.png  draw the frame offscreen and write it\n"
    "  expect POINTER VALUE compare the dump at a JSON pointer with a JSON value\n"
    "Exit status: 0 done, 1 a command or expectation failed, 2 a bad argument or script line.\n";

// An empty variable counts as unset. With XDG_DATA_HOME=/data the result is /data/verdania;
// without it, HOME=/home/me gives /home/me/.local/share/verdania; with neither, the folder is
// relative to the working directory. The path is only put together here, not created.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "verdania";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/verdania";
}

// Accepts plain decimal digits and nothing else: from_chars skips no spaces and takes no plus
// sign, and for an unsigned type no minus either.
std::optional<uint32_t> ParseSeed(std::string_view text) {
    uint32_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, seed);
    // Each failure shows up differently: 4294967296 sets error because it overflows 32 bits, while
    // 12x parses as 12 without an error and is caught only because ptr stops at the x.
    if (error != std::errc{} || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return seed;
}

/// The options, or the one line that says what is wrong with them.
std::variant<AppOptions, std::string> ParseArguments(int argc, char** argv) {
    AppOptions options;
    // Set before the loop so that --data-dir simply replaces it.
    options.dataDir = DefaultDataDir();
    bool clockGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Looks only at whether another argument follows, not at what it is: in "--seed
        // --headless" the second word is taken as the seed and refused as not a number.
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir" || arg == "--seed" || arg == "--clock" ||
                   arg == "--record" || GameSettings::SettingForFlag(arg)) {
            if (!hasValue) {
                return std::string(arg) + " needs a value";
            }
            // Advancing i here consumes the value, so the loop does not go on to read it as an
            // option or as the script.
            const std::string value = argv[++i];
            if (arg == "--record") {
                if (value.empty()) {
                    return std::string("--record needs a folder");
                }
                options.recordDir = value;
            } else if (arg == "--data-dir") {
                if (value.empty()) {
                    return std::string("--data-dir needs a folder");
                }
                options.dataDir = value;
            } else if (arg == "--seed") {
                // A repeated option overwrites the earlier one, so "--seed 1 --seed 2" runs with
                // 2; only a second script is refused.
                options.seed = ParseSeed(value);
                if (!options.seed) {
                    return "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
                }
            } else if (arg == "--clock") {
                options.clock = engine::DateTime::ParseIso(value);
                if (!options.clock) {
                    return "--clock takes a time as \"YYYY-MM-DD HH:MM:SS\", not '" + value + "'";
                }
                clockGiven = true;
            } else {
                // Reached only when SettingForFlag matched in the condition above, since the other
                // four flags have their own branches; that is what makes the dereference valid. A
                // new flag with a value therefore needs a branch before this one, or it would end
                // up here with no setting to dereference.
                options.settingFlags.Set(*GameSettings::SettingForFlag(arg), value);
            }
        } else if (arg.starts_with("-")) {
            // Anything else with a leading dash stops here, a lone "-" included, so a script whose
            // name begins with a dash has to be given as ./-name.
            return "unknown option '" + std::string(arg) + "'";
        } else if (options.script.empty()) {
            options.script = arg;
        } else {
            return "one script at most, not also '" + std::string(arg) + "'";
        }
    }
    // Checked after the loop because options come in any order: in "--clock TIME --headless" the
    // clock is read before the mode is known.
    if (!options.headless && clockGiven) {
        return std::string("--clock needs --headless: the window runs on the real clock");
    }
    if (!options.headless && !options.script.empty()) {
        return "a script ('" + options.script + "') needs --headless";
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    // A pass of its own before any parsing, so help and version are answered even when other
    // arguments are wrong. It does not know which words are values: "--data-dir --help" shows the
    // help too. When both are given, the first one wins.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            // The two strings are joined at compile time, so VERDANIA_VERSION must be a macro that
            // expands to a string literal.
            std::puts("verdania " VERDANIA_VERSION);
            return 0;
        }
    }
    auto parsed = ParseArguments(argc, argv);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "verdania: %s (see verdania --help)\n", problem->c_str());
        // The status the usage text gives for a bad argument, distinct from the 1 returned below
        // when the window run throws.
        return 2;
    }
    // Refers into parsed, which lives until main returns, so the options stay valid for the whole
    // run. The get cannot throw, as the other alternative has already returned.
    const AppOptions& options = std::get<AppOptions>(parsed);
    if (options.headless) {
        return RunHeadless(options);
    }
    // An exception that escapes the window run ends as one line on standard error and status 1
    // instead of terminating the process.
    try {
        return RunWindow(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verdania: %s\n", e.what());
        return 1;
    }
}
