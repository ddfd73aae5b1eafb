/*
 * Walks the roots that hold UI and draws each object's image, video and text in pixels, fading,
 * scaling and clipping as it descends. Draw first brings the cached component pointers up to date
 * through FindUiParts, then DrawTree recurses, handing down opacity, clip and the parent's
 * unscaled rect, and calls the three drawing methods. scalings_ works as a stack beside that
 * recursion, so what an object pushes it must pop. Sprite and text textures come from their
 * caches, while video textures are owned here.
 */
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/VideoScreen.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace engine {

namespace {

// Opacity multiplies the colour's own alpha: 0.5 on 200 gives 100.
SDL_Color Faded(Color32 c, float alpha) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a))};
}

// Canvas y grows upward and pixel y downward, so the top-left corner is taken at yMax.
SDL_FRect ToPixels(const Rect& rect, const CanvasViewport& viewport) {
    Vector2 topLeft = viewport.UnitsToPixel({rect.x, rect.yMax()});
    return {topLeft.x, topLeft.y, rect.width * viewport.scale, rect.height * viewport.scale};
}

// Rounds outward so that partly covered pixels stay inside: x 10.4 with width 5.2 becomes 10 with
// width 6.
SDL_Rect Enclosing(const SDL_FRect& r) {
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    return {left, top, static_cast<int>(std::ceil(r.x + r.w)) - left,
            static_cast<int>(std::ceil(r.y + r.h)) - top};
}

SDL_Rect Intersect(const SDL_Rect& a, const std::optional<SDL_Rect>& b) {
    SDL_Rect both{0, 0, 0, 0};
    if (!b) {
        return a;
    }
    SDL_IntersectRect(&a, &*b, &both);
    return both;
}

// Rects that merely touch do not overlap: one starting at x 100 misses a clip from 0 to 100.
bool Overlaps(const SDL_FRect& r, const SDL_Rect& clip) {
    return r.x < static_cast<float>(clip.x + clip.w) && r.x + r.w > static_cast<float>(clip.x) &&
           r.y < static_cast<float>(clip.y + clip.h) && r.y + r.h > static_cast<float>(clip.y);
}

}  // namespace

void UiRenderer::Draw(const Scene& scene, const CanvasViewport& viewport, SdlPainter& painter) {
    FindUiParts(scene);
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        const SceneObject* root = scene.root(i);
        if (uiRoots_.Holds(*root)) {
            scalings_.clear();
            DrawTree(*root, 1.0f, std::nullopt, Rect{}, viewport, painter);
        }
    }
}

void UiRenderer::FindUiParts(const Scene& scene) {
    if (scene.hierarchyStamp() == uiStamp_) {
        return;
    }
    uiRoots_.Follow(scene);
    // An object freed since, and another made where it was, carry no behaviours at all unless
    // one was added, which changes the stamp.
    parts_.clear();
    uiStamp_ = scene.hierarchyStamp();
}

const UiRenderer::Parts& UiRenderer::PartsOf(const SceneObject& object) {
    // Missing components are remembered as null too. Only pointers are kept; whether a component
    // is enabled is read anew in each draw.
    auto [at, added] = parts_.try_emplace(&object);
    if (added) {
        at->second = {object.GetComponent<RectTransform>(), object.GetComponent<Image>(),
                      object.GetComponent<Text>(),          object.GetComponent<VideoScreen>(),
                      object.GetComponent<CanvasGroup>(),   object.GetComponent<RectMask>()};
    }
    return at->second;
}

void UiRenderer::DrawTree(const SceneObject& object, float alpha,
                          const std::optional<SDL_Rect>& clip, const Rect& parentWorld,
                          const CanvasViewport& viewport, SdlPainter& painter) {
    if (!object.activeSelf()) {
        return;
    }
    const Parts& parts = PartsOf(object);
    // Groups multiply down the tree: 0.5 inside 0.5 leaves 0.25.
    if (parts.group && parts.group->enabled()) {
        alpha *= parts.group->alpha;
    }
    if (alpha <= 0) {
        return;
    }
    std::optional<SDL_Rect> inner = clip;
    // Each rect is laid out in the one above, as ShownRect would work it out from the root.
    Rect world = parentWorld;
    bool scaled = false;
    // An object without a rect hands its parent's rect and clip on to its children unchanged.
    if (parts.rect) {
        world = parts.rect->RectWithin(parentWorld);
        // Pushed before drawing, so the scale applies to this object as well as to its children;
        // `world` itself stays unscaled for their layout.
        if (parts.rect->Scaled()) {
            scalings_.push_back(parts.rect->ScalingAt(world));
            scaled = true;
        }
        Rect shown = world;
        for (auto s = scalings_.rbegin(); s != scalings_.rend(); ++s) {
            shown = s->Apply(shown);  // innermost first
        }
        const SDL_FRect pixels = ToPixels(RectTransform::Upright(shown), viewport);
        // Only this object's own drawing is skipped: its children may lie outside its rect and are
        // still visited.
        if (!clip || Overlaps(pixels, *clip)) {
            if (parts.image && parts.image->enabled()) {
                DrawImage(*parts.image, pixels, alpha, viewport, painter);
            }
            if (parts.video && parts.video->enabled()) {
                DrawVideo(*parts.video, pixels, alpha, painter);
            }
            if (parts.text && parts.text->enabled()) {
                DrawText(*parts.text, pixels, alpha, viewport, painter);
            }
        }
        // Set after the object has drawn, so a mask cuts its children but not its own picture. The
        // clip from above still applies, so nested masks only narrow.
        if (parts.mask && parts.mask->enabled()) {
            inner = Intersect(Enclosing(pixels), clip);
        }
    }
    const bool clips = inner.has_value() && (!clip || !SDL_RectEquals(&*inner, &*clip));
    if (clips) {
        painter.SetClip(&*inner);
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        DrawTree(*object.child(i), alpha, inner, world, viewport, painter);
    }
    if (clips) {
        // Siblings drawn next expect the clip this call was given.
        painter.SetClip(clip ? &*clip : nullptr);
    }
    if (scaled) {
        scalings_.pop_back();
    }
}

void UiRenderer::DrawImage(const Image& image, const SDL_FRect& rect, float alpha,
                           const CanvasViewport& viewport, SdlPainter& painter) {
    const SDL_Color color = Faded(image.color, alpha);
    const float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (color.a == 0 || fill <= 0 || rect.w < 1 || rect.h < 1) {
        return;
    }
    if (!image.sprite) {
        // A panel that covers the whole canvas is a backdrop: its corners would only show as
        // notches at the screen's edges.
        const bool backdrop = viewport.CoversCanvas(rect.w, rect.h);
        SDL_FRect shown{rect.x, rect.y, rect.w * fill, rect.h};
        painter.FillRoundedRect(shown, backdrop ? 0 : kPanelCornerRadius * viewport.scale, color);
        return;
    }
    SDL_FRect target = rect;
    if (image.preserveAspect) {
        // The largest box of the sprite's shape, centred: aspect 1 in 200 by 100 gives 100 by 100,
        // shifted 50 right.
        const float aspect = sprites_.Aspect(image.sprite->name);
        const float w = std::min(rect.w, rect.h * aspect);
        const float h = w / aspect;
        target = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    }
    const int w = std::max(1, static_cast<int>(std::lround(target.w)));
    const int h = std::max(1, static_cast<int>(std::lround(target.h)));
    const SpriteCache::Texture* tex = sprites_.Get(image.sprite->name, w, h);
    if (!tex) {
        return;
    }
    // A filled image shows its left part, as a progress bar grows to the right.
    const int shownWidth =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(tex->source.width) * fill)));
    // The size comes from the texture, so source and destination match pixel for pixel and nothing
    // is resampled.
    const SDL_FRect destination{std::round(target.x), std::round(target.y),
                                static_cast<float>(shownWidth),
                                static_cast<float>(tex->source.height)};
    painter.Copy(tex->texture, tex->source, {0, 0, shownWidth, tex->source.height}, destination,
                 color);
}

UiRenderer::~UiRenderer() {
    for (auto& [screen, video] : videos_) {
        SDL_DestroyTexture(video.texture);
    }
}

void UiRenderer::DrawVideo(const VideoScreen& video, const SDL_FRect& rect, float alpha,
                           SdlPainter& painter) {
    // Holding the shared pointer keeps this picture alive until the draw ends, even if the screen
    // moves on to another.
    const std::shared_ptr<const VideoFrame> frame = video.frame();
    if (!frame || frame->width <= 0 || frame->height <= 0) {
        return;
    }
    VideoTexture& shown = videos_[&video];
    // Also true on the first draw, when the entry is new and empty. A texture cannot change its
    // size, so a new one is made.
    if (!shown.texture || shown.width != frame->width || shown.height != frame->height) {
        SDL_DestroyTexture(shown.texture);
        shown = {SDL_CreateTexture(painter.renderer(), SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STREAMING, frame->width, frame->height),
                 frame->width, frame->height, 0};
        // The entry keeps a null texture, so the next draw tries again.
        if (!shown.texture) {
            return;
        }
    }
    if (shown.serial != frame->serial) {
        // Rows are packed at 4 bytes a pixel, 2560 for a width of 640, so `rgba` must hold width *
        // height * 4 bytes.
        SDL_UpdateTexture(shown.texture, nullptr, frame->rgba.data(), frame->width * 4);
        shown.serial = frame->serial;
    }
    const float aspect = static_cast<float>(frame->width) / static_cast<float>(frame->height);
    // A picture of 640 by 480 in a rect of 800 by 300 becomes 400 by 300, placed 200 from the
    // left.
    const float w = std::min(rect.w, rect.h * aspect);
    const float h = w / aspect;
    const SDL_FRect target{std::round(rect.x + (rect.w - w) * 0.5f),
                           std::round(rect.y + (rect.h - h) * 0.5f), std::round(w), std::round(h)};
    TextureSource source;
    source.sprite = "video";
    source.width = frame->width;
    source.height = frame->height;
    painter.Copy(shown.texture, source, {0, 0, frame->width, frame->height}, target,
                 Faded({255, 255, 255, 255}, alpha));
}

void UiRenderer::DrawText(const Text& text, const SDL_FRect& rect, float alpha,
                          const CanvasViewport& viewport, SdlPainter& painter) {
    const SDL_Color color = Faded(text.color, alpha);
    const int pixels = static_cast<int>(std::lround(text.fontSize * viewport.scale));
    if (color.a == 0 || text.text.empty() || pixels < 4) {
        return;
    }
    // At least 1, because 0 would tell the cache to wrap only at line breaks.
    const int wrap = std::max(1, static_cast<int>(std::floor(rect.w)));
    // A label never breaks inside a word nor spills out of its box: it is drawn smaller.
    const int fitHeight = std::max(pixels, static_cast<int>(std::floor(rect.h)));
    // The fit height is never below the font size, so a box 10 high with 20 pixel text asks for
    // 20.
    const TextCache::Texture* tex =
        texts_.Get(text.text, pixels, text.bold, wrap, text.alignment, fitHeight);
    if (!tex) {
        return;
    }
    const float w = static_cast<float>(tex->source.width);
    const float h = static_cast<float>(tex->source.height);
    float x = rect.x + (rect.w - w) * 0.5f;
    if (text.alignment == Text::Alignment::Left) {
        x = rect.x;
    } else if (text.alignment == Text::Alignment::Right) {
        x = rect.x + rect.w - w;
    }
    // Whole pixels keep the glyphs sharp. Text taller than its box spills about equally above and
    // below.
    const SDL_FRect destination{std::round(x), std::round(rect.y + (rect.h - h) * 0.5f), w, h};
    painter.Copy(tex->texture, tex->source, {0, 0, tex->source.width, tex->source.height},
                 destination, color);
}

}  // namespace engine
