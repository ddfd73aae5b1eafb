/*
 * Draws rounded rectangles, texture copies and ready-made triangles on one SDL renderer in the
 * order they were called. FillRoundedRect only gathers triangles in batch_; Copy, SetClip and
 * Geometry call Flush first, so shapes asked for earlier land underneath and under the old clip.
 * The caller must Flush at the end of a frame. With `log` set, each of these sends also appends a
 * step, while Clear records nothing.
 */
#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {

namespace {

constexpr int kCornerSegments = 6;

SDL_Vertex At(float x, float y, SDL_Color color) {
    return SDL_Vertex{{x, y}, color, {0, 0}};
}

/// The outline's directions from the corners' centres, the four arcs one after the other,
/// worked out once: plates behind labels are drawn by the hundred every frame.
struct CornerArcs {
    // Both ends of each arc are kept, 7 points a corner and 28 in all, so the straight sides are
    // simply the segments between one arc's end and the next one's start.
    static constexpr int kPoints = 4 * (kCornerSegments + 1);
    float cos[kPoints];
    float sin[kPoints];

    CornerArcs() {
        for (int corner = 0; corner < 4; ++corner) {
            for (int s = 0; s <= kCornerSegments; ++s) {
                // Counts in quarter turns: corner 1 with s = 3 is 1.5 quarter turns, or 135
                // degrees.
                const float angle =
                    (static_cast<float>(corner) + static_cast<float>(s) / kCornerSegments) *
                    std::numbers::pi_v<float> * 0.5f;
                cos[corner * (kCornerSegments + 1) + s] = std::cos(angle);
                sin[corner * (kCornerSegments + 1) + s] = std::sin(angle);
            }
        }
    }
};

}  // namespace

void SdlPainter::Clear(SDL_Color color) {
    // Triangles not yet sent are dropped, since the clear would cover them anyway.
    batch_.clear();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlPainter::FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) {
        return;
    }
    // Half the shorter side is the most that fits: a 40 by 20 rectangle with radius 50 gets 10 and
    // becomes a pill. The early return above keeps the upper bound positive, as clamp needs.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    // The outline runs around the four corner arcs; the fill is a fan from the centre, and a ring
    // one pixel wide fading to transparent, outward along the arcs, smooths the edge that SDL
    // would otherwise draw jagged.
    static const CornerArcs arcs;
    // Corners run top right, top left, bottom left, bottom right, matching the arcs' angles from 0
    // degrees upwards.
    const float cx[4] = {rect.x + rect.w - radius, rect.x + radius, rect.x + radius,
                         rect.x + rect.w - radius};
    const float cy[4] = {rect.y + radius, rect.y + radius, rect.y + rect.h - radius,
                         rect.y + rect.h - radius};
    SDL_FPoint outline[CornerArcs::kPoints];
    SDL_FPoint outside[CornerArcs::kPoints];
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= kCornerSegments; ++s) {
            const int at = corner * (kCornerSegments + 1) + s;
            const float dx = arcs.cos[at];
            // Negated because SDL's y grows downwards, while the arcs count their angles with y
            // up.
            const float dy = -arcs.sin[at];
            outline[at] = {cx[corner] + radius * dx, cy[corner] + radius * dy};
            // The direction has length 1, so this point lies one pixel further out and the soft
            // edge falls outside `rect`.
            outside[at] = {outline[at].x + dx, outline[at].y + dy};
        }
    }
    const SDL_FPoint centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    // Keeps the colour and drops only the alpha, so the edge fades without darkening.
    const SDL_Color clear{color.r, color.g, color.b, 0};
    constexpr int n = CornerArcs::kPoints;
    // Made on the stack and appended at once: growing the batch first would clear every vertex
    // only to overwrite it.
    SDL_Vertex made[9 * n];
    SDL_Vertex* v = made;
    // Each outline segment makes three triangles: one of the fan and two for its piece of the
    // ring. That is 9 vertices, 252 for the 28 segments.
    for (int i = 0; i < n; ++i) {
        // The last point joins back to the first, closing the right side.
        const int j = (i + 1) % n;
        const SDL_FPoint p = outline[i];
        const SDL_FPoint q = outline[j];
        *v++ = At(centre.x, centre.y, color);
        *v++ = At(p.x, p.y, color);
        *v++ = At(q.x, q.y, color);
        *v++ = At(p.x, p.y, color);
        *v++ = At(outside[i].x, outside[i].y, clear);
        *v++ = At(outside[j].x, outside[j].y, clear);
        *v++ = At(p.x, p.y, color);
        *v++ = At(outside[j].x, outside[j].y, clear);
        *v++ = At(q.x, q.y, color);
    }
    batch_.insert(batch_.end(), std::begin(made), std::end(made));
}

void SdlPainter::Copy(SDL_Texture* texture, const TextureSource& source, const SDL_Rect& sourceRect,
                      const SDL_FRect& destination, SDL_Color tint, float angle,
                      SDL_FPoint center) {
    Flush();
    // The tint stays on the texture after the call, so it is set for each copy; otherwise a cached
    // texture would keep the tint of its last use.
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
    if (log) {
        DrawLog::Step step;
        step.setsClip = true;
        // A null clip is recorded as a flag, because the step stores its rectangle by value.
        step.unclipped = clip == nullptr;
        step.clip = clip ? *clip : SDL_Rect{};
        log->steps.push_back(step);
    }
}

void SdlPainter::Geometry(std::span<const SDL_Vertex> vertices) {
    Flush();
    if (vertices.empty()) {
        return;
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    // The vertices are copied, since the span does not own them and the log may outlive them.
    if (log) {
        log->steps.push_back({{vertices.begin(), vertices.end()}, {}, {}, {}, {}});
    }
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
    // Clearing keeps the vector's capacity, so later batches up to this size need no new
    // allocation.
    batch_.clear();
}

}  // namespace engine
