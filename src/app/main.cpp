// Verdania's entry point. Until the window arrives, `verdania` starts the game on the player's
// store with no window and reports what it loaded.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/MainScene.h"
#include "core/Map.h"
#include "core/StateManager.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace {

constexpr const char* kUsage =
    "Usage: verdania [--data-dir DIR]\n"
    "\n"
    "Starts Verdania on the player's saved island.\n"
    "  --data-dir DIR  keep the save (prefs.sqlite3) in DIR instead of\n"
    "                  $XDG_DATA_HOME/verdania (default ~/.local/share/verdania)\n"
    "  --help          show this text\n"
    "  --version       show the game's version\n";

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "verdania";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/verdania";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("verdania 0.1.0");
            return 0;
        }
        if (arg == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
            continue;
        }
        std::fprintf(stderr, "verdania: unknown option '%s'\n\n%s", argv[i], kUsage);
        return 2;
    }

    try {
        auto store = engine::OpenSqliteStore((dataDir / "prefs.sqlite3").string());
        auto clock = engine::MakeSystemClock();
        engine::Services services(*store, *clock);
        engine::Scene scene(services);
        BuildMainScene(scene);
        scene.RunFrame(1.0f / 60.0f);

        const Map& map = *Map::Instance;
        std::printf("Verdania: save %s\n", (dataDir / "prefs.sqlite3").c_str());
        std::printf("  state: %s\n", Enums::Name(StateManager::Instance->CurrentGameState));
        std::printf("  elements: %zu, cells held: %zu, footprints: %zu\n", map.MapKeys.size(),
                    map.map.size(), map.Areas.size());
        std::printf("  the window is not built yet; the island was loaded and left unchanged\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verdania: %s\n", e.what());
        return 1;
    }
    return 0;
}
