#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Event.h"
#include "platform/GameClock.h"
#include "platform/Settings.h"

namespace engine {

class AudioService;
class DeviceInfo;
class HttpClient;
class NotificationService;
class PreferenceStore;
class SceneLoader;
class UrlOpener;
class VideoPlayer;

/// What the platform lends a scene: the player's store, the game's clock and the seed of the
/// shared random source. The window frontend and the headless driver fill it with real or test
/// backends; the game never builds its own.
class Services {
  public:
    Services(PreferenceStore& store, const Clock& deviceClock)
        : store_(&store), clock_(deviceClock, store) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    PreferenceStore& store() const { return *store_; }
    /// The one clock of the game's rules: the device clock, kept from running backwards.
    const Clock& clock() const { return clock_; }

    /// A fixed seed for the shared random source (tests, the driver's --seed); none means the
    /// game seeds it from the clock.
    std::optional<uint32_t> randomSeed;

    /// The shell's services; nullptr when absent (tests, the headless driver, a machine without
    /// the backend). The game runs without any of them.
    AudioService* audio = nullptr;
    NotificationService* notifications = nullptr;
    UrlOpener* urlOpener = nullptr;
    HttpClient* http = nullptr;
    DeviceInfo* device = nullptr;
    SceneLoader* sceneLoader = nullptr;
    /// Makes the video players; when unset, the FFmpeg backend.
    std::function<std::unique_ptr<VideoPlayer>()> makeVideoPlayer;
    /// The game asked that the display never sleep by time-out while it runs; the window
    /// frontend keeps its screen saver off from then on.
    bool keepScreenAwake = false;
    /// The game's settings: defaults, then settings.json, then the command line.
    Settings settings;
    /// The game's persistent data folder (the cached opening video); empty when it has none.
    std::filesystem::path dataDir;
    /// The folder of the bundled assets (sounds, pages); empty when unknown.
    std::filesystem::path assetsDir;

    /// The index of the active scene (0 the loading scene, 1 the game scene). The app sets it
    /// and then raises activeSceneChanged each time it has built a newly loaded scene, before
    /// that scene's first frame.
    int activeSceneIndex = 1;
    SimpleEvent activeSceneChanged;
    /// A scene load the game asks for (0 the loading scene, 1 the game scene), such as the
    /// reload when the app comes back from the background. The app carries it out between
    /// frames and clears it: the active scene goes, then the asked one is built whole.
    std::optional<int> requestedScene;

  private:
    PreferenceStore* store_;
    GameClock clock_;
};

}  // namespace engine
