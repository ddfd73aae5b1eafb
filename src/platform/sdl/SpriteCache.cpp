/*
 * Turns sprite names into SDL textures at the pixel size asked for. pictures_ holds each name's
 * source, or the reason it failed, and textures_ holds one texture per name, width and height. Get
 * tries textures_ first; on a miss it goes through Load and Rasterise and uploads the result,
 * while Aspect and Check need only Load. Get stamps entries with frame_, which EndFrame advances
 * and compares to free stale textures. Pictures stay until the cache is destroyed.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/AssetLocator.h"
#include "platform/Log.h"

namespace engine {

namespace {

// About five seconds at 60 frames a second: long enough to outlast a zoom or fade animation.
constexpr uint64_t kUnusedFramesBeforeFree = 300;

std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::string& out) {
    if (auto problem = CheckAssetReadable(file)) {
        return problem;
    }
    std::ifstream in(file, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has the fail bit set without the end-of-file bit, and is
    // reported here.
    if (!in && !in.eof()) {
        return "unreadable asset: " + file.string();
    }
    return std::nullopt;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path iconsDir)
    : renderer_(renderer), iconsDir_(std::move(iconsDir)) {}

// The renderer must still exist at this point: destroying it frees its textures, and these
// pointers would dangle.
SpriteCache::~SpriteCache() {
    for (auto& [key, texture] : textures_) {
        SDL_DestroyTexture(texture.texture);
    }
    for (auto& [name, picture] : pictures_) {
        SDL_FreeSurface(picture.bitmap);
    }
}

SpriteCache::Picture& SpriteCache::Load(const std::string& name) {
    auto found = pictures_.find(name);
    if (found != pictures_.end()) {
        return found->second;
    }
    // The entry is made before reading, so a failure is remembered too and the file is not tried
    // again. References into an unordered_map survive later insertions, so callers may hold the
    // result while other names load.
    Picture& picture = pictures_[name];
    const std::filesystem::path svg = iconsDir_ / (name + ".svg");
    const std::filesystem::path png = iconsDir_ / (name + ".png");
    std::error_code error;
    // An SVG wins when both files exist. When neither does, LoadSvg runs and the error names the
    // .svg file.
    if (!std::filesystem::exists(svg, error) && std::filesystem::exists(png, error)) {
        LoadPng(png, picture);
    } else {
        LoadSvg(svg, picture);
    }
    return picture;
}

void SpriteCache::LoadSvg(const std::filesystem::path& file, Picture& picture) {
    // The assignment is intended: it stores the error, or clears it, and tests it in one go.
    if ((picture.error = ReadWhole(file, picture.bytes))) {
        return;
    }
    const std::string notAPicture = "unreadable asset: " + file.string() + " (not an SVG picture)";
    // SDL_image keeps a copy of a file it cannot parse, so text that is plainly no SVG is turned
    // away here.
    if (picture.bytes.find("<svg") == std::string::npos) {
        picture.error = notAPicture;
        return;
    }
    // Parsed once at the file's own size: that proves it is a picture and gives its shape.
    SDL_RWops* rw =
        SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    SDL_Surface* natural = IMG_LoadSVG_RW(rw);
    // The SVG loader leaves the stream open, so it is closed here. The bytes stay in the picture,
    // because Rasterise parses them again for each new size.
    SDL_RWclose(rw);
    if (natural && natural->w > 0 && natural->h > 0) {
        picture.aspect = static_cast<float>(natural->w) / static_cast<float>(natural->h);
    } else {
        picture.error = notAPicture;
    }
    SDL_FreeSurface(natural);
}

void SpriteCache::LoadPng(const std::filesystem::path& file, Picture& picture) {
    if ((picture.error = CheckAssetReadable(file))) {
        return;
    }
    SDL_Surface* decoded = IMG_Load(file.c_str());
    picture.bitmap =
        decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (picture.bitmap) {
        // The scaled blit must copy pixels, not blend them. Blending white at alpha 128 onto the
        // empty target would store a grey of about 128, and drawing the texture would then fade it
        // a second time.
        SDL_SetSurfaceBlendMode(picture.bitmap, SDL_BLENDMODE_NONE);
        picture.aspect =
            static_cast<float>(picture.bitmap->w) / static_cast<float>(picture.bitmap->h);
    } else {
        picture.error = "unreadable asset: " + file.string() + " (" + IMG_GetError() + ")";
    }
}

// The caller owns the returned surface, which may be null. A PNG is stretched to fill the whole
// size, so its shape is kept only when width and height follow Aspect.
SDL_Surface* SpriteCache::Rasterise(Picture& picture, int width, int height) {
    if (picture.bitmap) {
        SDL_Surface* scaled =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (scaled) {
            SDL_BlitScaled(picture.bitmap, nullptr, scaled, nullptr);
        }
        return scaled;
    }
    SDL_RWops* rw =
        SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

// The pointer stays good while other sizes are added, but only until EndFrame frees the entry; a
// caller holding it across frames must call Keep.
const SpriteCache::Texture* SpriteCache::Get(const std::string& name, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    if (auto found = textures_.find(KeyView{name, width, height}); found != textures_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    Picture& picture = Load(name);
    if (picture.error) {
        if (!picture.reported) {
            Log::Error(*picture.error);
            picture.reported = true;
        }
        return nullptr;
    }
    SDL_Surface* surface = Rasterise(picture, width, height);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    SDL_FreeSurface(surface);
    // Unlike a load error, this failure is not stored, so the next Get tries again.
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Added only once the texture exists, so a hit above never yields a null texture.
    Texture& entry = textures_[Key{name, width, height}];
    entry.texture = texture;
    entry.source = TextureSource{name, {}, 0, false, 0, w, h};
    entry.lastUsed = frame_;
    return &entry;
}

float SpriteCache::Aspect(const std::string& name) {
    Picture& picture = Load(name);
    return picture.error ? 1.0f : picture.aspect;
}

std::optional<std::string> SpriteCache::Check(const std::string& name) {
    return Load(name).error;
}

void SpriteCache::EndFrame() {
    ++frame_;
    // Sweeping once in 60 frames spares the walk on the others. A texture therefore goes 301 to
    // 360 frames after its last use: one stamped 0 survives the sweep at 300, as 300 is not over
    // the limit, and goes at 360, together with one stamped 59.
    if (frame_ % 60 != 0) {
        return;
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFramesBeforeFree) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
