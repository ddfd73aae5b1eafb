#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/RectMask.h"
#include "platform/RootsCarrying.h"
#include "platform/Ui.h"
#include "platform/VideoScreen.h"
#include "platform/sdl/CanvasViewport.h"

namespace engine {

class Scene;
class SceneObject;
class SdlPainter;
class SpriteCache;
class TextCache;

/// Draws the UI tree over the world: every shown object with a RectTransform, depth first in
/// child order, so later siblings lie on earlier ones and children on their parents. An image
/// shows its sprite, or without one a soft rounded panel of its colour. A RectMask clips what lies
/// below it to its rect (a scroll view's viewport).
class UiRenderer {
  public:
    /// Corner radius of a panel without a sprite, in canvas units.
    static constexpr float kPanelCornerRadius = 28;

    UiRenderer(SpriteCache& sprites, TextCache& texts) : sprites_(sprites), texts_(texts) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(const Scene& scene, const CanvasViewport& viewport, SdlPainter& painter);

  private:
    /// Draws `object` and its subtree; `clip` is the area a RectMask above leaves visible, and
    /// `parentWorld` the WorldRect of the nearest rect above (empty at a root).
    void DrawTree(const SceneObject& object, float alpha, const std::optional<SDL_Rect>& clip,
                  const Rect& parentWorld, const CanvasViewport& viewport, SdlPainter& painter);
    void DrawImage(const Image& image, const SDL_FRect& rect, float alpha,
                   const CanvasViewport& viewport, SdlPainter& painter);
    /// A video's current picture, fitted into the rect with its aspect kept.
    void DrawVideo(const VideoScreen& video, const SDL_FRect& rect, float alpha,
                   SdlPainter& painter);
    void DrawText(const Text& text, const SDL_FRect& rect, float alpha,
                  const CanvasViewport& viewport, SdlPainter& painter);

    /// What an object carries that the drawing asks for, as GetComponent finds each.
    struct Parts {
        const RectTransform* rect = nullptr;
        const Image* image = nullptr;
        const Text* text = nullptr;
        const VideoScreen* video = nullptr;
        const CanvasGroup* group = nullptr;
        const RectMask* mask = nullptr;
    };
    /// Catches up with the roots whose trees hold the UI (the world's trees are not walked),
    /// and forgets the objects' parts when the scene's hierarchy has changed since `uiStamp_`:
    /// both change only as behaviours come and go or objects move.
    void FindUiParts(const Scene& scene);
    /// The object's parts, looked up once per hierarchy stamp rather than cast for every frame.
    const Parts& PartsOf(const SceneObject& object);

    SpriteCache& sprites_;
    TextCache& texts_;
    RootsCarrying<RectTransform> uiRoots_;
    std::unordered_map<const SceneObject*, Parts> parts_;
    uint64_t uiStamp_ = 0;
    /// The scaled rects above the one drawn, outermost first.
    std::vector<RectTransform::Scaling> scalings_;
    /// One streaming texture per video screen, refreshed when its picture changes.
    struct VideoTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t serial = 0;
    };
    std::map<const VideoScreen*, VideoTexture> videos_;
};

}  // namespace engine
