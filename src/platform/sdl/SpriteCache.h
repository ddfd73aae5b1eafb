#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
        mutable uint64_t lastUsed = 0;
    };

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path iconsDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The picture at `width` × `height` pixels, or nullptr when it cannot be had (the reason is
    /// logged once per name).
    const Texture* Get(const std::string& name, int width, int height);
    /// Marks a picture that Get gave in the frame before as drawn in this one too, as Get
    /// would: a caller that keeps the texture from frame to frame keeps it from being freed.
    void Keep(const Texture& texture) const { texture.lastUsed = frame_; }
    /// The picture's own width over height (1 when it cannot be read).
    float Aspect(const std::string& name);
    /// Why the picture cannot be drawn, naming its file; nothing when it can.
    std::optional<std::string> Check(const std::string& name);
    /// Ends a frame: textures unused for a few seconds are freed.
    void EndFrame();

    size_t textureCount() const { return textures_.size(); }
    /// Counts the frames ended.
    uint64_t frame() const { return frame_; }

  private:
    struct Picture {
        std::string bytes;              ///< an SVG's text
        SDL_Surface* bitmap = nullptr;  ///< a PNG, decoded once
        float aspect = 1;
        std::optional<std::string> error;
        bool reported = false;
    };
    /// A picture at one size: found by a view of the name, hashed rather than ordered, since
    /// hundreds are looked up every frame.
    struct Key {
        std::string name;
        int width;
        int height;
    };
    struct KeyView {
        std::string_view name;
        int width;
        int height;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.name) ^
                   (static_cast<size_t>(static_cast<unsigned>(k.width)) << 1) ^
                   (static_cast<size_t>(static_cast<unsigned>(k.height)) << 17);
        }
        size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.name, k.width, k.height});
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.name, k.width, k.height}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a);
            const KeyView y = View(b);
            return x.width == y.width && x.height == y.height && x.name == y.name;
        }
    };

    Picture& Load(const std::string& name);
    static void LoadSvg(const std::filesystem::path& file, Picture& picture);
    static void LoadPng(const std::filesystem::path& file, Picture& picture);
    SDL_Surface* Rasterise(Picture& picture, int width, int height);

    SDL_Renderer* renderer_;
    std::filesystem::path iconsDir_;
    std::unordered_map<std::string, Picture> pictures_;
    std::unordered_map<Key, Texture, KeyHash, KeyEqual> textures_;
    uint64_t frame_ = 0;
};

}  // namespace engine
