#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Scene;
class SceneRenderer;

/// Draws frames of a scene into a picture in memory with SDL's software renderer, through the
/// window's own SceneRenderer; it needs no display.
class OffscreenRenderer {
  public:
    OffscreenRenderer(int width, int height, const std::filesystem::path& assetsDir);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    /// Draws one frame; an error text when the picture could not be made or an asset is missing.
    std::optional<std::string> Render(const Scene& scene);
    /// Writes the last frame as a PNG file.
    std::optional<std::string> SavePng(const std::filesystem::path& path) const;

    /// The picture (32-bit RGBA in memory order), nullptr when it could not be made.
    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SceneRenderer* sceneRenderer() const { return scene_.get(); }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::optional<std::string> error_;
    bool assetsChecked_ = false;
};

/// Renders the scene's current frame at `width` × `height` and writes it to `path` as a PNG (the
/// driver's `screenshot`). The assets come from the scene's services, or FindAssetsDir() when
/// those name none. Returns why it failed, or nothing.
std::optional<std::string> RenderSceneToPng(Scene& scene, int width, int height,
                                            const std::string& path);

}  // namespace engine
