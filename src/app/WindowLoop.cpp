#include "app/WindowLoop.h"

#include <cmath>
#include <cstdio>

#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "platform/FramePacer.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SceneRenderer.h"

WindowLoop::WindowLoop(const engine::GameWindow& window, GameApp& app,
                       engine::SceneRenderer& renderer, Pace pace)
    : window_(window),
      app_(app),
      renderer_(renderer),
      pace_(pace),
      input_(window, app),
      checkedScene_(&app.scene()),
      ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())),
      previous_(SDL_GetPerformanceCounter()) {}

WindowLoop::Next WindowLoop::BeginFrame() {
    SDL_Event event;
    bool open = true;
    while (open && SDL_PollEvent(&event)) {
        open = input_.Handle(event);
    }
    if (!open || QuitSignals::Received() != 0) {
        return Next::Closed;
    }
    if (app_.services().keepScreenAwake && SDL_IsScreenSaverEnabled()) {
        SDL_DisableScreenSaver();
    }
    if (input_.paused()) {
        SDL_WaitEventTimeout(nullptr, 100);
        previous_ = SDL_GetPerformanceCounter();
        planned_ = 0;
        return Next::Paused;
    }
    start_ = SDL_GetPerformanceCounter();
    startedAt_ = app_.services().clock().Now();
    frameTime_ = static_cast<float>(engine::FramePacer::FrameTime(
        static_cast<double>(start_ - previous_) / ticksPerSecond_, planned_));
    previous_ = start_;

    // Each scene the game loads is checked before it is first drawn.
    if (&app_.scene() != checkedScene_) {
        if (auto problem = renderer_.CheckAssets(app_.scene())) {
            std::fprintf(stderr, "verdania: %s\n", problem->c_str());
            return Next::Failed;
        }
        checkedScene_ = &app_.scene();
    }
    app_.SetWindowSize(window_.PixelSize());
    return Next::Frame;
}

void WindowLoop::PlanNextFrame() {
    const bool active = input_.TakeActivity();
    planned_ = pace_.drawEveryFrame
                   ? engine::FramePacer::kDisplayFrameSeconds
                   : engine::FramePacer::SecondsToNextFrame(app_.Activity(), active, startedAt_);
}

void WindowLoop::WaitForNextFrame() const {
    // A smoke run goes as fast as it can. Otherwise the next frame waits for its time: where
    // the display does not hold presents to its refresh (a virtual one) that keeps to the game's
    // pace instead of spinning, and while nothing changes the window sleeps until input comes or
    // something falls due.
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_;
    if (pace_.asFastAsItCan || spent >= planned_) {
        return;
    }
    if (planned_ > engine::FramePacer::kDisplayFrameSeconds) {
        // Rounded up, so the wait does not end just short of what falls due.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil((planned_ - spent) * 1000.0)));
    } else {
        SDL_Delay(static_cast<Uint32>((planned_ - spent) * 1000.0));
    }
}
