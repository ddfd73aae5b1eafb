// The session log across real processes of the game: one killed with SIGKILL is followed by
// one report, posted by the next start to a TLS server of the test's on 127.0.0.1; SIGTERM,
// SIGINT and `quit` end a run in order. And the log lives on across the scenes of one run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AcceptedSave.h"
#include "PlaySession.h"
#include "TlsTestServer.h"
#include "platform/PreferenceStore.h"
#include "shell/CrashDetector.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the game
// inherits the test's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(VERDANIA_BINARY_DIR) / "verdania";

/// `verdania --headless` on a data folder, fed its commands through a pipe.
class GameProcess {
  public:
    // Two pipes connect the game: `in` feeds its standard input and `out` returns its standard
    // output. Its standard error is not redirected and stays that of the test.
    GameProcess(const fs::path& dataDir, std::vector<std::string> extra) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            throw std::runtime_error("no pipes for the game");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // The child drops the parent's ends of both pipes. If it kept the write end of its own
        // input, it would never see end of file there, and Finish would wait forever.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {kGame.string(),   "--headless", "--data-dir",
                                         dataDir.string(), "--clock",    "2026-03-14 09:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        // argv points into the strings of args, so args must not change or go away before
        // posix_spawn has returned. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, kGame.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start " + kGame.string());
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes the child's ends. Without this, its own copy of the output's write end
        // would hold the pipe open, and a read after the game's death would not report end of
        // file.
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~GameProcess() {
        if (in_ >= 0) {
            close(in_);
        }
        close(out_);
        // pid_ is -1 once the process was waited for. The check matters, because kill with -1
        // would signal every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }

    void Send(const std::string& lines) {
        ASSERT_EQ(write(in_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    /// The next line the game prints; empty after 5 s of silence.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        pollfd ready{out_, POLLIN, 0};
        // Reading one byte at a time leaves the following line in the pipe for the next call. The
        // 5 s apply to each byte, not to the line, and end of file stops the loop at once, so a
        // game that has ended answers with an empty line.
        while (poll(&ready, 1, 5000) == 1 && read(out_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    std::string Ask(const std::string& command) {
        Send(command + "\n");
        return ReadLine();
    }
    /// Ends its input (the end of the script) and waits: the exit status.
    int Finish() {
        close(in_);
        in_ = -1;
        return Wait();
    }
    int Signal(int signal) {
        kill(pid_, signal);
        return Wait();
    }

  private:
    // Reaps the process and maps its end to one number as a shell does: an exit code stays as it
    // is, and a death by signal becomes 128 plus the signal, 137 for SIGKILL. A game that exits by
    // itself with 143 therefore looks the same as one killed by SIGTERM.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
};

class CrashProcessTest : public ::testing::Test {
  protected:
    CrashProcessTest() {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string.
        std::string pattern = fs::temp_directory_path() / "verdania-crash-XXXXXX";
        dir = mkdtemp(pattern.data());
        SeedAcceptedSave(dir);
    }
    ~CrashProcessTest() override { fs::remove_all(dir); }
    std::vector<std::string> Reporting() const {
        return {"--log-endpoint", server.Url("/api.php"), "--ca-file", server.caFile().string()};
    }
    // Opens the store from outside the game, after the process has ended. The -1 stands for a key
    // that was never written.
    int StoredFlag() {
        return engine::OpenSqliteStore((dir / "prefs.sqlite3").string())
            ->GetInt("ClosedGracefully", -1);
    }

    fs::path dir;
    TlsTestServer server;
};

TEST_F(CrashProcessTest, ARunKilledWithSigkillIsFollowedByOneReport) {
    {
        GameProcess killed(dir, Reporting());
        // Waiting for this answer proves that the run has started and stored its flag as 0. A kill
        // sent earlier could hit a game that had not yet marked itself as running.
        ASSERT_EQ(killed.Ask("store ClosedGracefully"), "0");
        EXPECT_EQ(killed.Signal(SIGKILL), 128 + SIGKILL);
    }
    EXPECT_TRUE(server.requests().empty()) << "the first start has nothing to report";

    GameProcess next(dir, Reporting());
    std::string logs;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Two commands go out but one line is read back, since only `store` prints. Each round runs
    // one more frame, in which the post can progress, until the key is gone or 5 s have passed.
    while ((logs = next.Ask("frames 1\nstore __logs")) != "null" &&
           std::chrono::steady_clock::now() < deadline) {
    }
    EXPECT_EQ(logs, "null") << "the log goes once the report was delivered";
    EXPECT_EQ(next.Finish(), 0);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body.rfind("str=Detected%20at%3A%20", 0), 0u);
    EXPECT_NE(server.requests()[0].body.find("deviceType%3A%20Desktop"), std::string::npos);
    EXPECT_EQ(StoredFlag(), 1);

    GameProcess orderly(dir, Reporting());
    // Twenty frames give a mistaken report time to leave, while the log must stay in place.
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(orderly.Ask("frames 1\nstore __logs"), "null");
    }
    EXPECT_EQ(orderly.Finish(), 0);
    EXPECT_EQ(server.requests().size(), 1u) << "a run that ended in order is not reported";
}

TEST_F(CrashProcessTest, SignalsAndQuitEndARunInOrder) {
    // Both signals use the same data folder, so the 0 expected at the second start also shows that
    // a new run resets the 1 left by the run before.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        GameProcess game(dir, {});
        ASSERT_EQ(game.Ask("store ClosedGracefully"), "0");
        EXPECT_EQ(game.Signal(signal), 128 + signal);
        EXPECT_EQ(StoredFlag(), 1);
    }
    GameProcess game(dir, {});
    ASSERT_EQ(game.Ask("store ClosedGracefully"), "0");
    // Both commands travel in one write, so the second is already waiting in the pipe when `quit`
    // is handled.
    game.Send("quit\nstore ClosedGracefully\n");
    EXPECT_EQ(game.ReadLine(), "") << "nothing runs after quit";
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_EQ(StoredFlag(), 1);
}

TEST(SessionLog, LivesOnFromTheLoadingSceneAcrossEveryReloadOfTheRun) {
    PlaySession play;
    // Counts the session markers in the stored log. It reads the store anew on each call, so calls
    // before and after a step can be compared.
    auto markers = [&play] {
        const std::string logs = play.app().store().GetString("__logs", "");
        size_t n = 0;
        for (size_t at = logs.find("New Session"); at != std::string::npos;
             at = logs.find("New Session", at + 1)) {
            ++n;
        }
        return n;
    };
    const CrashDetector* detector = CrashDetector::Instance;
    ASSERT_NE(detector, nullptr);
    EXPECT_NE(&detector->scene(), &play.app().scene()) << "kept apart from the game scene";
    const size_t atStart = markers();
    play.Do("frames 2");
    play.Do("pause");
    play.Do("resume");  // the game scene is loaded again through the loading scene
    play.Do("frames 2");
    EXPECT_EQ(play.Dump()["scene"], "Main");
    EXPECT_EQ(CrashDetector::Instance, detector);
    EXPECT_EQ(markers(), atStart) << "one marker a run, not a scene";
    // A restart is a new run within the same test process, so one marker is added. The detector
    // pointer is not used from here on, as it belongs to the run before.
    play.Do("restart");
    EXPECT_EQ(markers(), atStart + 1);
}

}  // namespace
