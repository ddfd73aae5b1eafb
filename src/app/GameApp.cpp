#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "app/AppSceneLoader.h"
#include "app/LogNotifier.h"
#include "app/SaveFile.h"
#include "app/SaveGuard.h"
#include "app/SessionRecorder.h"
#include "core/DontDestroy.h"
#include "hud/HUDManager.h"
#include "platform/AssetLocator.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/CurlHttpClient.h"
#include "platform/DeviceInfo.h"
#include "platform/EventSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/ReminderQueue.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "platform/desktop/LibnotifyNotifier.h"
#include "platform/sdl/SdlAudio.h"
#include "shell/GameSettings.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kLoadingScene = 0;
constexpr int kGameScene = 1;

/// The headless clock starts at the asked moment, else at the machine's local time now (whole
/// seconds), with the machine's offset from UTC.
std::unique_ptr<engine::TestClock> MakeTestClock(const std::optional<engine::DateTime>& start) {
    const auto system = engine::MakeSystemClock();
    const double offset = system->Now().SecondsSince(system->UtcNow());
    const int offsetSeconds = static_cast<int>(std::lround(offset / 60.0)) * 60;
    return std::make_unique<engine::TestClock>(start.value_or(system->Now().WholeSeconds()),
                                               offsetSeconds);
}

}  // namespace

/// What a process holds. The store, the reminder queue, the services and the scene are the
/// process's and go with a restart; the clock and the devices stay, as the machine's would.
struct GameApp::State {
    AppOptions options;
    std::filesystem::path assetsDir;
    std::unique_ptr<engine::Clock> clock;
    engine::TestClock* testClock = nullptr;  ///< the clock, when headless
    std::unique_ptr<engine::AudioService> audio;
    std::unique_ptr<engine::DesktopNotifier> notifier;
    std::unique_ptr<engine::UrlOpener> urlOpener;
    std::unique_ptr<engine::SystemDeviceInfo> device;

    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<SaveBackup> saveBackup;  ///< being made while the game starts
    std::unique_ptr<engine::ReminderQueue> reminders;
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<engine::Services> services;
    std::unique_ptr<AppSceneLoader> loader;
    /// What earlier scenes marked to survive a scene change (the session log), still running.
    std::vector<std::unique_ptr<engine::Scene>> keptScenes;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<SaveGuard> saveGuard;
    std::unique_ptr<SessionRecorder> recorder;  ///< with --record
    bool paused = false;
    engine::Vector2 windowSize = engine::Canvas::kReferenceSize;
    /// Frame time not yet on the headless clock, which counts whole milliseconds: 1/60 s
    /// frames would otherwise run it fast by a fiftieth.
    double clockCarrySeconds = 0;

    void Start();
    /// The game goes back to what is saved: the game scene, built again at once.
    void LoadGameScene();
    /// Scene loads happen here, between frames: one the game asked for, and the next part of
    /// one under way; a finished scene replaces the active one.
    void CarryOutSceneRequest();
    /// The active scene goes, all but what was marked to survive a scene change.
    void RetireActiveScene();
    void Activate(AppSceneLoader::Built built);
    /// Every scene, the kept ones first (they were there before).
    template <class F>
    void ForEachScene(F f) {
        for (auto& kept : keptScenes) {
            f(*kept);
        }
        if (scene) {
            f(*scene);
        }
    }
    void AdvanceTestClock(float dt);
    /// After each input and frame: a save that fails puts the game back to what is saved and
    /// tells the player; one that works again loads the game from the save once more.
    void WatchSave(float dt);
    /// The scene's event system; none while the app is in the background or cannot save, when
    /// it takes no input.
    engine::EventSystem* Events() const {
        return paused || saveGuard->failing() ? nullptr : engine::EventSystem::Current(*scene);
    }
    void TearDown();
};

void GameApp::State::Start() {
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        throw std::runtime_error("cannot create the data folder " + options.dataDir.string() +
                                 ": " + error.message());
    }
    const std::filesystem::path savePath = options.dataDir / "prefs.sqlite3";
    OpenedSave opened = OpenSave(savePath, clock->Now(), options.askPlayer);
    store = std::move(opened.store);
    saveBackup = std::move(opened.backup);
    saveGuard = std::make_unique<SaveGuard>(savePath);
    if (options.wrapStore) {
        store = options.wrapStore(std::move(store));
    }
    services = std::make_unique<engine::Services>(*store, *clock);
    reminders = std::make_unique<engine::ReminderQueue>(*store, services->clock(), *notifier);
    services->randomSeed = options.seed;
    services->audio = audio.get();
    services->notifications = reminders.get();
    services->urlOpener = urlOpener.get();
    services->assetsDir = assetsDir;
    services->dataDir = options.dataDir;
    services->settings =
        GameSettings::Load(assetsDir, options.dataDir, options.settingFlags, std::cerr);
    http = std::make_unique<engine::CurlHttpClient>(assetsDir,
                                                    services->settings.Get(GameSettings::CA_FILE));
    services->http = http.get();
    services->device = device.get();
    loader = std::make_unique<AppSceneLoader>(*services);
    services->sceneLoader = loader.get();
    paused = false;
    services->requestedScene = kLoadingScene;
    CarryOutSceneRequest();
}

void GameApp::State::LoadGameScene() {
    services->requestedScene = kGameScene;
    CarryOutSceneRequest();
}

void GameApp::State::CarryOutSceneRequest() {
    if (services->requestedScene) {
        // A load the game asks for replaces the scene whole: the old one goes first, so that
        // its managers are gone before the new ones register.
        const int index = *services->requestedScene;
        services->requestedScene.reset();
        RetireActiveScene();
        loader->LoadSceneAsync(index, engine::SceneLoader::Pace::AtOnce);
    }
    while (auto built = loader->Advance()) {
        const int index = built->index;
        Activate(std::move(*built));
        if (index != kLoadingScene) {
            break;
        }
        // The loading scene decides before its first frame what comes next; on a later start
        // that is the game scene, at once.
        scene->StartPending();
    }
}

void GameApp::State::RetireActiveScene() {
    if (!scene) {
        return;
    }
    bool survivors = false;
    for (engine::SceneObject* root : scene->roots()) {
        if (root->GetComponent<DontDestroy>() != nullptr && !root->destroyed()) {
            survivors = true;
        } else {
            scene->Destroy(*root);
        }
    }
    if (survivors) {
        keptScenes.push_back(std::move(scene));
    }
    scene.reset();
}

void GameApp::State::Activate(AppSceneLoader::Built built) {
    RetireActiveScene();
    scene = std::move(built.scene);
    services->activeSceneIndex = built.index;
    loader->Finished();
    services->activeSceneChanged.Invoke();
}

void GameApp::State::WatchSave(float dt) {
    switch (saveGuard->Check(*store, dt)) {
        case SaveGuard::Change::Failed:
            LoadGameScene();
            // One still frame starts the scene, so its HUD can show the message at once.
            scene->RunFrame(0);
            if (HUDManager* hud = HUDManager::Instance) {
                hud->ShowInfoPopup(saveGuard->Message());
            }
            break;
        case SaveGuard::Change::Recovered:
            LoadGameScene();
            break;
        case SaveGuard::Change::None:
            break;
    }
}

void GameApp::State::AdvanceTestClock(float dt) {
    clockCarrySeconds += dt;
    const double wholeMs = std::floor(clockCarrySeconds * 1000.0 + 1e-6);
    testClock->Advance(wholeMs / 1000.0);
    clockCarrySeconds -= wholeMs / 1000.0;
}

void GameApp::State::TearDown() {
    // As a killed process: nothing is saved on the way out; the scenes go before what they use.
    scene.reset();
    keptScenes.clear();
    loader.reset();
    reminders.reset();
    services.reset();
    http.reset();
    store.reset();
    saveBackup.reset();
}

GameApp::GameApp(const AppOptions& options) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.options = options;
    s.assetsDir = engine::FindAssetsDir();
    if (options.headless) {
        auto testClock = MakeTestClock(options.clock);
        s.testClock = testClock.get();
        s.clock = std::move(testClock);
        s.notifier = std::make_unique<LogNotifier>();
    } else {
        s.clock = engine::MakeSystemClock();
        s.audio = std::make_unique<engine::SdlAudio>();
        s.notifier = std::make_unique<engine::LibnotifyNotifier>(NAME);
        s.urlOpener = std::make_unique<engine::SystemUrlOpener>(s.assetsDir);
    }
    s.device = std::make_unique<engine::SystemDeviceInfo>();
    s.device->graphics = options.graphics;
    if (!options.recordDir.empty()) {
        // A recording needs a known seed to play back: the one the game would draw itself.
        if (!s.options.seed) {
            s.options.seed = static_cast<uint32_t>(s.clock->Now().Millisecond());
        }
        s.recorder = std::make_unique<SessionRecorder>(options.recordDir, options.dataDir,
                                                       s.clock->Now(), *s.options.seed);
    }
    s.Start();
}

GameApp::~GameApp() {
    state_->TearDown();
}

engine::Scene& GameApp::scene() {
    return *state_->scene;
}

engine::Services& GameApp::services() {
    return *state_->services;
}

engine::PreferenceStore& GameApp::store() {
    return *state_->store;
}

engine::Clock& GameApp::clock() {
    return *state_->clock;
}

const SaveGuard& GameApp::saveGuard() const {
    return *state_->saveGuard;
}

void GameApp::RunFrame(float dt) {
    State& s = *state_;
    if (s.recorder) {
        s.recorder->Frame(dt);
    }
    if (s.testClock) {
        s.AdvanceTestClock(dt);
    }
    if (s.paused) {
        // In the background no frame runs, but reminders still fall due.
        s.reminders->Poll();
        return;
    }
    s.ForEachScene([&s, dt](engine::Scene& scene) {
        engine::Canvas::SetWindowSize(scene, s.windowSize);
        scene.RunFrame(dt);
    });
    s.WatchSave(dt);
    s.CarryOutSceneRequest();
}

void GameApp::SetWindowSize(engine::Vector2 pixels) {
    if (pixels == state_->windowSize) {
        return;
    }
    if (state_->recorder) {
        char text[48];
        std::snprintf(text, sizeof text, "window %d %d", static_cast<int>(pixels.x),
                      static_cast<int>(pixels.y));
        state_->recorder->Command(text);
    }
    state_->windowSize = pixels;
}

engine::Vector2 GameApp::WindowSize() const {
    return state_->windowSize;
}

engine::SceneActivity GameApp::Activity() const {
    engine::SceneActivity activity;
    state_->ForEachScene([&activity](engine::Scene& scene) { activity.Merge(scene.Activity()); });
    return activity;
}

void GameApp::Pause() {
    if (state_->recorder) {
        state_->recorder->Command("pause");
    }
    if (!state_->paused) {
        state_->paused = true;
        state_->ForEachScene([](engine::Scene& scene) { scene.SendApplicationPause(true); });
    }
}

void GameApp::Resume() {
    if (state_->recorder) {
        state_->recorder->Command("resume");
    }
    if (state_->paused) {
        state_->paused = false;
        state_->ForEachScene([](engine::Scene& scene) { scene.SendApplicationPause(false); });
        state_->CarryOutSceneRequest();
    }
}

void GameApp::Quit() {
    state_->ForEachScene([](engine::Scene& scene) { scene.SendApplicationQuit(); });
}

void GameApp::Restart() {
    if (state_->recorder) {
        state_->recorder->Command("restart");
    }
    state_->TearDown();
    state_->Start();
}

void GameApp::PointerDown(engine::Vector2 canvasPoint) {
    if (state_->recorder) {
        state_->recorder->Pointer("down", canvasPoint);
    }
    if (engine::EventSystem* events = state_->Events()) {
        // The tap's click is measured in canvas pixels, as the event system tells taps from drags.
        if (SoundManager* sound = SoundManager::Instance) {
            sound->PointerDown(canvasPoint);
        }
        events->PointerDown(canvasPoint);
        state_->WatchSave(0);
        state_->CarryOutSceneRequest();
    }
}

void GameApp::PointerMove(engine::Vector2 canvasPoint) {
    if (state_->recorder) {
        state_->recorder->Pointer("move", canvasPoint);
    }
    if (engine::EventSystem* events = state_->Events()) {
        events->PointerMove(canvasPoint);
        state_->WatchSave(0);
        state_->CarryOutSceneRequest();
    }
}

void GameApp::PointerUp(engine::Vector2 canvasPoint) {
    if (state_->recorder) {
        state_->recorder->Pointer("up", canvasPoint);
    }
    if (engine::EventSystem* events = state_->Events()) {
        events->PointerUp(canvasPoint);
        // After the release is handled: a harvest it starts silences the click.
        if (SoundManager* sound = SoundManager::Instance) {
            sound->PointerUp(canvasPoint);
        }
        state_->WatchSave(0);
        state_->CarryOutSceneRequest();
    }
}

void GameApp::Zoom(engine::Vector2 canvasPoint, float factor) {
    if (state_->recorder) {
        char text[96];
        std::snprintf(text, sizeof text, "zoom %.9g %.9g %.9g", factor, canvasPoint.x,
                      canvasPoint.y);
        state_->recorder->Command(text);
    }
    if (engine::EventSystem* events = state_->Events()) {
        events->Zoom(canvasPoint, factor);
        state_->WatchSave(0);
    }
}

void GameApp::AdvanceClock(double seconds) {
    State& s = *state_;
    if (s.testClock == nullptr) {
        return;
    }
    if (s.recorder) {
        char text[40];
        std::snprintf(text, sizeof text, "clock advance %.17g", seconds);
        s.recorder->Command(text);
    }
    s.testClock->Advance(seconds);
}

void GameApp::SetClock(engine::DateTime time) {
    State& s = *state_;
    if (s.testClock == nullptr) {
        return;
    }
    if (s.recorder) {
        char text[40];
        std::snprintf(text, sizeof text, "clock set %04d-%02d-%02d %02d:%02d:%02d", time.Year(),
                      time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second());
        s.recorder->Command(text);
    }
    s.testClock->Set(time);
}

void GameApp::Reseed(uint32_t seed) {
    State& s = *state_;
    if (s.recorder) {
        s.recorder->Command("seed " + std::to_string(seed));
    }
    s.options.seed = seed;
    s.services->randomSeed = seed;
    s.LoadGameScene();
}
