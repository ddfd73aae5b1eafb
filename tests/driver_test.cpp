/*
 * Checks the script language that drives the game without a window, first the parser alone and
 * then a headless game obeying it. A script is parsed whole into numbered commands or a single
 * error; the driver then runs the commands in order against the game, printing JSON to one stream
 * and the first failure to another. The fixture starts each game from a fresh folder with a fixed
 * seed and clock, which is why the tests can expect exact times and frame counts. Start has to
 * come before Play, since it builds the game and the driver.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>

#include "AcceptedSave.h"
#include "app/DriverScript.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "platform/Canvas.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace {

using DriverScript::Command;

// The script's first line is a comment, so 22 lines give 21 commands and the command at index i
// stands on line i + 2. Comment lines yield no command but still count in the numbering.
TEST(DriverScriptTest, ReadsEveryCommandWithItsLineNumber) {
    const char* script = R"(# a morning on the island
frames 120 0.5
run 90
clock advance -30   # the player set the clock back
clock set 2026-03-15 08:30:00
tap 540 960
tap-cell -2 3
press HUD/SeedsMenu/info button
drag 100 200 300 400 4
pause
resume
restart
dump
ui
store
store MONEY
store set MONEY 12.5
store set RECORD 3
store set mapkeys "[\"0,0\"]  # not a comment"
store delete TutorialShown
screenshot /tmp/island.png
expect /resources/money 12.5
)";
    // Parse returns either all the lines or one error. The std::get in the message runs only when
    // the assertion has failed, which is when the variant does hold an error.
    auto parsed = DriverScript::Parse(script);
    ASSERT_TRUE(std::holds_alternative<std::vector<DriverScript::Line>>(parsed))
        << std::get<DriverScript::Error>(parsed).ToString();
    const auto& lines = std::get<std::vector<DriverScript::Line>>(parsed);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0].number, 2);

    const auto& frames = std::get<DriverScript::Frames>(lines[0].command);
    EXPECT_EQ(frames.count, 120);
    EXPECT_FLOAT_EQ(frames.dt, 0.5f);
    // The comment after the number on this line is dropped, and a negative step is allowed.
    EXPECT_DOUBLE_EQ(std::get<DriverScript::ClockAdvance>(lines[2].command).seconds, -30);
    EXPECT_EQ(std::get<DriverScript::ClockSet>(lines[3].command).time,
              engine::DateTime::FromCivil(2026, 3, 15, 8, 30, 0));
    EXPECT_EQ(std::get<DriverScript::TapCell>(lines[5].command).x, -2);
    // The path may contain spaces: the rest of the line is taken as one argument.
    EXPECT_EQ(std::get<DriverScript::Press>(lines[6].command).path, "HUD/SeedsMenu/info button");
    const auto& drag = std::get<DriverScript::Drag>(lines[7].command);
    EXPECT_EQ(drag.to, (engine::Vector2{300, 400}));
    EXPECT_EQ(drag.steps, 4);
    // A bare "store" has no key and shows everything, which an absent optional tells apart from a
    // named key.
    EXPECT_FALSE(std::get<DriverScript::StoreShow>(lines[13].command).key.has_value());
    EXPECT_EQ(std::get<DriverScript::StoreShow>(lines[14].command).key, "MONEY");
    // The type follows from how the number is written: 12.5 is stored as a float, while the 3
    // below stays an integer.
    EXPECT_EQ(std::get<DriverScript::StoreSet>(lines[15].command).value,
              engine::StoredValue{12.5f});
    EXPECT_EQ(std::get<DriverScript::StoreSet>(lines[16].command).value, engine::StoredValue{3});
    // A # inside double quotes belongs to the text and starts no comment, and the escaped quotes
    // are decoded.
    EXPECT_EQ(std::get<DriverScript::StoreSet>(lines[17].command).value,
              engine::StoredValue{std::string("[\"0,0\"]  # not a comment")});
    EXPECT_EQ(std::get<DriverScript::Expect>(lines[20].command).value, 12.5);
    // The defaults: frames of 1/60 s, drags of 10 steps.
    EXPECT_FLOAT_EQ(
        std::get<DriverScript::Frames>(std::get<Command>(DriverScript::ParseLine("frames 3"))).dt,
        1.0f / 60.0f);
    EXPECT_EQ(
        std::get<DriverScript::Drag>(std::get<Command>(DriverScript::ParseLine("drag 0 0 1 1")))
            .steps,
        10);
}

TEST(DriverScriptTest, AMalformedLineIsReportedWithItsNumberAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Many cases sit just past a limit: 1081 on a width of 1080, 0 steps where 1 is the least,
    // 3000000000 above the 32-bit maximum of 2147483647, and 1e39 above the largest float of about
    // 3.4e38. "nan" is there because it can be read as a number yet lies in no range.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"frames", "frames takes N [DT]"},
        {"frames 1.5", "N must be a whole number of frames from 0 to 1000000000"},
        {"frames -1", "N must be a whole number of frames from 0 to 1000000000"},
        {"frames 10 -1", "DT must be a number of seconds from 0 to 3600"},
        {"frames 10 nan", "DT must be a number of seconds from 0 to 3600"},
        {"run soon", "SECONDS must be a number of seconds from 0 to 1000000000"},
        {"clock", "clock takes advance SECONDS or set YYYY-MM-DD HH:MM:SS"},
        {"clock advance", "clock advance takes SECONDS"},
        {"clock advance 1e12", "SECONDS must be a number of seconds, at most a century either way"},
        {"clock set 15/03/2026 08:00", "clock set takes a time as YYYY-MM-DD HH:MM:SS"},
        {"tap 540", "tap takes X Y"},
        {"tap 1081 10", "X must be a number from 0 to 1080"},
        {"tap 10 -1", "Y must be a number from 0 to 1920"},
        {"tap-cell 1.5 2", "X and Y must be whole cell numbers"},
        {"zoom", "zoom takes FACTOR [X Y]"},
        {"zoom 0", "FACTOR must be a number from 0.01 to 100"},
        {"zoom 2 540", "zoom takes FACTOR [X Y]"},
        {"window 1920", "window takes WIDTH HEIGHT"},
        {"window 20 1080", "WIDTH and HEIGHT must be whole numbers of pixels from 100 to 8192"},
        {"press", "press takes PATH"},
        {"drag 0 0 10", "drag takes X0 Y0 X1 Y1 [STEPS]"},
        {"drag 0 0 10 2000", "Y1 must be a number from 0 to 1920"},
        {"drag 0 0 10 10 0", "STEPS must be a whole number from 1 to 1000"},
        {"pause now", "pause takes no arguments"},
        {"dump all", "dump takes no arguments"},
        {"store set MONEY", "store set takes KEY VALUE"},
        {"store set MONEY true", "VALUE must be a JSON number or string"},
        {"store set MONEY 3000000000", "VALUE is a whole number beyond the store's 32 bits"},
        {"store set MONEY 1e39", "VALUE is a number beyond the store's float range"},
        {"store delete", "store delete takes KEY"},
        {"store MONEY DIAMOND", "store takes [KEY], set KEY VALUE or delete KEY"},
        {"screenshot", "screenshot takes FILE.png"},
        {"screenshot island.jpg", "the screenshot's file name must end in .png"},
        {"expect /frame", "expect takes POINTER VALUE"},
        {"expect frame 3", "POINTER must be a JSON pointer such as /resources/money"},
        {"expect /popup You have no water",
         "VALUE must be JSON (a text in double quotes, a number, true, false, null, [] or {})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A good command, a blank line and a comment come first, so the bad line is the fourth.
        // This shows that lines without a command are counted and that a valid start does not hide
        // a later error.
        auto parsed =
            DriverScript::Parse(std::string("frames 1\n\n# fine so far\n") + c.line + "\n");
        ASSERT_TRUE(std::holds_alternative<DriverScript::Error>(parsed));
        EXPECT_EQ(std::get<DriverScript::Error>(parsed).ToString(),
                  std::string("line 4: ") + c.reason);
    }
}

/// A headless game on a fresh data folder of a player who is past the first start, and a driver
/// whose output is kept.
class DriverTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side apart, and the counter separates
    // tests within one process. The removal clears what an earlier process with the same id may
    // have left. The folder is not created here.
    static std::filesystem::path FreshFolder() {
        static std::atomic<int> serial{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("verdania-driver-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(dir);
        return dir;
    }

    // The driver refers to the app, so it goes first, and the folder is deleted once the game
    // using it is gone.
    void TearDown() override {
        driver.reset();
        app.reset();
        std::filesystem::remove_all(options.dataDir);
    }

    void Start() {
        // The fixed seed and start time make each run the same, and expectations such as 09:00:01
        // after 60 frames count from this clock.
        options.headless = true;
        options.dataDir = FreshFolder();
        options.seed = 7;
        options.clock = engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0);
        // The save must be in the folder before GameApp is constructed on it, so that the game
        // starts as one already past its first start.
        SeedAcceptedSave(options.dataDir);
        app = std::make_unique<GameApp>(options);
        driver = std::make_unique<HeadlessDriver>(*app, out);
    }

    /// Runs script lines; the first failure's reason, or "" when all went well.
    std::string Play(const std::string& script) {
        // The whole script is parsed before anything runs, so one malformed line means that no
        // command is carried out. A parse error comes back without a line break, while a failure
        // from the driver ends with one, and the expected texts below differ accordingly.
        auto parsed = DriverScript::Parse(script);
        if (auto* error = std::get_if<DriverScript::Error>(&parsed)) {
            return error->ToString();
        }
        std::ostringstream errors;
        driver->Run(std::get<std::vector<DriverScript::Line>>(parsed), errors);
        return errors.str();
    }

    /// The last line printed, as JSON.
    nlohmann::ordered_json LastOutput() const {
        // The stream gathers the output of all Play calls in a test, so this is the last line
        // since Start. With nothing printed yet, parsing the empty text throws.
        std::istringstream lines(out.str());
        std::string line, last;
        while (std::getline(lines, line)) {
            last = line;
        }
        return nlohmann::ordered_json::parse(last);
    }

    AppOptions options;
    std::ostringstream out;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(DriverTest, StoreEditsSurviveARestartAndTheDumpFollowsTheClockAndFrames) {
    Start();
    EXPECT_EQ(Play("store set RECORD 3\n"
                   "store set WATER_RATE 0.1\n"
                   "store set NOTE \"a tampered save\"\n"
                   "store set GONE 1\n"
                   "store delete GONE\n"
                   "store\n"),
              "");
    const auto store = LastOutput();
    EXPECT_EQ(store["RECORD"], 3);
    EXPECT_EQ(store["WATER_RATE"], 0.1);  // printed as saved, not 0.100000001
    EXPECT_EQ(store["NOTE"], "a tampered save");
    EXPECT_FALSE(store.contains("GONE"));
    // Read through the store itself the value is a plain float, whatever shorter form the printout
    // uses.
    EXPECT_EQ(app->store().GetFloat("WATER_RATE"), 0.1f);

    // A second of 1/60 s frames moves the clock by exactly a second, and an hour's run by an hour.
    EXPECT_EQ(Play("frames 60\n"
                   "expect /frame 60\n"
                   "expect /clock \"2026-03-14 09:00:01\"\n"
                   "run 3600\n"
                   "expect /clock \"2026-03-14 10:00:01\"\n"
                   "clock advance 60\n"
                   "expect /clock \"2026-03-14 10:01:01\"\n"
                   "expect /scene \"Main\"\n"
                   "dump\n"),
              "");
    const auto dump = LastOutput();
    for (const char* field :
         {"scene", "clock", "frame", "resources", "levels", "products", "elements"}) {
        EXPECT_TRUE(dump.contains(field)) << field;
    }

    // After a restart the store is what it was and the game starts from it at frame 0.
    EXPECT_EQ(Play("restart\n"
                   "expect /frame 0\n"
                   "store RECORD\n"),
              "");
    // Naming a key prints its value alone, so the line parses as the number 3 and not as an
    // object.
    EXPECT_EQ(LastOutput(), 3);
    EXPECT_EQ(app->store().GetString("NOTE"), "a tampered save");
}

TEST_F(DriverTest, AFailedExpectationOrCommandSaysWhatItSawAndStopsTheScript) {
    Start();
    EXPECT_EQ(Play("expect /frame 5\ndump\n"),
              "line 1: expect /frame: the dump has 0, expected 5\n");
    EXPECT_EQ(out.str(), "");  // nothing after the failure ran
    EXPECT_EQ(Play("expect /nothing/here 1\n"),
              "line 1: expect /nothing/here: the dump has nothing there, expected 1\n");
    // The fields are given here in an order of their own. The dump keeps its keys ordered, so a
    // plain comparison could fail on order alone.
    EXPECT_EQ(Play("expect /levels {\"land\": 0, \"co2\": 0, \"experience\": 1}\n"), "")
        << "objects match in any order";
    EXPECT_EQ(Play("press No/Such/Element\n"), "line 1: no UI element is at No/Such/Element\n");
}

TEST_F(DriverTest, EveryFailingLineSaysWhichLineAndWhy) {
    Start();
    // A key that is not UTF-8, as a tampered save may hold, is shown, not a stop.
    EXPECT_EQ(Play("store set \xff\xfe 1\nstore\nstore \xff\xfe\n"), "");
    EXPECT_EQ(LastOutput(), 1);
    // The index, about 1e20, does not fit in 64 bits. It has to be reported like any other missing
    // place and must not end the program.
    EXPECT_EQ(Play("expect /elements/99999999999999999999 1\n"),
              "line 1: expect /elements/99999999999999999999: the dump has nothing there, "
              "expected 1\n");

    // A value nested deeper than any the game writes is refused as it is read.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    EXPECT_EQ(Play("frames 1\nexpect /products " + deep + "\n"),
              "line 2: VALUE must be JSON (a text in double quotes, a number, true, false, null, "
              "[] or {})");
    // The same text fails here with the store's own message, since "store set" takes a number or a
    // string and no arrays.
    EXPECT_EQ(Play("store set PRODUCT_SCORES " + deep + "\n"),
              "line 1: VALUE must be a JSON number or string");
}

TEST_F(DriverTest, PressTapsAShownInteractableElementOnly) {
    Start();
    engine::Scene& scene = app->scene();
    engine::Canvas& canvas = engine::Canvas::CreateRoot(scene, "TestCanvas");
    // Builds a button of 200 by 100 directly under the canvas, so its path is TestCanvas/ and the
    // name. Later buttons come after earlier ones among the canvas's children.
    auto button = [&](const char* name, engine::Vector2 at) -> engine::Button& {
        engine::SceneObject& object = scene.CreateObject(name, &canvas.sceneObject());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Both anchors sit in the lower left corner, so positions count upward from the bottom,
        // while taps count down from the top of a canvas 1920 high. Ok, centred at 300,300, covers
        // 200 to 400 across and its top edge is at 1920 - 300 - 50 = 1570, which gives the rect
        // expected below.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = at;
        rect.sizeDelta = {200, 100};
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    };
    int clicks = 0;
    engine::Button& ok = button("Ok", {300, 300});
    ok.onClick.Add([&clicks] { ++clicks; });
    engine::Button& locked = button("Locked", {700, 300});
    locked.interactable = false;
    button("Hidden", {300, 900}).sceneObject().SetActive(false);
    button("Under", {700, 900});
    // Same place as Under but created after it, so it lies on top and would receive the tap.
    button("Cover", {700, 900});

    EXPECT_EQ(Play("press TestCanvas/Ok\n"), "");
    // Proves that the press went through to the click handler and did so once, not merely that no
    // error was reported.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Play("press TestCanvas/Locked\n"), "line 1: TestCanvas/Locked is not interactable\n");
    EXPECT_EQ(Play("press TestCanvas/Hidden\n"), "line 1: TestCanvas/Hidden is not shown\n");
    // The message gives the centre as a tap position: a height of 900 from the bottom is 1920 -
    // 900 = 1020 from the top. Naming the covering element tells a script's author what to close
    // first.
    EXPECT_EQ(
        Play("press TestCanvas/Under\n"),
        "line 1: TestCanvas/Under is covered at its centre (700, 1020) by TestCanvas/Cover\n");

    EXPECT_EQ(Play("ui\n"), "");
    const auto ui = LastOutput();
    // An unknown path gives a null value, so a missing element shows up as a failed comparison in
    // the checks below.
    auto node = [&](const std::string& path) {
        for (const auto& n : ui) {
            if (n["path"] == path) {
                return n;
            }
        }
        return nlohmann::ordered_json();
    };
    // Rects are canvas pixels from the top-left, as tap takes them.
    EXPECT_EQ(node("TestCanvas/Ok")["rect"],
              nlohmann::ordered_json::parse("[200, 1570, 200, 100]"));
    EXPECT_EQ(node("TestCanvas/Locked")["interactable"], false);
    // Inactive elements are listed too, marked as such, so a script can tell a hidden element from
    // one that does not exist.
    EXPECT_EQ(node("TestCanvas/Hidden")["active"], false);
}

/// Notes the app going to the background and back, and asks for a fresh start on return, as the
/// HUD does. The notes outlive the scene.
class PauseListener : public engine::Behaviour {
  public:
    // Keeps a reference to the caller's list, which must outlive the scene that owns this
    // component.
    explicit PauseListener(std::vector<std::string>& notes) : notes_(notes) {}

  protected:
    // One note for each frame, so any frame run while paused would show up between "pause" and
    // "resume".
    void Update(float /*dt*/) override { notes_.push_back("frame"); }
    void OnApplicationPause(bool paused) override {
        notes_.push_back(paused ? "pause" : "resume");
        if (!paused) {
            // Asks for the scene to be built again, which is why the frame counter is back at 0
            // after "resume" in the test below.
            scene().services().requestedScene = 0;
        }
    }

  private:
    std::vector<std::string>& notes_;
};

TEST_F(DriverTest, InTheBackgroundNoFrameRunsAndOnReturnTheGameStartsAfresh) {
    Start();
    // Owned by the test and not by the listeners, since the components are destroyed with the old
    // scene when the game returns.
    std::vector<std::string> notes, asleepNotes;
    app->scene().CreateObject("Listener").AddComponent<PauseListener>(notes);
    // A listener on an inactive object, to show that neither frames nor pause and resume reach it.
    app->scene()
        .CreateObject("Asleep")
        .AddComponent<PauseListener>(asleepNotes)
        .sceneObject()
        .SetActive(false);
    // The two hours run in the background move the clock but not the frame counter, which stays at
    // 1. The single frame before the pause adds 1/60 s, too little to change the seconds shown, so
    // the clock reads exactly 11:00:00.
    EXPECT_EQ(Play("frames 1\n"
                   "pause\n"
                   "pause\n"
                   "run 7200\n"
                   "expect /frame 1\n"
                   "expect /clock \"2026-03-14 11:00:00\"\n"
                   "resume\n"
                   "expect /frame 0\n"
                   "frames 1\n"
                   "expect /frame 1\n"),
              "");
    // A second pause is none; the scene built on return has no listener.
    EXPECT_EQ(notes, (std::vector<std::string>{"frame", "pause", "resume"}));
    EXPECT_TRUE(asleepNotes.empty());
}

}  // namespace
