#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

/// The game's SDL window and its accelerated renderer (OpenGL; Mesa's llvmpipe where there is no
/// GPU), portrait like a phone, resizable and sharp on high-density screens.
class GameWindow {
  public:
    struct Options {
        int width = 540;  ///< in screen points; the drawable may have more pixels
        int height = 960;
        bool vsync = true;
        const char* title = "";  ///< the game's name, in the title bar and the task switcher
        int minimumWidth = 360;  ///< smaller, the HUD cannot be read
        int minimumHeight = 480;
    };

    /// Opens the window, or returns nullptr with `error` saying why (no display, no renderer).
    static std::unique_ptr<GameWindow> Open(const Options& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The drawable's size in pixels.
    Vector2 PixelSize() const;
    /// The drawable pixel under a point given in window points (mouse events), or under a
    /// fraction of the window (touch events).
    Vector2 PointToPixel(Vector2 windowPoint) const;
    Vector2 FractionToPixel(Vector2 fraction) const;
    /// Writes what has been drawn since the last present as a PNG; an error text on failure.
    std::optional<std::string> SaveScreenshot(const std::filesystem::path& path) const;

  private:
    GameWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace engine
