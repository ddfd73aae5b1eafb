/*
 * Draws a scene in memory, without a window, and saves the picture as a PNG. The constructor
 * records a setup failure in error_, which Render and SavePng return before touching anything that
 * was not created. RenderSceneToPng runs the whole sequence for a single picture.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/AssetLocator.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/sdl/SceneRenderer.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height,
                                     const std::filesystem::path& assetsDir) {
    if (width <= 0 || height <= 0) {
        error_ = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels cannot be drawn";
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The software renderer draws straight into the surface's pixels, so SavePng can write the
    // surface without reading anything back.
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        error_ = std::string("cannot make an offscreen picture: ") + SDL_GetError();
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, assetsDir);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Released in reverse order of creation: the scene renderer was given the SDL renderer, which
    // in turn draws into the surface.
    scene_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(surface_);
}

std::optional<std::string> OffscreenRenderer::Render(const Scene& scene) {
    if (error_) {
        return error_;
    }
    // Only a passed check is remembered; after a problem the next Render checks again.
    if (!assetsChecked_) {
        if (auto problem = scene_->CheckAssets(scene)) {
            return problem;
        }
        assetsChecked_ = true;
    }
    scene_->Render(scene);
    // SDL may batch drawing commands, so without the flush the surface could still lack some of
    // them when it is saved.
    SDL_RenderFlush(renderer_);
    return std::nullopt;
}

std::optional<std::string> OffscreenRenderer::SavePng(const std::filesystem::path& path) const {
    if (error_) {
        return error_;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        return "cannot write " + path.string() + ": " + IMG_GetError();
    }
    return std::nullopt;
}

std::optional<std::string> RenderSceneToPng(Scene& scene, int width, int height,
                                            const std::string& path) {
    const std::filesystem::path& assets = scene.services().assetsDir;
    OffscreenRenderer offscreen(width, height, assets.empty() ? FindAssetsDir() : assets);
    if (auto problem = offscreen.Render(scene)) {
        return problem;
    }
    return offscreen.SavePng(path);
}

}  // namespace engine
