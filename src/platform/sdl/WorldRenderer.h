#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/GroundRenderer.h"
#include "platform/Math.h"
#include "platform/Ui.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace engine {

class Camera;
class Scene;
class SceneObject;
class SdlPainter;
class SpriteRenderer;
class TextLabel3D;
struct Sprite;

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
    /// A picture or a label standing in the world, with its drawing as last worked out: kept
    /// while its transform, the view and what it shows stay as they were. Only one whose object,
    /// or one above it, was touched since the frame before is checked; the others are as they
    /// were, under the same view.
    struct Standing {
        // What every frame reads, in the first line of memory: what it is, whether it is
        // listed, and what it is drawn with.
        const SpriteRenderer* sprite = nullptr;  ///< or else `label`
        /// The frame (of the sprite or text cache) in which the drawing below was last current
        /// and its texture used; 0: never.
        uint64_t keptFrame = 0;
        /// This frame's: shown at all, and put in the drawing order.
        uint64_t listedFrame = 0;
        uint64_t placedFrame = 0;
        float depth = 0;
        /// The next one on the same object, or kNone.
        uint32_t nextOnObject = 0;
        bool stale = true;     ///< its object, or one above it, was touched
        bool worked = false;   ///< the drawing is worked out for what it was drawn from
        bool visible = false;  ///< overlaps the output, with a texture to show
        bool bold = false;
        bool roll = false;
        const SpriteCache::Texture* spriteTexture = nullptr;
        const TextCache::Texture* textTexture = nullptr;
        // What a drawn one is drawn with, in the second line.
        SDL_FRect rect{};
        float angle = 0;
        int pixels = 0;  ///< a label's line height on screen
        Color32 color{};
        Color32 background{};  ///< a label's plate
        Vector2 pivot{};
        const SceneObject* object = nullptr;
        const TextLabel3D* label = nullptr;
        uint64_t transformStamp = 0;  ///< of the transform it was worked out from
        // The rest of what the drawing was worked out from, read when it is checked.
        const Sprite* picture = nullptr;
        Vector2 size{};
        std::string shows{};  ///< the sprite's name, or the label's text
        float lineHeight = 0;
        Vector3 at{};  ///< where it stands in the world
    };

    /// A ground layer's triangles on screen, with what they were projected from.
    struct ProjectedLayer {
        uint64_t transformStamp = 0;
        uint64_t meshStamp = 0;
        Matrix4 toWorld;
        Vector3 shift;
        std::vector<SDL_Vertex> triangles;
    };

    void DrawGround(const Scene& scene, const View& view, SdlPainter& painter);
    /// Finds the ground layers again when behaviours have come or gone, keeping the triangles of
    /// those still there; says whether it did.
    bool FindLayers(const Scene& scene);
    /// Projects the layer's mesh into its triangles on screen.
    void ProjectLayer(const GroundRenderer& mesh, ProjectedLayer& layer, const View& view);
    void DrawStanding(const Scene& scene, const View& view, Vector2 outputSize,
                      SdlPainter& painter);
    /// Finds the pictures and labels again when behaviours have come or gone, keeping what was
    /// worked out for those still there; says whether it did.
    bool FindStanding(const Scene& scene);
    /// Whether `item` is drawn this frame; works out its depth again when what it stands on
    /// changed. `frame` is its cache's frame.
    bool ListStanding(Standing& item, const View& view, bool sameView, uint64_t frame);
    /// Asks for the memory that listing the `k`th shown picture or label reads, a few ahead.
    void ReadAheadStanding(size_t k) const;
    /// Asks for the memory that drawing the `n`th in the drawing order reads, a few ahead.
    void ReadAheadDrawn(size_t n) const;
    void WorkOutSprite(Standing& item, const View& view, Vector2 outputSize);
    void WorkOutLabel(Standing& item, const View& view, Vector2 outputSize);
    /// Where the camera shows a world point, as Camera::WorldToScreenPoint places it; the camera
    /// is measured once a frame rather than for every corner.
    static Projected Project(const View& view, Vector3 world);

    static constexpr uint32_t kNone = UINT32_MAX;

    SpriteCache& sprites_;
    TextCache& texts_;
    // Reused from frame to frame.
    std::vector<Projected> projected_;
    /// A ground layer, with its triangles as last projected.
    struct Layer {
        int order = 0;
        size_t sceneOrder = 0;
        const GroundRenderer* layer = nullptr;
        const SceneObject* object = nullptr;  ///< the layer's, beside it to be read ahead
        uint32_t nextOnObject = kNone;        ///< the next layer on the same object
        bool stale = true;                    ///< its object, or one above it, was touched
        bool scrolls = false;  ///< its pattern scrolls: its material is read every frame
        bool shown = false;    ///< drawn in the frame before
        ProjectedLayer projected;
    };
    std::vector<Layer> layers_;  ///< every layer, in drawing order
    std::vector<Layer> foundLayers_;
    uint64_t layersStamp_ = 0;  ///< the scene's hierarchy stamp they were found at
    uint64_t layersActiveStamp_ = 0;
    std::unordered_map<const SceneObject*, uint32_t> layerOnObject_;  ///< the first on each
    uint64_t groundTouchRead_ = 0;
    /// The pictures, then the labels, in scene order, shown or hidden.
    std::vector<Standing> standing_;
    size_t standingSprites_ = 0;
    uint64_t standingStamp_ = 0;
    std::vector<Standing> found_;
    /// The first of them on each object.
    std::unordered_map<const SceneObject*, uint32_t> standingOnObject_;
    /// Where the scene's list of touched objects ended when last read.
    uint64_t standingTouchRead_ = 0;
    /// The caches' frames when the pictures and labels were last listed.
    uint64_t listedSpriteFrame_ = 0;
    uint64_t listedTextFrame_ = 0;
    /// Those whose objects are shown, as of `activeStamp_`: most are hidden.
    std::vector<uint32_t> active_;
    uint64_t activeStamp_ = 0;
    /// This frame's shown ones, and all of them in drawing order as last drawn.
    std::vector<uint32_t> listed_;
    std::vector<uint32_t> order_;
    std::optional<View> standingView_;
    Vector2 standingOutput_;
    /// The ground as last drawn, and the view it was seen in.
    std::vector<SDL_Vertex> ground_;  ///< all its triangles, in drawing order
    std::optional<View> groundView_;
};

}  // namespace engine
