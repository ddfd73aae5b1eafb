#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kCornerSegments = 6;

SDL_Vertex At(float x, float y, SDL_Color color) {
    return SDL_Vertex{{x, y}, color, {0, 0}};
}

}  // namespace

void SdlPainter::Clear(SDL_Color color) {
    batch_.clear();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlPainter::Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    batch_.insert(batch_.end(), {a, b, c});
}

void SdlPainter::FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) {
        return;
    }
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    // The outline runs around the four corner arcs; the fill is a fan from the centre, and a ring
    // one pixel wide fading to transparent smooths the edge that SDL would otherwise draw jagged.
    std::vector<SDL_FPoint>& outline = outline_;
    outline.clear();
    const float cx[4] = {rect.x + rect.w - radius, rect.x + radius, rect.x + radius,
                         rect.x + rect.w - radius};
    const float cy[4] = {rect.y + radius, rect.y + radius, rect.y + rect.h - radius,
                         rect.y + rect.h - radius};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= kCornerSegments; ++s) {
            float angle = (static_cast<float>(corner) + static_cast<float>(s) / kCornerSegments) *
                          std::numbers::pi_v<float> * 0.5f;
            outline.push_back(
                {cx[corner] + radius * std::cos(angle), cy[corner] - radius * std::sin(angle)});
        }
    }
    const SDL_FPoint centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const SDL_Color clear{color.r, color.g, color.b, 0};
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        SDL_FPoint p = outline[i];
        SDL_FPoint q = outline[(i + 1) % n];
        Triangle(At(centre.x, centre.y, color), At(p.x, p.y, color), At(q.x, q.y, color));
        auto outward = [&](SDL_FPoint v) {
            float dx = v.x - centre.x;
            float dy = v.y - centre.y;
            float length = std::sqrt(dx * dx + dy * dy);
            return length > 0 ? SDL_FPoint{v.x + dx / length, v.y + dy / length} : v;
        };
        SDL_FPoint po = outward(p);
        SDL_FPoint qo = outward(q);
        Triangle(At(p.x, p.y, color), At(po.x, po.y, clear), At(qo.x, qo.y, clear));
        Triangle(At(p.x, p.y, color), At(qo.x, qo.y, clear), At(q.x, q.y, color));
    }
}

void SdlPainter::Copy(SDL_Texture* texture, const TextureSource& source, const SDL_Rect& sourceRect,
                      const SDL_FRect& destination, SDL_Color tint, float angle,
                      SDL_FPoint center) {
    Flush();
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (angle == 0) {
        SDL_RenderCopyF(renderer_, texture, &sourceRect, &destination);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &sourceRect, &destination, angle, &center,
                          SDL_FLIP_NONE);
    }
    if (log) {
        log->steps.push_back({{}, source, sourceRect, destination, tint, angle, center});
    }
}

void SdlPainter::SetClip(const SDL_Rect* clip) {
    Flush();
    SDL_RenderSetClipRect(renderer_, clip);
}

void SdlPainter::Flush() {
    if (batch_.empty()) {
        return;
    }
    SDL_RenderGeometry(renderer_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                       0);
    if (log) {
        log->steps.push_back({batch_, {}, {}, {}, {}});
    }
    batch_.clear();
}

}  // namespace engine
