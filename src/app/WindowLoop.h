#pragma once

#include <SDL.h>

#include "app/WindowInput.h"
#include "platform/Clock.h"

namespace engine {
class GameWindow;
class SceneRenderer;
class Scene;
}  // namespace engine
class GameApp;

/// The window's own work around each frame that the game runs and draws: the events passed to
/// the game, the pause, the frame's length, a newly loaded scene's assets checked before it is
/// drawn, the drawable's size handed on, and afterwards the time until the next frame and the
/// wait for it. RunWindow runs and draws the game between its halves; a benchmark runs the same
/// halves without it.
class WindowLoop {
  public:
    struct Pace {
        bool asFastAsItCan = false;   ///< a smoke run: no frame waits for its time
        bool drawEveryFrame = false;  ///< every frame is drawn, whether anything changed or not
    };

    /// What the game does next, as the window's events and state say.
    enum class Next {
        Frame,   ///< run frameTime() seconds of the game and draw it
        Paused,  ///< the window is minimised: nothing runs, the loop has waited a little
        Closed,  ///< the player closed the window, or a signal asked to quit
        Failed,  ///< a newly loaded scene's assets are missing (the message is printed)
    };

    WindowLoop(const engine::GameWindow& window, GameApp& app, engine::SceneRenderer& renderer,
               Pace pace);

    /// Before a frame: passes on the events that arrived and readies the frame.
    Next BeginFrame();
    /// The game time of the frame BeginFrame readied.
    float frameTime() const { return frameTime_; }
    /// After the frame is presented: how long until the next one, from what the game does next
    /// on its own and the input that just came.
    void PlanNextFrame();
    /// Waits until the planned next frame is due or input arrives.
    void WaitForNextFrame() const;

  private:
    const engine::GameWindow& window_;
    GameApp& app_;
    engine::SceneRenderer& renderer_;
    const Pace pace_;
    WindowInput input_;
    const engine::Scene* checkedScene_;
    const double ticksPerSecond_;
    // Frame lengths come from the monotonic counter, which a change of the device clock leaves
    // alone; the game's clock says only where its seconds turn.
    Uint64 previous_;
    Uint64 start_ = 0;            ///< when the frame being run began
    engine::DateTime startedAt_;  ///< the same on the game's clock
    float frameTime_ = 0;
    double planned_ = 0;  ///< how long the loop means to wait before the next frame
};
