#include "app/WindowApp.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "app/WindowLoop.h"
#include "platform/AssetLocator.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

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

    WindowLoop loop(*window, app, renderer, {smoke->frames > 0, smoke->drawEveryFrame});
    for (int frame = 1;; ++frame) {
        const WindowLoop::Next next = loop.BeginFrame();
        if (next == WindowLoop::Next::Closed) {
            break;
        }
        if (next == WindowLoop::Next::Failed) {
            app.Quit();
            return 1;
        }
        if (next == WindowLoop::Next::Paused) {
            continue;
        }
        app.RunFrame(loop.frameTime());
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
        loop.PlanNextFrame();
        loop.WaitForNextFrame();
    }
    app.Quit();
    return 0;
}
