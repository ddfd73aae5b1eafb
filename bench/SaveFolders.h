#pragma once
// The folders the benchmarks keep their saves in, and a save made for a window to play.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "AcceptedSave.h"
#include "FullIsland.h"
#include "KeptGame.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/Clock.h"

namespace bench {

/// A new folder under the system's temporary one, named for what it holds.
inline std::filesystem::path MakeFolder(const std::string& purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("verdania-" + purpose + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a folder for the benchmark");
    }
    return pattern;
}

/// A save made by the headless game at the machine's time now, so that a window, which runs on
/// the machine's clock, finds every plant still growing: a new player's island, or the fully
/// built one. Its folder goes with it.
class SaveMadeNow {
  public:
    SaveMadeNow(const std::string& purpose, bool built) : dir_(MakeFolder(purpose)) {
        SeedAcceptedSave(dir_);
        AppOptions options;
        options.headless = true;
        options.dataDir = dir_;
        options.seed = 7;
        options.clock = engine::MakeSystemClock()->Now().WholeSeconds();
        KeptGame::End();
        GameApp app(options);
        app.RunFrame(1.0f / 60);
        if (built) {
            FullIsland{}.Build(app.scene());
        }
        app.Quit();
    }
    ~SaveMadeNow() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    SaveMadeNow(const SaveMadeNow&) = delete;
    SaveMadeNow& operator=(const SaveMadeNow&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace bench
