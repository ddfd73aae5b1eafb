// A recorded session plays back to the same state only if every rule draws its chance from the
// game's seeded random source and reads time through the game's clock. The game's rules live
// outside the engine layer and the app; none of them may reach for the machine's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Determinism, NoRuleReadsTheWallClockOrAnUnseededRandom) {
    const fs::path src = fs::path(VERDANIA_ASSETS_DIR).parent_path() / "src";
    // The engine layer (platform) holds the clock and the random source, and the app runs the
    // window's frame timer; everything else is game rules.
    constexpr const char* kAllowed[] = {"platform", "app"};
    constexpr const char* kForbidden[] = {
        "system_clock", "steady_clock",  "high_resolution_clock", "random_device", "std::rand(",
        "srand(",       "mt19937",       "default_random_engine", "time(nullptr)", "time(NULL)",
        "SDL_GetTicks", "clock_gettime", "gettimeofday",          "localtime",     "gmtime"};
    int scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string top = relative.begin()->string();
        if (!entry.is_regular_file() ||
            std::find(std::begin(kAllowed), std::end(kAllowed), top) != std::end(kAllowed)) {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = text.str();
        ++scanned;
        for (const char* call : kForbidden) {
            EXPECT_EQ(code.find(call), std::string::npos)
                << relative.string() << " uses " << call
                << ": read time through the scene's clock (services().clock()) and draw chance "
                   "from the shared seeded random source";
        }
    }
    EXPECT_GT(scanned, 100) << "the game's sources were not found under " << src;
}

}  // namespace
