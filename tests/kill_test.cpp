// A game killed with SIGKILL at random instants of a scripted session: each restart finds every
// acknowledged change, no footprint without its element's record, no record without its
// footprint, and the coins matching what stands.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AcceptedSave.h"
#include "app/AppOptions.h"
#include "app/DriverScript.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kCoins = 1000;
constexpr int kAloePrice = 10;
/// Cells of a new island's land in one row, free for plants.
constexpr int kCells[] = {-3, -2, -1, 0, 1};

/// The child: plays the session on `dir`, writing the number of plants after each finished
/// step to `ackFd`, then waits to be killed.
[[noreturn]] void PlaySession(const fs::path& dir, int ackFd) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 7;
    options.clock = engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0);
    GameApp app(options);
    std::ostringstream out;
    HeadlessDriver driver(app, out);
    auto play = [&](const std::string& line) {
        const auto parsed = DriverScript::ParseLine(line);
        driver.Execute(std::get<DriverScript::Command>(parsed));
    };
    auto ack = [&](int plants) {
        if (write(ackFd, &plants, sizeof plants) != sizeof plants) {
            _exit(3);
        }
    };
    play("frames 2");
    play("press HUD/SeedsButton");
    play("frames 30");
    play("press HUD/SeedsMenu/SeedsContent/AloeVera");
    play("frames 30");
    int plants = 0;
    ack(plants);
    for (const int x : kCells) {
        play("tap-cell " + std::to_string(x) + " 2");
        ack(++plants);
        play("frames 3");
    }
    while (true) {
        pause();
    }
}

/// What a restart finds in the save; failures are the test's.
void CheckSave(const fs::path& dir, int acknowledged) {
    auto store = engine::OpenSqliteStore((dir / "prefs.sqlite3").string());
    const json keys = json::parse(store->GetString("mapkeys", "[]"), nullptr, false);
    const json cells = json::parse(store->GetString("MAP_ALLOCATIONS", "{}"), nullptr, false);
    ASSERT_TRUE(keys.is_array());
    ASSERT_TRUE(cells.is_object());
    std::set<std::string> records;
    for (const json& key : keys) {
        const std::string cell = key.get<std::string>();
        EXPECT_TRUE(store->HasKey("elem" + cell)) << cell << " is listed without its record";
        if (store->HasKey("elem" + cell)) {
            records.insert(cell);
        }
    }
    for (const auto& [cell, kind] : cells.items()) {
        // 5: a plant's cell. The island's own water tank, shed and trash have no records.
        if (kind == 5) {
            EXPECT_TRUE(records.contains(cell)) << cell << " is taken by no element";
        }
    }
    for (const std::string& cell : records) {
        EXPECT_TRUE(cells.contains(cell)) << cell << " has a record but no footprint";
    }
    const int plants = static_cast<int>(records.size());
    EXPECT_GE(plants, acknowledged) << "an acknowledged plant was lost";
    EXPECT_LE(plants, acknowledged + 1);
    EXPECT_EQ(store->GetString("MONEY", std::to_string(kCoins)),
              std::to_string(kCoins - kAloePrice * plants))
        << plants << " plants";
}

TEST(KillTest, AGameKilledAtAnyInstantKeepsEveryAcknowledgedChange) {
    std::mt19937 random(20261225);
    std::string pattern = fs::temp_directory_path() / "verdania-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        const fs::path dir = root / std::to_string(round);
        SeedAcceptedSave(dir);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlaySession(dir, fds[1]);
        }
        close(fds[1]);
        // Killed after a random number of steps and a random moment into the next.
        const int steps = std::uniform_int_distribution<int>(1, 6)(random);
        int acknowledged = -1;
        for (int i = 0; i < steps; ++i) {
            int plants = 0;
            if (read(fds[0], &plants, sizeof plants) != sizeof plants) {
                break;
            }
            acknowledged = plants;
        }
        usleep(std::uniform_int_distribution<unsigned>(0, 4000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (int plants = 0; read(fds[0], &plants, sizeof plants) == sizeof plants;) {
            acknowledged = plants;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the session ended before it was killed";
        CheckSave(dir, std::max(acknowledged, 0));
    }
    {
        // The last save also starts the game, which is closed before its folder goes.
        AppOptions options;
        options.headless = true;
        options.dataDir = root / "23";
        GameApp app(options);
        std::ostringstream out;
        HeadlessDriver driver(app, out);
        EXPECT_EQ(driver.Dump()["scene"], "Main");
    }
    fs::remove_all(root);
}

}  // namespace
