#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/sdl/SdlPainter.h"

namespace engine {

/// The textures of named pictures for one renderer. A sprite named N is the file
/// icons/N.svg (or icons/N.png) of the assets folder. An SVG is rasterised at exactly the pixel
/// size it is drawn at, since stretching a texture blurs it and costs SDL's software renderer
/// several times a plain copy; each size is kept until it has gone unused for a while.
class SpriteCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        TextureSource source;
        uint64_t lastUsed = 0;
    };

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path iconsDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The picture at `width` × `height` pixels, or nullptr when it cannot be had (the reason is
    /// logged once per name).
    const Texture* Get(const std::string& name, int width, int height);
    /// The picture's own width over height (1 when it cannot be read).
    float Aspect(const std::string& name);
    /// Why the picture cannot be drawn, naming its file; nothing when it can.
    std::optional<std::string> Check(const std::string& name);
    /// Ends a frame: textures unused for a few seconds are freed.
    void EndFrame();

    size_t textureCount() const { return textures_.size(); }

  private:
    struct Picture {
        std::string bytes;              ///< an SVG's text
        SDL_Surface* bitmap = nullptr;  ///< a PNG, decoded once
        float aspect = 1;
        std::optional<std::string> error;
        bool reported = false;
    };
    using Key = std::tuple<std::string, int, int>;

    Picture& Load(const std::string& name);
    static void LoadSvg(const std::filesystem::path& file, Picture& picture);
    static void LoadPng(const std::filesystem::path& file, Picture& picture);
    SDL_Surface* Rasterise(Picture& picture, int width, int height);

    SDL_Renderer* renderer_;
    std::filesystem::path iconsDir_;
    std::unordered_map<std::string, Picture> pictures_;
    std::map<Key, Texture, std::less<>> textures_;  ///< found by a view of the name
    uint64_t frame_ = 0;
};

}  // namespace engine
