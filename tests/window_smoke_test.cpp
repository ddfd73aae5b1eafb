// Runs the real game window under a virtual X display (Xvfb) for a few hundred frames and looks at
// what it drew.
#include <gtest/gtest.h>

#include "AcceptedSave.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// Starts the built game as a child process through the shell and judges it from outside, by exit
// status, error text and the files it leaves. The fixture gives each test an emptied scratch
// directory, where RunGame puts the data directory and both output streams. One test samples the
// colours of a screenshot taken under a virtual display, the other takes the display away and
// checks the refusal.
const std::filesystem::path kGame = std::filesystem::path(VERDANIA_BINARY_DIR) / "verdania";

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Reads the whole file into a string; a file that cannot be opened gives an empty one.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory name depends only on the process id, so tests run in one process share it,
        // and leftovers must go before each of them.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Runs the game with `prefix` before it (environment settings, a wrapper); its exit status.
    int RunGame(const std::string& prefix) {
        const std::string command = prefix + " '" + kGame.string() + "' --data-dir '" +
                                    (dir / "data").string() + "' >'" + (dir / "out").string() +
                                    "' 2>'" + (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code itself, so it is unpacked here; -1
        // marks a shell that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("verdania-window-" + std::to_string(getpid()));
};

TEST_F(WindowSmokeTest, TheWindowRunsAndDrawsTheIsland) {
    if (!HaveXvfbRun()) {
        GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): the window cannot be tried";
    }
    // Has to precede RunGame, which hands this same directory to the game as --data-dir.
    SeedAcceptedSave(dir / "data");
    const std::filesystem::path shot = dir / "window.png";
    // The desktop libraries under the window (D-Bus, Mesa) keep allocations for the life of the
    // process; the sanitizer build's own tests look for the game's leaks.
    const int status = RunGame(
        "ASAN_OPTIONS=detect_leaks=0 VERDANIA_WINDOW_FRAMES=300 "
        "VERDANIA_WINDOW_SCREENSHOT='" +
        shot.string() + "' xvfb-run -a -s '-screen 0 1280x1024x24'");
    ASSERT_EQ(status, 0) << ReadFile(dir / "err");

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the p[0] to
    // p[2] reads below rely on.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    std::set<uint32_t> colours;
    int blueish = 0;
    int greenish = 0;
    for (int y = 0; y < picture->h; y += 6) {
        // Rows are found by pitch, in bytes, because a surface may pad its rows beyond 4 * w.
        const auto* row = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; x += 6) {
            const uint8_t* p = row + 4 * x;
            // Packs the three colour bytes into one key and leaves alpha out: (10, 20, 30) becomes
            // 0x0A141E. Every sixth pixel both ways gives 90 * 160 = 14,400 samples.
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
            blueish += p[2] > p[0] + 40 ? 1 : 0;
            // Green must beat both other channels: (60, 140, 50) counts, while (40, 90, 160) fails
            // against blue and counts as blueish instead.
            greenish += p[1] > p[0] + 20 && p[1] > p[2] + 40 ? 1 : 0;
        }
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 50u) << "the screenshot is blank";
    EXPECT_GT(blueish, 100) << "no ocean in the window";
    EXPECT_GT(greenish, 50) << "no land in the window";
}

TEST_F(WindowSmokeTest, WithoutADisplayItSaysSoAndNamesHeadless) {
    EXPECT_EQ(RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 1);
    const std::string err = ReadFile(dir / "err");
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    // The first newline must also be the last character, so a second line or a missing line end
    // fails.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.sqlite3"))
        << "nothing is opened before the window";
}

}  // namespace
