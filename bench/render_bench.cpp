// One frame of the fully built island drawn by the game's SceneRenderer, against a plain SDL
// program that draws the very same triangles, pictures and texts from textures it made beforehand:
// in the window (OpenGL) and offscreen (SDL's software renderer, as the driver's screenshots are
// made).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AcceptedSave.h"
#include "AllocationCount.h"
#include "FullIsland.h"
#include "KeptGame.h"
#include "Pairs.h"
#include "SaveFolders.h"
#include "VirtualDisplay.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "content/MainScene.h"
#include "platform/AssetLocator.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// The fully built island, made by the headless game on the SQLite store with its reminders,
/// after its first frames.
struct Island {
    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;
    engine::Scene& scene;

    Island() : dir(bench::MakeFolder("render")), app(Start(dir)), scene(app->scene()) {
        FullIsland{}.Build(scene);
        for (int i = 0; i < 10; ++i) {
            app->RunFrame(1.0f / 60);
        }
    }
    ~Island() {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

  private:
    static std::unique_ptr<GameApp> Start(const std::filesystem::path& folder) {
        SeedAcceptedSave(folder);
        bench::KeptGame::End();
        AppOptions options;
        options.headless = true;
        options.dataDir = folder;
        options.seed = 7;
        options.clock = engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0);
        auto game = std::make_unique<GameApp>(options);
        game->RunFrame(1.0f / 60);
        return game;
    }
};

/// Replays a recorded frame with bare SDL calls, the very calls the game made (its clips too),
/// from textures made up front with SDL_image and SDL_ttf directly and found for each step before
/// the first frame: the least any program can do to put that picture on screen.
class PlainFrame {
  public:
    PlainFrame(SDL_Renderer* renderer, const engine::DrawLog& log,
               const std::filesystem::path& assets)
        : renderer_(renderer), log_(log) {
        TTF_Init();
        for (const engine::DrawLog::Step& step : log_.steps) {
            stepTextures_.push_back(
                step.triangles.empty() && !step.setsClip ? Make(step.source, assets) : nullptr);
        }
    }
    ~PlainFrame() {
        for (auto& [key, texture] : textures_) {
            SDL_DestroyTexture(texture);
        }
        for (auto& [key, font] : fonts_) {
            TTF_CloseFont(font);
        }
        TTF_Quit();
    }

    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 28, 74, 110, 255);
        SDL_RenderClear(renderer_);
        for (size_t i = 0; i < log_.steps.size(); ++i) {
            const engine::DrawLog::Step& step = log_.steps[i];
            if (step.setsClip) {
                SDL_RenderSetClipRect(renderer_, step.unclipped ? nullptr : &step.clip);
                continue;
            }
            if (!step.triangles.empty()) {
                SDL_RenderGeometry(renderer_, nullptr, step.triangles.data(),
                                   static_cast<int>(step.triangles.size()), nullptr, 0);
                continue;
            }
            SDL_Texture* texture = stepTextures_[i];
            SDL_SetTextureColorMod(texture, step.tint.r, step.tint.g, step.tint.b);
            SDL_SetTextureAlphaMod(texture, step.tint.a);
            if (step.angle == 0) {
                SDL_RenderCopyF(renderer_, texture, &step.sourceRect, &step.destination);
            } else {
                SDL_RenderCopyExF(renderer_, texture, &step.sourceRect, &step.destination,
                                  step.angle, &step.center, SDL_FLIP_NONE);
            }
        }
    }

  private:
    using Key = std::tuple<std::string, std::string, int, bool, int, int, int>;
    static Key KeyOf(const engine::TextureSource& s) {
        return {s.sprite, s.text, s.fontPixels, s.bold, s.wrapWidth, s.width, s.height};
    }

    SDL_Texture* Make(const engine::TextureSource& source, const std::filesystem::path& assets) {
        SDL_Texture*& texture = textures_[KeyOf(source)];
        if (texture) {
            return texture;
        }
        SDL_Surface* surface = nullptr;
        if (!source.sprite.empty()) {
            std::ifstream in(assets / "icons" / (source.sprite + ".svg"), std::ios::binary);
            std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            surface = IMG_LoadSizedSVG_RW(rw, source.width, source.height);
            SDL_RWclose(rw);
        } else {
            TTF_Font*& font = fonts_[{source.bold, source.fontPixels}];
            if (!font) {
                const char* file = source.bold ? engine::SceneRenderer::kBoldFont
                                               : engine::SceneRenderer::kRegularFont;
                font = TTF_OpenFont((assets / file).c_str(), source.fontPixels);
            }
            surface =
                TTF_RenderUTF8_Blended_Wrapped(font, source.text.c_str(), {255, 255, 255, 255},
                                               static_cast<Uint32>(source.wrapWidth));
        }
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surface);
        return texture;
    }

    SDL_Renderer* renderer_;
    const engine::DrawLog& log_;
    std::map<Key, SDL_Texture*> textures_;
    std::vector<SDL_Texture*> stepTextures_;  ///< each step's, found before the first frame
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

/// Runs `frame` for each iteration and reports the memory blocks it asks for per frame.
template <class Frame>
void CountedFrames(benchmark::State& state, Frame frame) {
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

/// Records one frame of the game's renderer, after a first one has filled its caches.
engine::DrawLog RecordFrame(engine::SceneRenderer& renderer, const engine::Scene& scene) {
    renderer.Render(scene);
    engine::DrawLog log;
    renderer.painter().log = &log;
    renderer.Render(scene);
    renderer.painter().log = nullptr;
    return log;
}

/// The window, the island and both ways of drawing it, kept from one run of the window
/// benchmarks to the next.
struct WindowBench {
    std::unique_ptr<engine::GameWindow> window;
    std::string error;
    Island island;
    std::unique_ptr<engine::SceneRenderer> renderer;
    engine::DrawLog log;
    std::unique_ptr<PlainFrame> plain;

    WindowBench() {
        if (const bench::VirtualDisplay& display = bench::Display(); !display.error().empty()) {
            error = display.error();
            return;
        }
        window = engine::GameWindow::Open({kWidth, kHeight, false}, error);
        if (!window) {
            return;
        }
        renderer =
            std::make_unique<engine::SceneRenderer>(window->renderer(), engine::FindAssetsDir());
        log = RecordFrame(*renderer, island.scene);
        plain = std::make_unique<PlainFrame>(window->renderer(), log, engine::FindAssetsDir());
        // Mesa compiles its drawing code for each new kind of draw as it first meets it; both
        // ways of drawing meet them all here, so neither pays for that inside its measurement.
        for (int i = 0; i < 30; ++i) {
            renderer->Render(island.scene);
            SDL_RenderPresent(window->renderer());
            plain->Draw();
            SDL_RenderPresent(window->renderer());
        }
    }
};

/// The window benchmarks' window and island, or nothing, with the benchmark skipped, where no
/// window opens.
WindowBench* WindowOrSkip(benchmark::State& state) {
    WindowBench& b = bench::KeptGame::Get<WindowBench>();
    if (!b.window) {
        state.SkipWithError(("no window to draw in: " + b.error).c_str());
        return nullptr;
    }
    return &b;
}

/// Waits until OpenGL has drawn all it was given, where the window draws through it.
void FinishDrawing() {
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) {
        finish();
    }
}

/// One way of drawing the frame, measured: its time and the memory blocks it asked for.
struct Measured {
    double seconds = 0;
    uint64_t allocations = 0;

    template <class Step>
    void Add(Step step) {
        const uint64_t blocks = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::Allocations() - blocks;
    }
};

/// Draws the game's frame and the plain replay's in turn, frame after frame, so that whatever
/// else the machine does falls on both alike: each iteration times `timed` for both, and runs
/// `untimed` after each. Reports both per frame and the game's time as a ratio to the replay's.
template <class Timed, class Untimed>
void Alternating(benchmark::State& state, WindowBench& b, Timed timed, Untimed untimed) {
    Measured game;
    Measured plain;
    auto drawGame = [&b] { b.renderer->Render(b.island.scene); };
    auto drawPlain = [&b] { b.plain->Draw(); };
    for (auto _ : state) {
        game.Add([&] { timed(drawGame); });
        untimed();
        plain.Add([&] { timed(drawPlain); });
        untimed();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game.seconds * 1e3 / frames;
    state.counters["plain_ms"] = plain.seconds * 1e3 / frames;
    state.counters["ratio"] = plain.seconds > 0 ? game.seconds / plain.seconds : 0;
    state.counters["game_allocations"] = static_cast<double>(game.allocations) / frames;
    state.counters["plain_allocations"] = static_cast<double>(plain.allocations) / frames;
}

/// The whole window frame: drawn, presented and put on screen by Mesa.
void BM_WindowFrameAgainstPlainSdl(benchmark::State& state) {
    WindowBench* b = WindowOrSkip(state);
    if (!b) {
        return;
    }
    Alternating(
        state, *b,
        [b](auto draw) {
            draw();
            SDL_RenderPresent(b->window->renderer());
            FinishDrawing();
        },
        [] {});
}
BENCHMARK(BM_WindowFrameAgainstPlainSdl)->Unit(benchmark::kMillisecond);

/// The window frame's CPU time up to the present: what the game works out and hands to SDL, against
/// the plain replay handing SDL the same calls. The present is not timed, nor the drawing it hands
/// to Mesa's threads, which is waited for: a player's next frame begins once the last is shown.
void BM_WindowFrameBeforePresentAgainstPlainSdl(benchmark::State& state) {
    WindowBench* b = WindowOrSkip(state);
    if (!b) {
        return;
    }
    Alternating(
        state, *b, [](auto draw) { draw(); },
        [b] {
            SDL_RenderPresent(b->window->renderer());
            FinishDrawing();
        });
}
BENCHMARK(BM_WindowFrameBeforePresentAgainstPlainSdl)->Unit(benchmark::kMillisecond);

/// The same, drawn offscreen.
struct OffscreenBench {
    Island island;
    engine::OffscreenRenderer offscreen{kWidth, kHeight, engine::FindAssetsDir()};
    engine::DrawLog log;
    std::unique_ptr<PlainFrame> plain;

    OffscreenBench() {
        log = RecordFrame(*offscreen.sceneRenderer(), island.scene);
        plain = std::make_unique<PlainFrame>(offscreen.renderer(), log, engine::FindAssetsDir());
    }
};

void BM_OffscreenFrame(benchmark::State& state) {
    OffscreenBench& b = bench::KeptGame::Get<OffscreenBench>();
    CountedFrames(state, [&b] {
        b.offscreen.sceneRenderer()->Render(b.island.scene);
        SDL_RenderFlush(b.offscreen.renderer());
    });
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

void BM_OffscreenFramePlainSdl(benchmark::State& state) {
    OffscreenBench& b = bench::KeptGame::Get<OffscreenBench>();
    CountedFrames(state, [&b] {
        b.plain->Draw();
        SDL_RenderFlush(b.offscreen.renderer());
    });
}
BENCHMARK(BM_OffscreenFramePlainSdl)->Unit(benchmark::kMillisecond);

const bench::PairRegistration kOffscreenPair{"BM_OffscreenFrame", "BM_OffscreenFramePlainSdl"};

}  // namespace
