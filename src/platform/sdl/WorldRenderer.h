#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/GroundRenderer.h"
#include "platform/Math.h"
#include "platform/sdl/CanvasViewport.h"

namespace engine {

class Camera;
class Scene;
class SdlPainter;
class SpriteCache;
class SpriteRenderer;
class TextCache;
class TextLabel3D;

/// Draws what the main camera sees of the world: the ground layers in perspective, then the
/// billboards and world labels from far to near.
class WorldRenderer {
  public:
    WorldRenderer(SpriteCache& sprites, TextCache& texts) : sprites_(sprites), texts_(texts) {}

    void Draw(const Scene& scene, const Camera& camera, const CanvasViewport& viewport,
              Vector2 outputSize, SdlPainter& painter);

  private:
    /// A camera's view as the drawing needs it.
    struct View {
        Matrix4 worldToCamera;  ///< the camera's own space: x right, y up, z its depth
        float nearDepth;
        float tanHalfHeight;  ///< the view's half height at depth 1
        float tanHalfWidth;
        Vector2 screenSize;
        CanvasViewport viewport;
        float focalPixels;  ///< output pixels per world unit at depth 1
        bool operator==(const View&) const = default;
    };
    struct Projected {
        Vector3 world;
        float depth;
        Vector2 pixel;
    };
    /// A picture or a label standing in the world, at its depth from the camera.
    struct Standing {
        Vector3 at;  ///< where it stands in the world
        float depth;
        size_t sceneOrder;
        const SpriteRenderer* sprite;
        const TextLabel3D* label;
    };

    /// A ground layer's triangles on screen, with what they were projected from.
    struct ProjectedLayer {
        Matrix4 toWorld;
        Vector3 shift;
        std::vector<GroundVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<SDL_Vertex> triangles;
    };

    void DrawGround(const Scene& scene, const View& view, SdlPainter& painter);
    /// Projects the layer's mesh into its triangles on screen.
    void ProjectLayer(ProjectedLayer& layer, const View& view);
    void DrawStanding(const Scene& scene, const View& view, Vector2 outputSize,
                      SdlPainter& painter);
    /// Where the camera shows a world point, as Camera::WorldToScreenPoint places it; the camera
    /// is measured once a frame rather than for every corner.
    static Projected Project(const View& view, Vector3 world);

    SpriteCache& sprites_;
    TextCache& texts_;
    // Reused from frame to frame.
    std::vector<Projected> projected_;
    struct Layer {
        int order;
        size_t sceneOrder;
        const GroundRenderer* layer;
    };
    std::vector<Layer> layers_;
    std::vector<Standing> standing_;
    /// The ground as last drawn, layer by layer in drawing order, and the view it was seen in.
    std::vector<ProjectedLayer> groundLayers_;
    size_t groundSlots_ = 0;          ///< how many of them were drawn
    std::vector<SDL_Vertex> ground_;  ///< all their triangles, in drawing order
    std::optional<View> groundView_;
};

}  // namespace engine
