// The window loop's own work per frame on the fully built island, besides running the game and
// drawing it: the window's events drained, the frame's length, the drawable's size handed on and
// the time until the next frame planned from what the island does next on its own. The game runs
// as the window runs it (the machine's clock, the real SQLite store) in a real window on a
// (virtual) display, while something moves and while only the slow scenery does, which is when
// the loop rests most. The baseline is the least any SDL window loop does in a frame: draining
// its events and reading the counter.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AcceptedSave.h"
#include "FullIsland.h"
#include "KeptGame.h"
#include "Pairs.h"
#include "SaveFolders.h"
#include "VirtualDisplay.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/WindowLoop.h"
#include "platform/AssetLocator.h"
#include "platform/Behaviour.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;

/// The fully built island's save, made for the window's game to play.
const bench::SaveMadeNow& LoopSave() {
    static const bench::SaveMadeNow save("loop", true);
    return save;
}

/// The window, and the renderer that checks a scene's assets, for every run.
struct LoopWindow {
    std::string error;
    std::unique_ptr<engine::GameWindow> window;
    std::unique_ptr<engine::SceneRenderer> renderer;

    LoopWindow() {
        if (const bench::VirtualDisplay& display = bench::Display(); !display.error().empty()) {
            error = display.error();
            return;
        }
        window = engine::GameWindow::Open({540, 960, false, GameApp::NAME}, error);
        if (window) {
            renderer = std::make_unique<engine::SceneRenderer>(window->renderer(),
                                                               engine::FindAssetsDir());
        }
    }
    static LoopWindow& Get() {
        static LoopWindow window;
        return window;
    }
};

/// Something that changes the picture every frame, as a flying piece does: made after the
/// island, so the scene meets it after every other behaviour.
class Mover : public engine::Behaviour {
  protected:
    void Update(float /*dt*/) override { ++frames_; }

  private:
    int frames_ = 0;
};

/// A copy of the save played as the window plays it, left alone until only what it does on its
/// own is left, with something that moves when asked; kept from one run to the next.
class LoopGame {
  public:
    LoopGame() : dir_(bench::MakeFolder("loop")) {
        bench::KeptGame::End();
        fs::remove_all(dir_);
        fs::copy(LoopSave().dir(), dir_, fs::copy_options::recursive);
        AppOptions options;
        options.dataDir = dir_;
        options.seed = 7;
        app_ = std::make_unique<GameApp>(options);
        // The HUD's opening motions, and whatever a routine that just ran set off, play out.
        for (int i = 0; i < 60 * 12; ++i) {
            app_->RunFrame(kFrame);
        }
        mover_ = &app_->scene().CreateObject("Mover").AddComponent<Mover>();
        app_->RunFrame(kFrame);
        mover_->SetEnabled(false);
        for (int i = 0; i < 60 && app_->Activity().moving; ++i) {
            app_->RunFrame(kFrame);
        }
    }
    ~LoopGame() {
        app_->Quit();
        app_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    GameApp& app() { return *app_; }
    void SetMoving(bool moving) { mover_->SetEnabled(moving); }

  private:
    fs::path dir_;
    std::unique_ptr<GameApp> app_;
    Mover* mover_ = nullptr;
};

/// The window loop's halves, run back to back with no game frame and no drawing between them.
void LoopFrames(benchmark::State& state, bool moving) {
    LoopWindow& w = LoopWindow::Get();
    if (!w.window) {
        state.SkipWithError(("no window: " + w.error).c_str());
        return;
    }
    LoopGame& game = bench::KeptGame::Get<LoopGame>();
    game.SetMoving(moving);
    const engine::SceneActivity activity = game.app().Activity();
    if (activity.moving != moving || (!moving && !activity.ambient)) {
        state.SkipWithError(("the island does not do what this run measures: " +
                             (activity.moving ? activity.movingBecause() : std::string("at rest")))
                                .c_str());
        return;
    }
    WindowLoop loop(*w.window, game.app(), *w.renderer, {true, false});
    for (auto _ : state) {
        if (loop.BeginFrame() != WindowLoop::Next::Frame) {
            state.SkipWithError("the window loop stopped");
            break;
        }
        loop.PlanNextFrame();
    }
}

void BM_WindowLoopMoving(benchmark::State& state) {
    LoopFrames(state, true);
}
BENCHMARK(BM_WindowLoopMoving)->Unit(benchmark::kMicrosecond);

void BM_WindowLoopAmbient(benchmark::State& state) {
    LoopFrames(state, false);
}
BENCHMARK(BM_WindowLoopAmbient)->Unit(benchmark::kMicrosecond);

void BM_WindowLoopBareEventDrain(benchmark::State& state) {
    LoopWindow& w = LoopWindow::Get();
    if (!w.window) {
        state.SkipWithError(("no window: " + w.error).c_str());
        return;
    }
    for (auto _ : state) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        benchmark::DoNotOptimize(SDL_GetPerformanceCounter());
    }
}
BENCHMARK(BM_WindowLoopBareEventDrain)->Unit(benchmark::kMicrosecond);

const bench::PairRegistration kMoving{"BM_WindowLoopMoving", "BM_WindowLoopBareEventDrain"};
const bench::PairRegistration kAmbient{"BM_WindowLoopAmbient", "BM_WindowLoopBareEventDrain"};

}  // namespace
