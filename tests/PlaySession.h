#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "AcceptedSave.h"
#include "app/AppOptions.h"
#include "app/DriverScript.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "platform/Clock.h"

/// A headless game on a data folder of its own, played with the driver's commands as a script
/// plays it: the same app, store, clock, restarts and pauses as `verdania --headless`. The
/// player has accepted the privacy policy and seen the opening video, so it starts on the island.
class PlaySession {
  public:
    static constexpr uint32_t kSeed = 7;

    explicit PlaySession(uint32_t seed = kSeed, AppOptions options = {}) : dir_(MakeFolder()) {
        options.seed = seed;
        options.clock = engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0);
        SeedAcceptedSave(dir_);
        Open(std::move(options));
    }
    /// A game on a copy of the save in `saveDir`, started at `clock` with `seed`: where a
    /// recorded session began.
    PlaySession(const std::filesystem::path& saveDir, engine::DateTime clock, uint32_t seed)
        : dir_(MakeFolder()) {
        for (const auto& file : std::filesystem::directory_iterator(saveDir)) {
            std::filesystem::copy_file(file.path(), dir_ / file.path().filename());
        }
        AppOptions options;
        options.seed = seed;
        options.clock = clock;
        Open(std::move(options));
    }
    ~PlaySession() {
        driver_.reset();
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Carries out one driver line; nothing when it went well, else the driver's reason.
    std::optional<std::string> Try(std::string_view line) {
        DriverScript::LineResult parsed = DriverScript::ParseLine(line);
        if (const auto* reason = std::get_if<std::string>(&parsed)) {
            return "malformed line '" + std::string(line) + "': " + *reason;
        }
        if (const auto* command = std::get_if<DriverScript::Command>(&parsed)) {
            return driver_->Execute(*command);
        }
        return std::nullopt;
    }
    /// Carries out one driver line; a line the driver cannot carry out fails the test.
    void Do(std::string_view line) {
        if (auto failure = Try(line)) {
            ADD_FAILURE() << line << ": " << *failure;
        }
    }

    nlohmann::ordered_json Dump() const { return driver_->Dump(); }
    nlohmann::ordered_json Ui() const { return driver_->UiTree(); }
    GameApp& app() { return *app_; }
    HeadlessDriver& driver() { return *driver_; }

  private:
    void Open(AppOptions options) {
        options.headless = true;
        options.dataDir = dir_;
        app_ = std::make_unique<GameApp>(options);
        driver_ = std::make_unique<HeadlessDriver>(*app_, out_);
    }
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "verdania-play-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a data folder for the test");
        }
        return pattern;
    }

    std::filesystem::path dir_;
    std::unique_ptr<GameApp> app_;
    std::ostringstream out_;
    std::unique_ptr<HeadlessDriver> driver_;
};
