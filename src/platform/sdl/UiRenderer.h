#pragma once

#include <SDL.h>

#include "platform/sdl/CanvasViewport.h"

namespace engine {

class Image;
class Scene;
class SceneObject;
class SdlPainter;
class SpriteCache;
class Text;
class TextCache;

/// Draws the UI tree over the world: every shown object with a RectTransform, depth first in
/// child order, so later siblings lie on earlier ones and children on their parents. An image
/// shows its sprite, or without one a soft rounded panel of its colour.
class UiRenderer {
  public:
    /// Corner radius of a panel without a sprite, in canvas units.
    static constexpr float kPanelCornerRadius = 28;

    UiRenderer(SpriteCache& sprites, TextCache& texts) : sprites_(sprites), texts_(texts) {}

    void Draw(const Scene& scene, const CanvasViewport& viewport, SdlPainter& painter);

  private:
    void DrawTree(const SceneObject& object, float alpha, const CanvasViewport& viewport,
                  SdlPainter& painter);
    void DrawImage(const Image& image, const SDL_FRect& rect, float alpha,
                   const CanvasViewport& viewport, SdlPainter& painter);
    void DrawText(const Text& text, const SDL_FRect& rect, float alpha,
                  const CanvasViewport& viewport, SdlPainter& painter);

    SpriteCache& sprites_;
    TextCache& texts_;
};

}  // namespace engine
