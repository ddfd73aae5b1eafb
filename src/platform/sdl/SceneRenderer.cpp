/*
 * Puts one frame of a scene together on an SDL renderer, and can report beforehand the first font
 * or picture that fails to load. The world and UI passes draw through the same painter and share
 * the sprite and text caches, so a picture both use is loaded once.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace engine {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir)
    : painter_(renderer),
      sprites_(renderer, assetsDir / "icons"),
      texts_(renderer, assetsDir / kRegularFont, assetsDir / kBoldFont),
      world_(sprites_, texts_),
      ui_(sprites_, texts_) {
    // Triangles without a texture blend by this setting, so the painter's soft edges depend on it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

std::optional<std::string> SceneRenderer::CheckAssets(const Scene& scene) {
    if (auto problem = texts_.Check()) {
        return problem;
    }
    // Checking loads the picture into the cache, so drawing it later does not read the file again.
    for (const Image* image : scene.FindObjectsOfType<Image>(true)) {
        if (image->sprite) {
            if (auto problem = sprites_.Check(image->sprite->name)) {
                return problem;
            }
        }
    }
    for (const SpriteRenderer* sprite : scene.FindObjectsOfType<SpriteRenderer>(true)) {
        if (sprite->sprite()) {
            if (auto problem = sprites_.Check(sprite->sprite()->name)) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

void SceneRenderer::Render(const Scene& scene) {
    const Transform::Still still;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(painter_.renderer(), &width, &height);
    const Vector2 output{static_cast<float>(width), static_cast<float>(height)};
    const CanvasViewport viewport = CanvasViewport::ForOutput(output);

    painter_.Clear({clearColor.r, clearColor.g, clearColor.b, clearColor.a});
    if (const Camera* camera = Camera::Main(scene)) {
        world_.Draw(scene, *camera, viewport, output, painter_);
    }
    ui_.Draw(scene, viewport, painter_);
    // Sends the triangles still gathered; left alone, the next Clear would discard them.
    painter_.Flush();
    sprites_.EndFrame();
    texts_.EndFrame();
}

}  // namespace engine
