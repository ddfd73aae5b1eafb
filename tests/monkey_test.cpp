// A player with no plan: thousands of random taps, button presses, drags, frames, restarts and
// trips to the background on a fresh island, with a fixed seed so a failure replays exactly.
// Whatever popups, panels and tutorials the game has, the monkey presses their buttons too.
//
// It checks what must hold whatever the player does: nothing crashes, no resource goes below
// zero, and a restart finds exactly what the game showed before it (nothing lost, nothing
// invented). The suite plays three seeds; VERDANIA_MONKEY_SEED plays that one seed instead, and
// VERDANIA_MONKEY_ACTIONS sets how many actions each plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "app/DriverScript.h"
#include "app/SessionRecorder.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

using json = nlohmann::ordered_json;

constexpr uint32_t kMonkeySeed = 20260314;

/// The seeds the suite plays, unless VERDANIA_MONKEY_SEED names one.
std::vector<uint32_t> Seeds() {
    if (const char* fromEnvironment = std::getenv("VERDANIA_MONKEY_SEED")) {
        return {static_cast<uint32_t>(std::strtoul(fromEnvironment, nullptr, 10))};
    }
    return {kMonkeySeed, 2, 3};
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

/// 4 000 actions a seed; the sanitizer build, several times slower, plays fewer so the three
/// stay within a minute.
int ActionCount() {
    if (const char* fromEnvironment = std::getenv("VERDANIA_MONKEY_ACTIONS")) {
        return std::max(1, std::atoi(fromEnvironment));
    }
    return kSanitized ? 500 : 4000;
}

/// The parts of the dump the store holds: all but the scene shown, the clock, the frame count
/// and what passes with the moment (the HUD's state and stack, the popup and the open panel, a
/// running tutorial, the shed menu's page, an open mini-game).
json Persistent(json dump) {
    for (const char* transient : {"scene", "clock", "frame", "hud", "popup", "panel", "tutorial",
                                  "shed", "topTrumps", "slots", "recycling"}) {
        dump.erase(transient);
    }
    return dump;
}

/// Every resource and product count of a dump that is below zero, as "name = value".
std::vector<std::string> Negatives(const json& dump) {
    std::vector<std::string> found;
    for (const char* section : {"resources", "products"}) {
        if (!dump.contains(section) || !dump[section].is_object()) {
            continue;
        }
        for (const auto& [name, value] : dump[section].items()) {
            if (value.is_number() && value.get<double>() < 0) {
                found.push_back(std::string(section) + "/" + name + " = " + value.dump());
            }
        }
    }
    return found;
}

class Monkey {
  public:
    explicit Monkey(PlaySession& play, uint32_t seed = kMonkeySeed) : play_(play), random_(seed) {}

    /// Plays one random action and returns it as a driver line (for the failure's story).
    std::string Act() {
        const int roll = Uniform(0, 99);
        if (roll < 24) {
            return Line("tap " + Point());
        }
        if (roll < 46) {
            return PressAButton();
        }
        if (roll < 52) {
            return PickASeed();
        }
        if (roll < 68) {
            return Line("tap-cell " + std::to_string(Uniform(-6, 6)) + " " +
                        std::to_string(Uniform(-6, 6)));
        }
        if (roll < 76) {
            return Line("drag " + Point() + " " + Point() + " " + std::to_string(Uniform(1, 12)));
        }
        if (roll < 89) {
            return Line("frames " + std::to_string(Uniform(1, 30)));
        }
        if (roll < 95) {
            return Line("frames " + std::to_string(Uniform(1, 5)) + " 1");
        }
        if (roll < 97) {
            return Background();
        }
        return Restart();
    }

    /// Differences found across restarts, each with the action that preceded it.
    std::vector<std::string> failures;
    int restarts = 0;

  private:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    std::string Point() {
        return std::to_string(Uniform(0, 1080)) + " " + std::to_string(Uniform(0, 1920));
    }

    /// Runs a driver line; a cell off the screen or a covered button is no fault of the game.
    std::string Line(const std::string& line) {
        (void)play_.Try(line);
        return line;
    }

    /// Presses a random button the player can see and reach (not covered by a popup): the
    /// way through popups and panels. The driver's press refuses a covered one, so the next is
    /// tried.
    std::string PressAButton() {
        std::vector<std::string> buttons;
        for (const json& node : play_.Ui()) {
            if (node.value("active", false) && node.value("interactable", false)) {
                buttons.push_back(node["path"]);
            }
        }
        std::shuffle(buttons.begin(), buttons.end(), random_);
        for (const std::string& path : buttons) {
            if (!play_.Try("press " + path)) {
                return "press " + path;
            }
        }
        return Line("tap " + Point());
    }

    /// What a player who knows the way does: opens the seeds menu and picks a seed, so the
    /// island fills with plants to tap. The info buttons outnumber the seeds many times over.
    std::string PickASeed() {
        std::string story;
        for (const json& node : play_.Ui()) {
            const std::string path = node["path"];
            if (path.ends_with("/SeedsButton")) {
                story = Line("press " + path) + ", ";
            }
        }
        story += Line("frames 40");
        std::vector<std::string> seeds;
        for (const json& node : play_.Ui()) {
            const std::string path = node["path"];
            const size_t at = path.find("/SeedsContent/");
            if (at != std::string::npos && path.find('/', at + 14) == std::string::npos &&
                node.value("interactable", false)) {
                seeds.push_back(path);
            }
        }
        if (seeds.empty()) {
            return story;
        }
        const std::string seed = seeds[static_cast<size_t>(Uniform(0, int(seeds.size()) - 1))];
        return story + ", " + Line("press " + seed);
    }

    /// The app goes to the background, the clock moves while it is away, and it comes back.
    std::string Background() {
        const std::string away = std::to_string(Uniform(1, 4 * 3600));
        Line("pause");
        Line("frames " + std::to_string(Uniform(1, 5)));
        Line("clock advance " + away);
        Line("resume");
        return "pause, clock advance " + away + ", resume";
    }

    /// The game is killed and started again, sometimes after the clock moved while it was
    /// closed; what it holds must be what it showed.
    std::string Restart() {
        ++restarts;
        const bool closedAWhile = Uniform(0, 1) == 1;
        if (play_.app().scene().frameCount() == 0) {
            StartWithoutTime();  // a scene just reloaded shows what it holds once it has woken
        }
        const json before = Persistent(play_.Dump());
        play_.app().Restart();
        StartWithoutTime();
        const json after = Persistent(play_.Dump());
        if (after != before) {
            failures.push_back("restart changed the game:\n  before " + before.dump() +
                               "\n  after  " + after.dump());
        }
        if (closedAWhile) {
            const std::string away = std::to_string(Uniform(1, 4 * 3600));
            Line("clock advance " + away);
            play_.app().Restart();
            StartWithoutTime();
            return "restart, clock advance " + away + " while closed, restart";
        }
        return "restart";
    }

    /// The first frame of a new start, which wakes the game, with no time passing in it.
    void StartWithoutTime() { play_.app().RunFrame(0); }

    PlaySession& play_;
    std::mt19937 random_;
};

/// Keeps the game's last log lines instead of printing thousands of them; a failure shows them.
class RecentLog {
  public:
    RecentLog()
        : previous_(engine::Log::SetSink([this](engine::Log::Level, std::string_view line) {
              lines_.emplace_back(line);
              if (lines_.size() > kKept) {
                  lines_.pop_front();
              }
          })) {}
    ~RecentLog() { engine::Log::SetSink(previous_); }
    RecentLog(const RecentLog&) = delete;
    RecentLog& operator=(const RecentLog&) = delete;

    std::string Text() const {
        std::string text;
        for (const std::string& line : lines_) {
            text += "\n  " + line;
        }
        return text;
    }

  private:
    static constexpr size_t kKept = 20;
    std::deque<std::string> lines_;
    engine::Log::Sink previous_;
};

class MonkeySeedTest : public ::testing::TestWithParam<uint32_t> {};

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeedTest, ::testing::ValuesIn(Seeds()),
                         [](const auto& seed) { return "Seed" + std::to_string(seed.param); });

TEST_P(MonkeySeedTest, RandomPlayNeverBreaksTheGameOrItsSave) {
    RecentLog log;
    PlaySession play;
    play.Do("frames 2");
    Monkey monkey(play, GetParam());
    const int actions = ActionCount();
    std::vector<std::string> recent;
    // What the monkey got to, printed at the end so a reader sees how far it came.
    std::map<std::string, int> statesSeen;
    size_t mostPlants = 0;
    for (int i = 0; i < actions; ++i) {
        recent.push_back(monkey.Act());
        if (recent.size() > 8) {
            recent.erase(recent.begin());
        }
        const json dump = play.Dump();
        if (dump.contains("hud") && dump["hud"].contains("state")) {
            ++statesSeen[dump["hud"]["state"].get<std::string>()];
        }
        if (dump.contains("plants")) {
            mostPlants = std::max(mostPlants, dump["plants"].size());
        }
        const std::vector<std::string> negatives = Negatives(dump);
        if (negatives.empty() && monkey.failures.empty()) {
            continue;
        }
        std::string story;
        for (const std::string& line : recent) {
            story += "\n  " + line;
        }
        for (const std::string& negative : negatives) {
            ADD_FAILURE() << "action " << i << ": below zero: " << negative;
        }
        for (const std::string& failure : monkey.failures) {
            ADD_FAILURE() << "action " << i << ": " << failure;
        }
        FAIL() << "the last actions were:" << story << "\nthe last log lines:" << log.Text();
    }
    std::string states;
    for (const auto& [state, count] : statesSeen) {
        states += " " + state + " " + std::to_string(count);
    }
    std::cout << "the monkey (seed " << GetParam() << ") played " << actions << " actions with "
              << monkey.restarts << " restarts; at most " << mostPlants
              << " plants; actions ending in each HUD state:" << states << std::endl;
}

TEST(MonkeyTest, ItsSessionRecordedAndPlayedBackEndsInTheSameState) {
    RecentLog log;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("verdania-record-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    json recorded;
    {
        AppOptions options;
        options.recordDir = folder;
        PlaySession play(kMonkeySeed, options);
        play.Do("frames 2");
        Monkey monkey(play);
        for (int i = 0, actions = kSanitized ? 100 : 400; i < actions; ++i) {
            monkey.Act();
        }
        recorded = play.Dump();
    }
    std::ifstream in(folder / SessionRecorder::kScriptName);
    std::stringstream script;
    script << in.rdbuf();
    auto parsed = DriverScript::Parse(script.str());
    ASSERT_TRUE(std::holds_alternative<std::vector<DriverScript::Line>>(parsed))
        << std::get<DriverScript::Error>(parsed).ToString();
    const auto lines = std::get<std::vector<DriverScript::Line>>(parsed);
    std::optional<engine::DateTime> clock;
    std::optional<uint32_t> seed;
    DriverScript::ApplyStart(lines, clock, seed);
    ASSERT_TRUE(clock && seed) << "the script begins with its clock and seed";
    EXPECT_EQ(*seed, kMonkeySeed);

    std::filesystem::remove(folder / SessionRecorder::kScriptName);
    PlaySession playback(folder, *clock, *seed);
    for (const DriverScript::Line& line : lines) {
        if (auto failure = playback.driver().Execute(line.command)) {
            ADD_FAILURE() << "line " << line.number << ": " << *failure;
        }
    }
    EXPECT_EQ(playback.Dump(), recorded) << log.Text();
    std::filesystem::remove_all(folder);
}

}  // namespace
