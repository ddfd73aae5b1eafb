#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>

#include "platform/Camera.h"
#include "platform/GroundRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel3D.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}

Color32 Mix(Color32 a, Color32 b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (y - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

/// Picture sizes are rounded to a few steps, so a sprite that drifts in depth as the camera pans
/// reuses its texture instead of being rasterised again every frame.
int QuantisedPixels(float pixels) {
    int step = pixels < 64 ? 2 : 4;
    return std::max(step, static_cast<int>(std::lround(pixels / static_cast<float>(step))) * step);
}

bool Overlaps(const SDL_FRect& r, Vector2 outputSize) {
    return r.x < outputSize.x && r.y < outputSize.y && r.x + r.w > 0 && r.y + r.h > 0;
}

/// How far a rolling picture is turned on screen, in degrees clockwise: the angle its object's
/// right axis makes with the camera's, seen along the view axis (its up axis where the right axis
/// points into the view).
float RollDegrees(const Matrix4& worldToCamera, const Quaternion& rotation) {
    constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
    const Vector3 right = worldToCamera.MultiplyVector(rotation.Rotate({1, 0, 0}));
    if (std::fabs(right.x) + std::fabs(right.y) > 1e-3f) {
        return -std::atan2(right.y, right.x) * kDegrees;
    }
    const Vector3 up = worldToCamera.MultiplyVector(rotation.Rotate({0, 1, 0}));
    return -std::atan2(-up.x, up.y) * kDegrees;
}

/// Whether two lists hold the same values, compared as bytes: far quicker than value by value for
/// the thousands of ground corners, and never wrong the other way (a value that compares equal
/// but differs in its bytes, as -0 and 0, is only projected again).
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

WorldRenderer::Projected WorldRenderer::Project(const View& view, Vector3 world) {
    const Vector3 local = view.worldToCamera.MultiplyPoint(world);
    // A corner on the camera's own plane is never drawn (the near plane cuts it off), but it is
    // still projected: keep it finite.
    const float depth = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    const Vector3 screen{(0.5f + 0.5f * local.x / (depth * view.tanHalfWidth)) * view.screenSize.x,
                         (0.5f + 0.5f * local.y / (depth * view.tanHalfHeight)) * view.screenSize.y,
                         local.z};
    return {world, local.z, view.viewport.ScreenToPixel(screen, view.screenSize)};
}

void WorldRenderer::Draw(const Scene& scene, const Camera& camera, const CanvasViewport& viewport,
                         Vector2 outputSize, SdlPainter& painter) {
    const Transform& t = camera.sceneObject().transform();
    const float tanHalfFov =
        std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    View view{Matrix4::TRS(t.position(), t.rotation(), Vector3::One()).Inverse(),
              std::max(camera.nearClipPlane, 0.01f),
              tanHalfFov,
              tanHalfFov * camera.aspect(),
              scene.screenSize,
              viewport,
              0};
    view.focalPixels =
        (scene.screenSize.y * 0.5f / tanHalfFov) * viewport.ScreenScale(scene.screenSize);
    DrawGround(scene, view, painter);
    DrawStanding(scene, view, outputSize, painter);
}

void WorldRenderer::DrawGround(const Scene& scene, const View& view, SdlPainter& painter) {
    std::vector<Layer>& layers = layers_;
    layers.clear();
    scene.ForEachObjectOfType<GroundRenderer>([&layers](const GroundRenderer* layer) {
        layers.push_back({layer->order, layers.size(), layer});
    });
    // By order, equal orders keeping scene order (told apart here rather than by a stable sort,
    // which would ask for memory every frame).
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sceneOrder < b.sceneOrder;
    });
    // Most of the ground lies still under a still camera: a layer is projected again only when
    // the view, its place or its mesh differs from the frame before.
    const bool sameView = groundView_ && *groundView_ == view;
    groundView_ = view;
    size_t slot = 0;
    bool changed = false;
    for (const Layer& entry : layers) {
        const GroundRenderer* layer = entry.layer;
        if (!layer->enabled() || layer->indices.size() < 3) {
            continue;
        }
        if (slot == groundLayers_.size()) {
            groundLayers_.emplace_back();
        }
        ProjectedLayer& shown = groundLayers_[slot++];
        const Matrix4 toWorld = layer->sceneObject().transform().LocalToWorldMatrix();
        const Vector3 shift = layer->TextureShift();
        if (!sameView || shown.toWorld != toWorld || shown.shift != shift ||
            !SameBytes(shown.vertices, layer->vertices) ||
            !SameBytes(shown.indices, layer->indices)) {
            shown.toWorld = toWorld;
            shown.shift = shift;
            shown.vertices = layer->vertices;
            shown.indices = layer->indices;
            ProjectLayer(shown, view);
            changed = true;
        }
    }
    // The whole ground goes out in one piece, gathered again only when a part of it changed.
    if (changed || slot != groundSlots_) {
        groundSlots_ = slot;
        ground_.clear();
        for (size_t i = 0; i < slot; ++i) {
            ground_.insert(ground_.end(), groundLayers_[i].triangles.begin(),
                           groundLayers_[i].triangles.end());
        }
    }
    painter.Geometry(ground_);
}

void WorldRenderer::ProjectLayer(ProjectedLayer& layer, const View& view) {
    std::vector<SDL_Vertex>& out = layer.triangles;
    out.clear();
    projected_.clear();
    for (const GroundVertex& v : layer.vertices) {
        projected_.push_back(Project(view, layer.toWorld.MultiplyPoint(v.position + layer.shift)));
    }
    const size_t count = layer.vertices.size();
    for (size_t i = 0; i + 2 < layer.indices.size(); i += 3) {
        const uint32_t ids[3] = {layer.indices[i], layer.indices[i + 1], layer.indices[i + 2]};
        if (ids[0] >= count || ids[1] >= count || ids[2] >= count) {
            continue;
        }
        int inFront = 0;
        for (uint32_t id : ids) {
            inFront += projected_[id].depth >= view.nearDepth ? 1 : 0;
        }
        if (inFront == 0) {
            continue;
        }
        if (inFront == 3) {
            for (uint32_t id : ids) {
                out.push_back({{projected_[id].pixel.x, projected_[id].pixel.y},
                               ToSdl(layer.vertices[id].color),
                               {0, 0}});
            }
            continue;
        }
        // The triangle crosses the near plane: keep the part in front of it, which is a
        // triangle or a quad, and draw it as a fan.
        SDL_Vertex kept[4];
        int keptCount = 0;
        for (int k = 0; k < 3; ++k) {
            const Projected& a = projected_[ids[k]];
            const Projected& b = projected_[ids[(k + 1) % 3]];
            Color32 ca = layer.vertices[ids[k]].color;
            Color32 cb = layer.vertices[ids[(k + 1) % 3]].color;
            bool aIn = a.depth >= view.nearDepth;
            bool bIn = b.depth >= view.nearDepth;
            if (aIn) {
                kept[keptCount++] = {{a.pixel.x, a.pixel.y}, ToSdl(ca), {0, 0}};
            }
            if (aIn != bIn) {
                float s = (view.nearDepth - a.depth) / (b.depth - a.depth);
                Projected cut = Project(view, Vector3::Lerp(a.world, b.world, s));
                kept[keptCount++] = {{cut.pixel.x, cut.pixel.y}, ToSdl(Mix(ca, cb, s)), {0, 0}};
            }
        }
        for (int k = 1; k + 1 < keptCount; ++k) {
            out.insert(out.end(), {kept[0], kept[k], kept[k + 1]});
        }
    }
}

void WorldRenderer::DrawStanding(const Scene& scene, const View& view, Vector2 outputSize,
                                 SdlPainter& painter) {
    std::vector<Standing>& items = standing_;
    items.clear();
    scene.ForEachObjectOfType<SpriteRenderer>([&](const SpriteRenderer* s) {
        if (s->enabled() && s->sprite && s->color.a > 0) {
            const Vector3 at = s->sceneObject().transform().position();
            items.push_back({at, view.worldToCamera.MultiplyPoint(at).z, items.size(), s, nullptr});
        }
    });
    scene.ForEachObjectOfType<TextLabel3D>([&](const TextLabel3D* l) {
        if (l->enabled() && !l->text.empty()) {
            const Vector3 at = l->sceneObject().transform().position();
            items.push_back({at, view.worldToCamera.MultiplyPoint(at).z, items.size(), nullptr, l});
        }
    });
    // Far first, so nearer things cover them; equal depths keep scene order (told apart here
    // rather than by a stable sort, which would ask for memory every frame).
    std::sort(items.begin(), items.end(), [](const Standing& a, const Standing& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.sceneOrder < b.sceneOrder;
    });

    for (const Standing& item : items) {
        if (item.depth < view.nearDepth) {
            continue;
        }
        const Transform& t = (item.sprite ? static_cast<const Behaviour*>(item.sprite)
                                          : static_cast<const Behaviour*>(item.label))
                                 ->sceneObject()
                                 .transform();
        const Vector3 scale = t.lossyScale();
        const Vector2 base = Project(view, item.at).pixel;
        const float pixelsPerUnit = view.focalPixels / item.depth;
        if (item.sprite) {
            const SpriteRenderer& s = *item.sprite;
            int w = QuantisedPixels(s.size.x * std::fabs(scale.x) * pixelsPerUnit);
            int h = QuantisedPixels(s.size.y * std::fabs(scale.y) * pixelsPerUnit);
            SDL_FRect rect{base.x - s.pivot.x * static_cast<float>(w),
                           base.y - (1 - s.pivot.y) * static_cast<float>(h), static_cast<float>(w),
                           static_cast<float>(h)};
            if (!Overlaps(rect, outputSize)) {
                continue;
            }
            if (const SpriteCache::Texture* tex = sprites_.Get(s.sprite->name, w, h)) {
                const float angle = s.roll ? RollDegrees(view.worldToCamera, t.rotation()) : 0;
                painter.Copy(tex->texture, tex->source,
                             {0, 0, tex->source.width, tex->source.height}, rect, ToSdl(s.color),
                             angle, {s.pivot.x * rect.w, (1 - s.pivot.y) * rect.h});
            }
            continue;
        }
        const TextLabel3D& l = *item.label;
        int pixels =
            static_cast<int>(std::lround(l.lineHeight * std::fabs(scale.y) * pixelsPerUnit));
        if (pixels < 6) {
            continue;
        }
        const TextCache::Texture* tex =
            texts_.Get(l.text, pixels, l.bold, 0, Text::Alignment::Center);
        if (!tex) {
            continue;
        }
        const float w = static_cast<float>(tex->source.width);
        const float h = static_cast<float>(tex->source.height);
        SDL_FRect rect{std::round(base.x - w * 0.5f), std::round(base.y - h), w, h};
        if (!Overlaps(rect, outputSize)) {
            continue;
        }
        if (l.background.a > 0) {
            float padX = static_cast<float>(pixels) * 0.35f;
            float padY = static_cast<float>(pixels) * 0.05f;
            SDL_FRect plate{rect.x - padX, rect.y - padY, rect.w + 2 * padX, rect.h + 2 * padY};
            painter.FillRoundedRect(plate, plate.h * 0.5f, ToSdl(l.background));
        }
        painter.Copy(tex->texture, tex->source, {0, 0, tex->source.width, tex->source.height}, rect,
                     ToSdl(l.color));
    }
}

}  // namespace engine
