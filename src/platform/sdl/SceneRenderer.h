#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Ui.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"

namespace engine {

class Scene;

/// Draws a whole frame of a scene onto one SDL renderer: the world through the main camera, then
/// the UI on top, fitted to the renderer's output size. The window and the offscreen screenshot
/// use the same one, so a screenshot shows what the player sees.
class SceneRenderer {
  public:
    /// Where the fonts are, under the assets folder.
    static constexpr const char* kRegularFont = "fonts/Fredoka-Medium.woff2";
    static constexpr const char* kBoldFont = "fonts/Fredoka-SemiBold.woff2";

    SceneRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir);

    /// Why the scene cannot be drawn as it stands: a font, or a picture that a shown or hidden
    /// element names, is missing or unreadable. One line naming the file; nothing when all is well.
    std::optional<std::string> CheckAssets(const Scene& scene);
    /// Draws the frame (without presenting it).
    void Render(const Scene& scene);

    /// Seen behind everything, where no ground covers the view.
    Color32 clearColor{28, 74, 110, 255};
    SdlPainter& painter() { return painter_; }
    SpriteCache& sprites() { return sprites_; }

  private:
    SdlPainter painter_;
    SpriteCache sprites_;
    TextCache texts_;
    WorldRenderer world_;
    UiRenderer ui_;
};

}  // namespace engine
