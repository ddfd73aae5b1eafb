#include "app/WindowApp.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "platform/AssetLocator.h"
#include "platform/Canvas.h"
#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

using engine::FramePacer;

/// How much nearer one notch of the wheel brings the island.
constexpr float kZoomPerNotch = 1.12f;
/// A pinch's change of the fingers' distance (a fraction of the screen's diagonal) zooms by this
/// many times as much.
constexpr float kZoomPerPinch = 3;

/// The smoke test's limits, read from the environment.
struct SmokeRun {
    int frames = 0;  ///< 0: until the window is closed
    std::filesystem::path screenshot;
    /// VERDANIA_REDRAW=always: every frame is drawn, changed or not (to compare what waiting
    /// saves).
    bool drawEveryFrame = false;
};

std::optional<SmokeRun> ReadSmokeRun(std::string& error) {
    SmokeRun run;
    if (const char* frames = std::getenv("VERDANIA_WINDOW_FRAMES"); frames && *frames) {
        const char* end = frames + std::strlen(frames);
        auto [at, problem] = std::from_chars(frames, end, run.frames);
        if (problem != std::errc() || at != end || run.frames < 1) {
            error = std::string("VERDANIA_WINDOW_FRAMES must be a positive whole number, not '") +
                    frames + "'";
            return std::nullopt;
        }
    }
    if (const char* shot = std::getenv("VERDANIA_WINDOW_SCREENSHOT"); shot && *shot) {
        run.screenshot = shot;
    }
    if (const char* redraw = std::getenv("VERDANIA_REDRAW"); redraw && *redraw) {
        if (std::string_view(redraw) != "always") {
            error = std::string("VERDANIA_REDRAW can only be 'always', not '") + redraw + "'";
            return std::nullopt;
        }
        run.drawEveryFrame = true;
    }
    return run;
}

/// Feeds the window's events to the game.
/// A message about the save in a box of its own, over the window; an offer of the backup has
/// two buttons. Where no box can be shown, the backup is taken.
bool AskInAMessageBox(const std::string& message, bool offer) {
    if (!offer) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, GameApp::NAME, message.c_str(), nullptr);
        return false;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Use the backup"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Start a new island"},
    };
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_WARNING, nullptr, GameApp::NAME, message.c_str(), 2, buttons, nullptr};
    int chosen = 1;
    SDL_ShowMessageBox(&box, &chosen);
    return chosen != 0;
}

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
    engine::Vector2 MousePoint(int x, int y) const {
        return CanvasPoint(window_.PointToPixel({static_cast<float>(x), static_cast<float>(y)}));
    }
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

engine::Vector2 WindowInput::CanvasPoint(engine::Vector2 pixel) const {
    if (const auto* canvas = app_.scene().FindObjectOfType<engine::Canvas>()) {
        return canvas->WindowToCanvas(pixel);
    }
    engine::Canvas placement;
    placement.windowSize = window_.PixelSize();
    return placement.WindowToCanvas(pixel);
}

void WindowInput::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    paused ? app_.Pause() : app_.Resume();
}

bool WindowInput::Handle(const SDL_Event& event) {
    // A mouse that only passes over the window changes nothing.
    if (event.type != SDL_MOUSEMOTION || mouseDown_) {
        active_ = true;
    }
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                SetPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                SetPaused(false);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        // Touches arrive twice, also as mouse events from SDL_TOUCH_MOUSEID: the finger events
        // below take them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !mouseDown_ && !finger_) {
                mouseDown_ = true;
                app_.PointerDown(MousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                mouseDown_ = false;
                app_.PointerUp(MousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                app_.PointerMove(MousePoint(event.motion.x, event.motion.y));
            }
            break;
        // The wheel and a pinch zoom the island, around the pointer or between the fingers.
        case SDL_MOUSEWHEEL: {
            const float notches = event.wheel.preciseY *
                                  (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            app_.Zoom(MousePoint(x, y), std::pow(kZoomPerNotch, notches));
            break;
        }
        case SDL_MULTIGESTURE:
            if (event.mgesture.numFingers == 2) {
                app_.Zoom(
                    CanvasPoint(window_.FractionToPixel({event.mgesture.x, event.mgesture.y})),
                    1 + event.mgesture.dDist * kZoomPerPinch);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const engine::Vector2 at =
                CanvasPoint(window_.FractionToPixel({event.tfinger.x, event.tfinger.y}));
            if (event.type == SDL_FINGERDOWN && !finger_ && !mouseDown_) {
                finger_ = event.tfinger.fingerId;
                fingerAt_ = at;
                app_.PointerDown(at);
            } else if (finger_ && *finger_ == event.tfinger.fingerId) {
                if (event.type == SDL_FINGERUP) {
                    finger_.reset();
                    pinching_ = false;
                    app_.PointerUp(at);
                } else if (!pinching_) {
                    fingerAt_ = at;
                    app_.PointerMove(at);
                }
            } else if (finger_ && event.type == SDL_FINGERDOWN) {
                // A second finger makes a pinch: the first stops panning while it lasts.
                pinching_ = true;
            } else if (finger_ && pinching_ && event.type == SDL_FINGERUP) {
                // The pinch is over: its first finger ends there too, rather than jumping the
                // island to where it has slid meanwhile.
                finger_.reset();
                pinching_ = false;
                app_.PointerUp(fingerAt_);
            }
            break;
        }
        default:
            break;
    }
    return true;
}

/// The renderer's graphics device as the crash report names it; OpenGL says more of itself.
engine::GraphicsDetails GraphicsOf(SDL_Renderer* renderer) {
    engine::GraphicsDetails graphics;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) {
        graphics.type = info.name;
        graphics.name = info.name;
    }
    using GetString = const unsigned char* (*)(unsigned);
    if (graphics.type.rfind("opengl", 0) == 0) {
        if (auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            auto text = [&](unsigned what) {
                const unsigned char* value = glGetString(what);
                return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
            };
            constexpr unsigned GL_VENDOR = 0x1F00, GL_RENDERER = 0x1F01, GL_VERSION = 0x1F02;
            graphics.vendor = text(GL_VENDOR);
            graphics.name = text(GL_RENDERER);
            graphics.version = text(GL_VERSION);
        }
    }
    return graphics;
}

}  // namespace

int RunWindow(const AppOptions& options) {
    std::string error;
    const std::optional<SmokeRun> smoke = ReadSmokeRun(error);
    if (!smoke) {
        std::fprintf(stderr, "verdania: %s\n", error.c_str());
        return 2;
    }
    // Before SDL starts, which then leaves the handlers alone: both signals quit in order.
    QuitSignals::Watch();
    SDL_SetMainReady();
    // The HUD reports each of its state changes to the debug log; a player's terminal shows
    // only what went wrong unless VERDANIA_LOG=info asks for everything.
    const char* logLevel = std::getenv("VERDANIA_LOG");
    if (logLevel == nullptr || std::string_view(logLevel) != "info") {
        engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    }
    std::unique_ptr<engine::GameWindow> window =
        engine::GameWindow::Open({540, 960, smoke->frames == 0, GameApp::NAME}, error);
    if (!window) {
        std::fprintf(stderr, "verdania: %s; `verdania --headless` plays without a window\n",
                     error.c_str());
        return 1;
    }
    AppOptions withGraphics = options;
    withGraphics.graphics = GraphicsOf(window->renderer());
    withGraphics.askPlayer = AskInAMessageBox;
    GameApp app(withGraphics);
    const std::filesystem::path& assets = app.services().assetsDir;
    engine::SceneRenderer renderer(window->renderer(),
                                   assets.empty() ? engine::FindAssetsDir() : assets);
    if (auto problem = renderer.CheckAssets(app.scene())) {
        std::fprintf(stderr, "verdania: %s\n", problem->c_str());
        app.Quit();
        return 1;
    }

    const engine::Scene* checkedScene = &app.scene();
    WindowInput input(*window, app);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // Frame lengths come from the monotonic counter, which a change of the device clock leaves
    // alone; the game's clock says only where its seconds turn.
    Uint64 previous = SDL_GetPerformanceCounter();
    double planned = 0;  // how long the loop meant to wait before this frame
    for (int frame = 1;; ++frame) {
        SDL_Event event;
        bool open = true;
        while (open && SDL_PollEvent(&event)) {
            open = input.Handle(event);
        }
        if (!open || QuitSignals::Received() != 0) {
            break;
        }
        if (app.services().keepScreenAwake && SDL_IsScreenSaverEnabled()) {
            SDL_DisableScreenSaver();
        }
        if (input.paused()) {
            SDL_WaitEventTimeout(nullptr, 100);
            previous = SDL_GetPerformanceCounter();
            planned = 0;
            continue;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        const engine::DateTime startedAt = app.services().clock().Now();
        const double dt =
            FramePacer::FrameTime(static_cast<double>(start - previous) / ticksPerSecond, planned);
        previous = start;

        // Each scene the game loads is checked before it is first drawn.
        if (&app.scene() != checkedScene) {
            if (auto problem = renderer.CheckAssets(app.scene())) {
                std::fprintf(stderr, "verdania: %s\n", problem->c_str());
                app.Quit();
                return 1;
            }
            checkedScene = &app.scene();
        }
        app.SetWindowSize(window->PixelSize());
        app.RunFrame(static_cast<float>(dt));
        renderer.Render(app.scene());
        const bool last = smoke->frames > 0 && frame >= smoke->frames;
        if (last && !smoke->screenshot.empty()) {
            if (auto problem = window->SaveScreenshot(smoke->screenshot)) {
                std::fprintf(stderr, "verdania: %s\n", problem->c_str());
                app.Quit();
                return 1;
            }
        }
        SDL_RenderPresent(window->renderer());
        if (last) {
            break;
        }
        // A smoke run goes as fast as it can. Otherwise the next frame waits for its time:
        // where the display does not hold presents to its refresh (a virtual one) that keeps to
        // the game's pace instead of spinning, and while nothing changes the window sleeps
        // until input comes or something falls due.
        const bool active = input.TakeActivity();
        planned = smoke->drawEveryFrame
                      ? FramePacer::kDisplayFrameSeconds
                      : FramePacer::SecondsToNextFrame(app.Activity(), active, startedAt);
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        if (smoke->frames > 0 || spent >= planned) {
            continue;
        }
        if (planned > FramePacer::kDisplayFrameSeconds) {
            // Rounded up, so the wait does not end just short of what falls due.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil((planned - spent) * 1000.0)));
        } else {
            SDL_Delay(static_cast<Uint32>((planned - spent) * 1000.0));
        }
    }
    app.Quit();
    return 0;
}
