#pragma once

#include <SDL.h>

#include <optional>

#include "platform/Math.h"

namespace engine {
class GameWindow;
}
class GameApp;

/// Feeds the window's events to the game: the pointer, the wheel and pinches, and the pause when
/// the window is minimised or the app goes to the background.
class WindowInput {
  public:
    WindowInput(const engine::GameWindow& window, GameApp& app) : window_(window), app_(app) {}

    /// Handles one event; false when the player closed the window.
    bool Handle(const SDL_Event& event);
    bool paused() const { return paused_; }
    /// Whether anything reached the game or the window since the last call, or a pointer is
    /// held down: the picture may change at any moment then.
    bool TakeActivity() {
        const bool active = active_ || mouseDown_ || finger_.has_value();
        active_ = false;
        return active;
    }

  private:
    /// The canvas pixel under a drawable pixel, as the scene's canvas places the UI.
    engine::Vector2 CanvasPoint(engine::Vector2 pixel) const;
    engine::Vector2 MousePoint(int x, int y) const;
    void SetPaused(bool paused);

    const engine::GameWindow& window_;
    GameApp& app_;
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;  ///< the finger that plays; others are ignored
    engine::Vector2 fingerAt_;            ///< where it was last passed on
    bool pinching_ = false;               ///< a second finger is down with it
    bool paused_ = false;
    bool active_ = true;
};
