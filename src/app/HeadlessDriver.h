#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/DriverScript.h"
#include "platform/Math.h"

class GameApp;

/// Plays a driver script on a running game: each command acts as the player, the device or the
/// machine would, and reports on `out` (dump, ui, store). The game's own refusals are no failure;
/// a command that cannot be carried out is (a press on a hidden element, a cell off the screen,
/// a screenshot that cannot be written), and so is an expectation that does not hold.
class HeadlessDriver {
  public:
    /// The screenshot's size: the window's default.
    static constexpr int kScreenshotWidth = 540;
    static constexpr int kScreenshotHeight = 960;

    HeadlessDriver(GameApp& app, std::ostream& out);

    /// Carries out one command; nothing when it went well, else why it failed.
    std::optional<std::string> Execute(const DriverScript::Command& command);
    /// Runs the commands in order and stops at the first failure, reported as "line N: reason"
    /// on `errors`. 0 when all went well, 1 when one failed.
    int Run(const std::vector<DriverScript::Line>& lines, std::ostream& errors);

    /// The state as `dump` prints it: the scene, the clock, the frame, then every section the
    /// game's subsystems registered.
    nlohmann::ordered_json Dump() const;
    /// The shown UI as `ui` prints it: one entry per UI element in drawing order.
    nlohmann::ordered_json UiTree() const;
    /// The store as `store` prints it: every entry, or one entry's value (null when absent).
    nlohmann::ordered_json Store(const std::optional<std::string>& key) const;
    /// The game has quit (a `quit` command, or a termination signal); no command runs after it.
    bool quit() const { return quit_; }
    /// Quits the game in order unless it already has.
    void QuitGame();

  private:
    using Result = std::optional<std::string>;
    Result Do(const DriverScript::Frames& c);
    Result Do(const DriverScript::Run& c);
    Result Do(const DriverScript::ClockAdvance& c);
    Result Do(const DriverScript::ClockSet& c);
    Result Do(const DriverScript::Tap& c);
    Result Do(const DriverScript::TapCell& c);
    Result Do(const DriverScript::Press& c);
    Result Do(const DriverScript::Drag& c);
    Result Do(const DriverScript::Pointer& c);
    Result Do(const DriverScript::Seed& c);
    Result Do(const DriverScript::Pause& c);
    Result Do(const DriverScript::Resume& c);
    Result Do(const DriverScript::Restart& c);
    Result Do(const DriverScript::Dump& c);
    Result Do(const DriverScript::UiTree& c);
    Result Do(const DriverScript::StoreShow& c);
    Result Do(const DriverScript::StoreSet& c);
    Result Do(const DriverScript::StoreDelete& c);
    Result Do(const DriverScript::Screenshot& c);
    Result Do(const DriverScript::Expect& c) const;
    Result Do(const DriverScript::Quit& c);
    Result Do(const DriverScript::Zoom& c);
    Result Do(const DriverScript::Window& c);

    void RunFrames(int64_t count, float dt);
    void TapAt(engine::Vector2 canvasPoint);

    GameApp& app_;
    std::ostream& out_;
    bool quit_ = false;
    std::pair<int, int> screenshotSize_{kScreenshotWidth, kScreenshotHeight};
};

/// `verdania --headless`: starts the game with the test clock and runs the script file (checked
/// whole before anything runs) or the lines of standard input as they come. Exit code 0, 1 when
/// a command failed or the game could not start, 2 when a line is malformed or the script
/// cannot be read.
int RunHeadless(const AppOptions& options);
