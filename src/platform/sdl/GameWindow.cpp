#include "platform/sdl/GameWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/Log.h"

namespace engine {

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

/// Why no window can be shown, when that is already clear. A desktop with neither an X nor a
/// Wayland display has none; SDL would then fall back to drawing offscreen, unseen (and its
/// Wayland probe would print its own complaint first).
std::optional<std::string> MissingDisplay() {
    if (IsSet("SDL_VIDEODRIVER")) {
        return std::nullopt;  // the player chose a driver
    }
#if defined(__linux__) && !defined(__ANDROID__)
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
#endif
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return "no display to open a window on (SDL found only its " + std::string(driver) +
               " driver)";
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options, std::string& error) {
    std::unique_ptr<GameWindow> result(new GameWindow());
    if (auto missing = MissingDisplay()) {
        error = *missing;
        return nullptr;
    }
    // Touch is read from finger events; the mouse events SDL makes from touches are ignored by
    // the loop, and no touches are made from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    result->videoStarted_ = true;
    if (auto missing = MissingDisplay()) {
        error = *missing;
        return nullptr;
    }
    result->window_ = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!result->window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Below this the HUD's texts and buttons are too small to read and to hit.
    SDL_SetWindowMinimumSize(result->window_, options.minimumWidth, options.minimumHeight);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    result->renderer_ = SDL_CreateRenderer(result->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!result->renderer_) {
        // Still playable, only slower.
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        result->renderer_ = SDL_CreateRenderer(result->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!result->renderer_) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    return result;
}

GameWindow::~GameWindow() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Vector2 GameWindow::PixelSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 GameWindow::PointToPixel(Vector2 windowPoint) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vector2 pixels = PixelSize();
    if (w <= 0 || h <= 0) {
        return windowPoint;
    }
    return {windowPoint.x * pixels.x / static_cast<float>(w),
            windowPoint.y * pixels.y / static_cast<float>(h)};
}

Vector2 GameWindow::FractionToPixel(Vector2 fraction) const {
    const Vector2 pixels = PixelSize();
    return {fraction.x * pixels.x, fraction.y * pixels.y};
}

std::optional<std::string> GameWindow::SaveScreenshot(const std::filesystem::path& path) const {
    const Vector2 size = PixelSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        return std::string("cannot take a screenshot: ") + SDL_GetError();
    }
    std::optional<std::string> error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                             shot->pitch) != 0) {
        error = std::string("cannot read the window: ") + SDL_GetError();
    } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
        error = "cannot write " + path.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return error;
}

}  // namespace engine
