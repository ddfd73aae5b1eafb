#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/Ui.h"
#include "platform/sdl/SdlPainter.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Text drawn with the game's two font files (regular and bold) for one renderer. Each text is
/// rendered once in white at its pixel size and wrap width and tinted when drawn; fonts and
/// texts unused for a few seconds are freed.
class TextCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        TextureSource source;
        mutable uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, std::filesystem::path regularFont,
              std::filesystem::path boldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Why the fonts cannot be used, naming the file; nothing when both open.
    std::optional<std::string> Check();
    /// The text at `pixels` per line, wrapped at `wrapWidth` pixels (0: only at line breaks),
    /// its lines aligned as told; nullptr for an empty text or when the font cannot be had.
    /// With `fitHeight` > 0 a text that would break inside a word, or stand taller than that,
    /// is drawn smaller (down to a little over half its size) so that it fits.
    const Texture* Get(const std::string& text, int pixels, bool bold, int wrapWidth,
                       Text::Alignment alignment, int fitHeight = 0);
    /// Marks a text that Get gave in the frame before as drawn in this one too, as Get would.
    void Keep(const Texture& texture);
    void EndFrame();
    /// Counts the frames ended.
    uint64_t frame() const { return frame_; }

  private:
    struct FontFile {
        std::filesystem::path path;
        std::string bytes;
        std::optional<std::string> error;
        bool loaded = false;
    };
    using FontKey = std::tuple<bool, int>;
    using TextKey = std::tuple<std::string, int, bool, int, Text::Alignment, int>;

    FontFile& File(bool bold);
    TTF_Font* Font(bool bold, int pixels);
    /// The text wrapped at `wrapWidth`, shrunk as `Get` says when `fitHeight` > 0.
    SDL_Surface* Render(const std::string& text, int pixels, bool bold, int wrapWidth,
                        Text::Alignment alignment, int fitHeight);

    SDL_Renderer* renderer_;
    FontFile files_[2];
    bool ttfStarted_ = false;
    std::map<FontKey, TTF_Font*> fonts_;
    std::map<FontKey, uint64_t> fontsUsed_;
    std::map<TextKey, Texture, std::less<>> texts_;  ///< found by a view of the text
    uint64_t frame_ = 0;
    bool reported_ = false;
};

}  // namespace engine
