#pragma once

#include <cstdint>
#include <memory>

#include "app/AppOptions.h"
#include "platform/Math.h"

namespace engine {
class Clock;
class PreferenceStore;
class Scene;
class Services;
struct SceneActivity;
}  // namespace engine
class SaveGuard;

/// One running game: the player's store, the clock, the services lent to the scene, and the
/// scene itself. The window and the headless driver both drive the game through this class, so
/// they run the same code and differ only in what draws and what feeds the pointer.
class GameApp {
  public:
    /// The game's name, as the window's title and the desktop's notifications show it.
    static constexpr const char* NAME = "Verdania";

    explicit GameApp(const AppOptions& options);
    ~GameApp();

    /// The active scene (the loading scene or the game scene).
    engine::Scene& scene();
    engine::Services& services();
    engine::PreferenceStore& store();
    engine::Clock& clock();
    /// Whether the game can save, and what the player is told when it cannot.
    const SaveGuard& saveGuard() const;

    /// Runs one frame of `dt` seconds of game time.
    void RunFrame(float dt);
    /// What the running scenes do next on their own, until the next input.
    engine::SceneActivity Activity() const;
    /// The app goes to the background / comes back.
    void Pause();
    void Resume();
    /// The app quits in an orderly way (the window closed, the script ended, SIGTERM or
    /// SIGINT): every scene hears it before the app is torn down.
    void Quit();
    /// A process-level restart: the scene is torn down as a killed app's would be (nothing extra
    /// is saved) and the game starts again from the store.
    void Restart();

    /// The window's drawable size in pixels (the headless game's pretended one): the HUD and
    /// the camera lay themselves out for its shape from the next frame on.
    void SetWindowSize(engine::Vector2 pixels);
    engine::Vector2 WindowSize() const;

    /// Pointer input in pixels of the 1080 × 1920 reference canvas (origin top-left, y down).
    /// In a window wider than the canvas, points beside it lie beyond 0..1080.
    void PointerDown(engine::Vector2 canvasPoint);
    void PointerMove(engine::Vector2 canvasPoint);
    void PointerUp(engine::Vector2 canvasPoint);
    /// The mouse wheel or a pinch at a canvas point: the island comes nearer by `factor` (or
    /// goes farther, below 1) unless a UI element is under the pointer.
    void Zoom(engine::Vector2 canvasPoint, float factor);

    /// Headless: moves or sets the clock without running frames.
    void AdvanceClock(double seconds);
    void SetClock(engine::DateTime time);
    /// Starts the game scene again from the store with another seed of the random source.
    void Reseed(uint32_t seed);

  private:
    struct State;
    std::unique_ptr<State> state_;
};
