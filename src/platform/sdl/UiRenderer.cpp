#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace engine {

namespace {

SDL_Color Faded(Color32 c, float alpha) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * c.a))};
}

SDL_FRect ToPixels(const Rect& rect, const CanvasViewport& viewport) {
    Vector2 topLeft = viewport.CanvasToPixel({rect.x, rect.yMax()});
    return {topLeft.x, topLeft.y, rect.width * viewport.scale, rect.height * viewport.scale};
}

}  // namespace

void UiRenderer::Draw(const Scene& scene, const CanvasViewport& viewport, SdlPainter& painter) {
    for (const SceneObject* root : scene.roots()) {
        DrawTree(*root, 1.0f, viewport, painter);
    }
}

void UiRenderer::DrawTree(const SceneObject& object, float alpha, const CanvasViewport& viewport,
                          SdlPainter& painter) {
    if (!object.activeSelf()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        alpha *= group->alpha;
    }
    if (alpha <= 0) {
        return;
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        const SDL_FRect pixels = ToPixels(rect->WorldRect(), viewport);
        if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
            DrawImage(*image, pixels, alpha, viewport, painter);
        }
        if (const Text* text = object.GetComponent<Text>(); text && text->enabled()) {
            DrawText(*text, pixels, alpha, viewport, painter);
        }
    }
    for (const SceneObject* child : object.children()) {
        DrawTree(*child, alpha, viewport, painter);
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
        const bool backdrop = rect.w >= CanvasViewport::kReferenceWidth * viewport.scale - 1 &&
                              rect.h >= CanvasViewport::kReferenceHeight * viewport.scale - 1;
        SDL_FRect shown{rect.x, rect.y, rect.w * fill, rect.h};
        painter.FillRoundedRect(shown, backdrop ? 0 : kPanelCornerRadius * viewport.scale, color);
        return;
    }
    SDL_FRect target = rect;
    if (image.preserveAspect) {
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
    const int shownWidth = std::max(1, static_cast<int>(std::lround(tex->source.width * fill)));
    const SDL_FRect destination{std::round(target.x), std::round(target.y),
                                static_cast<float>(shownWidth),
                                static_cast<float>(tex->source.height)};
    painter.Copy(tex->texture, tex->source, {0, 0, shownWidth, tex->source.height}, destination,
                 color);
}

void UiRenderer::DrawText(const Text& text, const SDL_FRect& rect, float alpha,
                          const CanvasViewport& viewport, SdlPainter& painter) {
    const SDL_Color color = Faded(text.color, alpha);
    const int pixels = static_cast<int>(std::lround(text.fontSize * viewport.scale));
    if (color.a == 0 || text.text.empty() || pixels < 4) {
        return;
    }
    const int wrap = std::max(1, static_cast<int>(std::floor(rect.w)));
    const TextCache::Texture* tex = texts_.Get(text.text, pixels, text.bold, wrap, text.alignment);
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
    const SDL_FRect destination{std::round(x), std::round(rect.y + (rect.h - h) * 0.5f), w, h};
    painter.Copy(tex->texture, tex->source, {0, 0, tex->source.width, tex->source.height},
                 destination, color);
}

}  // namespace engine
