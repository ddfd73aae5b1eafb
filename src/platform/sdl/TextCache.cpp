/*
 * Turns strings into white textures and keeps them for reuse, together with the fonts that made
 * them. Get answers from texts_ where it can; otherwise Render opens a font through Font, which
 * takes the file's bytes from File, and the result is uploaded and stored. Uses are stamped with
 * frame_, which EndFrame advances and compares when it frees old entries. A pointer from Get
 * therefore lasts only while Get or Keep goes on refreshing it.
 */
#include "platform/sdl/TextCache.h"

#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/AssetLocator.h"
#include "platform/Log.h"

namespace engine {

namespace {

// The sweep runs on every 60th frame, so an entry goes 301 to 360 frames after its last use.
constexpr uint64_t kUnusedFramesBeforeTextFree = 300;
constexpr int kMaxPixels = 400;

int WrapAlign(Text::Alignment alignment) {
    switch (alignment) {
        case Text::Alignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case Text::Alignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case Text::Alignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path regularFont,
                     std::filesystem::path boldFont)
    : renderer_(renderer) {
    files_[0].path = std::move(regularFont);
    files_[1].path = std::move(boldFont);
    // SDL_ttf counts its starts, so each cache can start and stop it on its own.
    ttfStarted_ = TTF_Init() == 0;
}

// Fonts must be closed before TTF_Quit, and the renderer must still exist, as the textures belong
// to it.
TextCache::~TextCache() {
    for (auto& [key, text] : texts_) {
        SDL_DestroyTexture(text.texture);
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

TextCache::FontFile& TextCache::File(bool bold) {
    FontFile& file = files_[bold ? 1 : 0];
    if (file.loaded) {
        return file;
    }
    // Set before the work, so a failure is remembered in `error` and not tried again.
    file.loaded = true;
    if (!ttfStarted_) {
        file.error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    } else if (!(file.error = CheckAssetReadable(file.path))) {
        std::ifstream in(file.path, std::ios::binary);
        file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Opening proves the file is a font FreeType can read (the WOFF2 ones need Brotli).
        SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        TTF_Font* probe = TTF_OpenFontRW(rw, 1, 12);
        if (probe) {
            TTF_CloseFont(probe);
        } else {
            file.error = "unreadable asset: " + file.path.string() + " (" + TTF_GetError() + ")";
        }
    }
    return file;
}

std::optional<std::string> TextCache::Check() {
    if (auto problem = File(false).error) {
        return problem;
    }
    return File(true).error;
}

TTF_Font* TextCache::Font(bool bold, int pixels) {
    FontKey key{bold, pixels};
    // Stamped even on a hit, since EndFrame judges the font by this entry alone.
    fontsUsed_[key] = frame_;
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    FontFile& file = File(bold);
    if (file.error) {
        // One flag serves both weights, so a font that fails frame after frame is logged once.
        if (!reported_) {
            Log::Error(*file.error);
            reported_ = true;
        }
        return nullptr;
    }
    // The font reads its bytes as it goes, so they stay in `file` for the cache's life.
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pixels);
    if (font) {
        fonts_[key] = font;
    }
    return font;
}

namespace {

/// Whether no word of `text` is wider than `width` in `font`: SDL_ttf breaks such a word.
bool WordsFit(TTF_Font* font, const std::string& text, int width) {
    size_t start = 0;
    while (start < text.size()) {
        // The last word may have no separator after it; min turns npos into the end of the text.
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start) {
            int w = 0;
            int h = 0;
            const std::string word = text.substr(start, end - start);
            if (TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0 && w > width) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

SDL_Surface* TextCache::Render(const std::string& text, int pixels, bool bold, int wrapWidth,
                               Text::Alignment alignment, int fitHeight) {
    const SDL_Color white{255, 255, 255, 255};
    // The floor is 55% of the size but at least 4: 40 gives 22. Without a fit height it equals
    // `pixels`, so the first pass is the last.
    const int smallest = fitHeight > 0 ? std::max(4, pixels * 11 / 20) : pixels;
    // Steps shrink with the size: 40, 37, 34, 32, 30 and so on by twos down to 22.
    for (int size = pixels;; size -= std::max(1, size / 12)) {
        TTF_Font* font = Font(bold, std::max(size, smallest));
        if (!font) {
            return nullptr;
        }
        // At the smallest size the result is returned whether it fits or not, which ends the loop.
        const bool last = size <= smallest;
        if (!last && wrapWidth > 0 && !WordsFit(font, text, wrapWidth)) {
            continue;
        }
        // Alignment is state of the font, which texts of the same size share, so it is set before
        // each rendering.
        TTF_SetFontWrappedAlign(font, WrapAlign(alignment));
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                              static_cast<Uint32>(wrapWidth));
        if (last || surface == nullptr || fitHeight <= 0 || surface->h <= fitHeight) {
            return surface;
        }
        SDL_FreeSurface(surface);
    }
}

const TextCache::Texture* TextCache::Get(const std::string& text, int pixels, bool bold,
                                         int wrapWidth, Text::Alignment alignment, int fitHeight) {
    if (text.empty() || pixels <= 0) {
        return nullptr;
    }
    // Clamped before the lookup, so requests for 400 and 500 share one entry.
    pixels = std::min(pixels, kMaxPixels);
    if (auto found = texts_.find(std::tuple<std::string_view, int, bool, int, Text::Alignment, int>{
            text, pixels, bold, wrapWidth, alignment, fitHeight});
        found != texts_.end()) {
        found->second.lastUsed = frame_;
        fontsUsed_[{bold, pixels}] = frame_;
        return &found->second;
    }
    SDL_Surface* surface = Render(text, pixels, bold, wrapWidth, alignment, fitHeight);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    // Nothing is stored on failure, so the next call tries again.
    if (!texture) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // References into a std::map survive other insertions, so the pointer returned stays good
    // until EndFrame erases this entry. The key holds the size asked for, even when Render settled
    // on a smaller one.
    Texture& entry = texts_[TextKey{text, pixels, bold, wrapWidth, alignment, fitHeight}];
    entry.texture = texture;
    entry.source = TextureSource{{}, text, pixels, bold, wrapWidth, surface->w, surface->h};
    entry.lastUsed = frame_;
    SDL_FreeSurface(surface);
    return &entry;
}

void TextCache::Keep(const Texture& texture) {
    texture.lastUsed = frame_;
    fontsUsed_[{texture.source.bold, texture.source.fontPixels}] = frame_;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) {
        return;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFramesBeforeTextFree) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - fontsUsed_[it->first] > kUnusedFramesBeforeTextFree) {
            TTF_CloseFont(it->second);
            // Must precede the erase from fonts_, whose node holds the key.
            fontsUsed_.erase(it->first);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
