#pragma once

#include <SDL.h>

#include <span>
#include <string>
#include <vector>

namespace engine {

/// What a texture shows, so a record of a frame can be redrawn from scratch elsewhere.
struct TextureSource {
    std::string sprite;  ///< a sprite's name, or empty for a text
    std::string text;
    int fontPixels = 0;
    bool bold = false;
    int wrapWidth = 0;
    int width = 0;  ///< the texture's size in pixels
    int height = 0;
};

/// A frame's drawing as a list of steps: the benchmarks replay it with bare SDL calls to see what
/// the scene renderer itself costs.
struct DrawLog {
    struct Step {
        std::vector<SDL_Vertex> triangles;  ///< an untextured batch, or empty for a copy
        TextureSource source;
        SDL_Rect sourceRect{};
        SDL_FRect destination{};
        SDL_Color tint{255, 255, 255, 255};
        float angle = 0;      ///< degrees clockwise, about `center`
        SDL_FPoint center{};  ///< from the destination's top-left
        /// A step that only limits what follows to `clip`, or lifts the limit (`unclipped`).
        bool setsClip = false;
        bool unclipped = false;
        SDL_Rect clip{};
    };
    std::vector<Step> steps;
};

/// Draws onto one SDL renderer. Untextured triangles are gathered into one batch and sent in a
/// single SDL_RenderGeometry call just before anything else is drawn, which is what keeps
/// hundreds of ground tiles cheap.
class SdlPainter {
  public:
    explicit SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* renderer() const { return renderer_; }
    /// When set, every step drawn is also recorded here.
    DrawLog* log = nullptr;

    void Clear(SDL_Color color);
    /// Untextured triangles made beforehand, three vertices each, sent as they are after what
    /// was gathered before them.
    void Geometry(std::span<const SDL_Vertex> vertices);
    /// A filled rectangle with rounded corners and a one-pixel soft edge.
    void FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color);
    /// Draws part of a texture tinted by `tint` (its alpha fades it), turned `angle` degrees
    /// clockwise about `center` (measured from the destination's top-left).
    void Copy(SDL_Texture* texture, const TextureSource& source, const SDL_Rect& sourceRect,
              const SDL_FRect& destination, SDL_Color tint, float angle = 0,
              SDL_FPoint center = {});
    /// Limits drawing to `clip` (nullptr: the whole output).
    void SetClip(const SDL_Rect* clip);
    /// Sends the gathered triangles.
    void Flush();

  private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> batch_;
};

}  // namespace engine
