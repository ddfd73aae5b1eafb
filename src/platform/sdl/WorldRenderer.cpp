#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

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

/// How many objects ahead a walk over the scene asks for their memory. After each present the
/// scene is mostly out of the processor's cache: reading hundreds of objects one after another
/// would wait for each in turn, while asked for ahead they arrive together.
constexpr size_t kReadAhead = 8;

/// Asks for every line of memory that the `bytes` from `at` lie on.
void ReadAhead(const void* at, size_t bytes) {
    constexpr uintptr_t kLine = 64;
    const uintptr_t end = reinterpret_cast<uintptr_t>(at) + bytes;
    for (uintptr_t line = reinterpret_cast<uintptr_t>(at) & ~(kLine - 1); line < end;
         line += kLine) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

using FirstOnObject = std::unordered_map<const SceneObject*, uint32_t>;

/// Links the entries on each object, each to the next on the same object, from the first on it.
template <class Entry>
void LinkByObject(std::vector<Entry>& entries, FirstOnObject& first, uint32_t none) {
    first.clear();
    for (size_t i = entries.size(); i-- > 0;) {
        auto [found, fresh] = first.try_emplace(entries[i].object, static_cast<uint32_t>(i));
        entries[i].nextOnObject = fresh ? none : found->second;
        found->second = static_cast<uint32_t>(i);
    }
}

/// Marks the entries on `object` and on everything below it to be checked.
template <class Entry>
void MarkBelow(const SceneObject& object, const FirstOnObject& first, std::vector<Entry>& entries,
               uint32_t none) {
    if (auto found = first.find(&object); found != first.end()) {
        for (uint32_t i = found->second; i != none; i = entries[i].nextOnObject) {
            entries[i].stale = true;
        }
    }
    for (size_t c = 0; c < object.childCount(); ++c) {
        MarkBelow(*object.child(c), first, entries, none);
    }
}

/// Reads the objects touched since `readAt` and moves it on; unless everything is checked anyway,
/// marks the entries on or below each of them. Says whether everything must be checked: so it
/// was, or some touched objects are no longer listed.
template <class Entry>
bool MarkTouched(const Scene& scene, uint64_t& readAt, bool checkAll, const FirstOnObject& first,
                 std::vector<Entry>& entries, uint32_t none) {
    const auto touched = scene.TouchedSince(readAt);
    readAt = scene.touchEnd();
    if (checkAll || !touched) {
        return true;
    }
    for (const SceneObject* object : *touched) {
        MarkBelow(*object, first, entries, none);
    }
    return false;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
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

bool WorldRenderer::FindLayers(const Scene& scene) {
    if (layersStamp_ == scene.hierarchyStamp()) {
        return false;
    }
    layersStamp_ = scene.hierarchyStamp();
    foundLayers_.clear();
    scene.ForEachObjectOfType<GroundRenderer>(
        [this](const GroundRenderer* layer) {
            Layer& found = foundLayers_.emplace_back();
            found.order = layer->order();
            found.sceneOrder = foundLayers_.size() - 1;
            found.layer = layer;
            found.object = &layer->sceneObject();
        },
        true);
    // A layer still there keeps its triangles, so that behaviours coming and going elsewhere
    // leave the ground as it was projected. Those kept are met in scene order.
    std::sort(layers_.begin(), layers_.end(),
              [](const Layer& a, const Layer& b) { return a.sceneOrder < b.sceneOrder; });
    for (size_t i = 0, k = 0; i < foundLayers_.size() && k < layers_.size(); ++i) {
        for (size_t j = k; j < layers_.size(); ++j) {
            if (layers_[j].layer == foundLayers_[i].layer) {
                foundLayers_[i].projected = std::move(layers_[j].projected);
                k = j + 1;
                break;
            }
        }
    }
    std::swap(layers_, foundLayers_);
    return true;
}

void WorldRenderer::DrawGround(const Scene& scene, const View& view, SdlPainter& painter) {
    bool checkAll = FindLayers(scene);
    bool sort = checkAll;
    if (layersActiveStamp_ != SceneObject::activationStamp()) {
        layersActiveStamp_ = SceneObject::activationStamp();
        checkAll = true;
    }
    // Most of the ground lies still under a still camera: under the same view, only a layer
    // whose object, or one above it, was touched since the frame before is checked, and one
    // whose pattern scrolls. A checked one is projected again when its place, its pattern's
    // shift or its mesh differs from the frame before.
    const bool sameView = groundView_ && *groundView_ == view;
    groundView_ = view;
    checkAll =
        MarkTouched(scene, groundTouchRead_, checkAll || !sameView, layerOnObject_, layers_, kNone);
    for (Layer& entry : layers_) {
        if ((checkAll || entry.stale) && entry.order != entry.layer->order()) {
            entry.order = entry.layer->order();
            sort = true;
        }
    }
    // By order, equal orders keeping scene order (told apart here rather than by a stable sort,
    // which would ask for memory every frame).
    if (sort) {
        std::sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
            return a.order != b.order ? a.order < b.order : a.sceneOrder < b.sceneOrder;
        });
        LinkByObject(layers_, layerOnObject_, kNone);
    }
    bool changed = sort;
    for (size_t k = 0; k < layers_.size(); ++k) {
        Layer& entry = layers_[k];
        if (!checkAll && !entry.stale && !entry.scrolls) {
            continue;  // shown, or not, as in the frame before
        }
        if (checkAll && k + kReadAhead < layers_.size()) {
            ReadAhead(layers_[k + kReadAhead].layer, sizeof(GroundRenderer));
            ReadAhead(layers_[k + kReadAhead].object, sizeof(SceneObject));
        }
        entry.stale = false;
        const GroundRenderer* layer = entry.layer;
        const SceneObject& object = *entry.object;
        const bool show = !object.destroyed() && object.activeInHierarchy() && layer->enabled() &&
                          layer->indices().size() >= 3;
        changed = changed || show != entry.shown;
        entry.shown = show;
        if (!show) {
            continue;
        }
        const Vector2 tile = layer->textureTile();
        entry.scrolls = tile.x > 0 || tile.y > 0;
        ProjectedLayer& shown = entry.projected;
        // The same stamp is the same matrix; a new one may still make the same matrix.
        const uint64_t stamp = object.transform().stamp();
        const bool samePlace = shown.transformStamp == stamp ||
                               shown.toWorld == object.transform().LocalToWorldMatrix();
        shown.transformStamp = stamp;
        const Vector3 shift = layer->TextureShift();
        if (!sameView || !samePlace || shown.shift != shift ||
            shown.meshStamp != layer->meshStamp()) {
            shown.toWorld = object.transform().LocalToWorldMatrix();
            shown.shift = shift;
            shown.meshStamp = layer->meshStamp();
            ProjectLayer(*layer, shown, view);
            changed = true;
        }
    }
    // The whole ground goes out in one piece, gathered again only when a part of it changed.
    if (changed) {
        ground_.clear();
        for (const Layer& entry : layers_) {
            if (entry.shown) {
                ground_.insert(ground_.end(), entry.projected.triangles.begin(),
                               entry.projected.triangles.end());
            }
        }
    }
    painter.Geometry(ground_);
}

void WorldRenderer::ProjectLayer(const GroundRenderer& mesh, ProjectedLayer& layer,
                                 const View& view) {
    const std::vector<GroundVertex>& vertices = mesh.vertices();
    const std::vector<uint32_t>& indices = mesh.indices();
    std::vector<SDL_Vertex>& out = layer.triangles;
    out.clear();
    projected_.clear();
    for (const GroundVertex& v : vertices) {
        projected_.push_back(Project(view, layer.toWorld.MultiplyPoint(v.position + layer.shift)));
    }
    const size_t count = vertices.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t ids[3] = {indices[i], indices[i + 1], indices[i + 2]};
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
                               ToSdl(vertices[id].color),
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
            Color32 ca = vertices[ids[k]].color;
            Color32 cb = vertices[ids[(k + 1) % 3]].color;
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

bool WorldRenderer::FindStanding(const Scene& scene) {
    if (standingStamp_ == scene.hierarchyStamp()) {
        return false;
    }
    standingStamp_ = scene.hierarchyStamp();
    found_.clear();
    scene.ForEachObjectOfType<SpriteRenderer>(
        [this](const SpriteRenderer* s) {
            found_.push_back({.sprite = s, .object = &s->sceneObject()});
        },
        true);
    const size_t sprites = found_.size();
    scene.ForEachObjectOfType<TextLabel3D>(
        [this](const TextLabel3D* l) {
            found_.push_back({.object = &l->sceneObject(), .label = l});
        },
        true);
    // The scene lists behaviours in the order they came, so those still there are met in the
    // same order as before.
    auto carry = [this](size_t from, size_t to, size_t keptFrom, size_t keptTo) {
        for (size_t i = from, k = keptFrom; i < to && k < keptTo; ++i) {
            for (size_t j = k; j < keptTo; ++j) {
                if (standing_[j].sprite == found_[i].sprite &&
                    standing_[j].label == found_[i].label) {
                    found_[i] = standing_[j];
                    k = j + 1;
                    break;
                }
            }
        }
    };
    carry(0, sprites, 0, standingSprites_);
    carry(sprites, found_.size(), standingSprites_, standing_.size());
    std::swap(standing_, found_);
    standingSprites_ = sprites;
    // The drawing order names places in the list, which have moved.
    activeStamp_ = 0;
    order_.clear();
    for (Standing& item : standing_) {
        item.placedFrame = 0;
        item.listedFrame = 0;
    }
    LinkByObject(standing_, standingOnObject_, kNone);
    return true;
}

bool WorldRenderer::ListStanding(Standing& item, const View& view, bool sameView, uint64_t frame) {
    const SceneObject& object = *item.object;
    if (object.destroyed() || !object.activeInHierarchy()) {
        return false;
    }
    bool same = sameView && item.keptFrame + 1 == frame;
    if (const SpriteRenderer* s = item.sprite) {
        if (!s->enabled() || !s->sprite() || s->color().a == 0) {
            return false;
        }
        item.color = s->color();
        if (!same || item.picture != s->sprite() || item.shows != s->sprite()->name ||
            !SameBits(item.size, s->size()) || !SameBits(item.pivot, s->pivot()) ||
            item.roll != s->roll()) {
            item.picture = s->sprite();
            item.shows = s->sprite()->name;
            item.size = s->size();
            item.pivot = s->pivot();
            item.roll = s->roll();
            same = false;
        }
    } else {
        const TextLabel3D* l = item.label;
        if (!l->enabled() || l->text().empty()) {
            return false;
        }
        item.color = l->color();
        item.background = l->background();
        if (!same || item.shows != l->text() || !SameBits(item.lineHeight, l->lineHeight()) ||
            item.bold != l->bold()) {
            item.shows = l->text();
            item.lineHeight = l->lineHeight();
            item.bold = l->bold();
            same = false;
        }
    }
    const Transform& t = object.transform();
    const uint64_t stamp = t.stamp();
    if (!same || item.transformStamp != stamp) {
        item.transformStamp = stamp;
        item.at = t.position();
        item.depth = view.worldToCamera.MultiplyPoint(item.at).z;
        item.worked = false;
    }
    item.keptFrame = frame;
    // One behind the camera is not drawn; nor one whose place is no number.
    return item.depth >= view.nearDepth;
}

void WorldRenderer::WorkOutSprite(Standing& item, const View& view, Vector2 outputSize) {
    const Transform& t = item.object->transform();
    const Vector3 scale = t.lossyScale();
    const Vector2 base = Project(view, item.at).pixel;
    const float pixelsPerUnit = view.focalPixels / item.depth;
    const int w = QuantisedPixels(item.size.x * std::fabs(scale.x) * pixelsPerUnit);
    const int h = QuantisedPixels(item.size.y * std::fabs(scale.y) * pixelsPerUnit);
    item.rect = {base.x - item.pivot.x * static_cast<float>(w),
                 base.y - (1 - item.pivot.y) * static_cast<float>(h), static_cast<float>(w),
                 static_cast<float>(h)};
    item.spriteTexture = nullptr;
    item.visible = false;
    item.worked = true;
    if (!Overlaps(item.rect, outputSize)) {
        return;
    }
    item.spriteTexture = sprites_.Get(item.shows, w, h);
    // A picture that cannot be had is asked for again next time, as it always was.
    item.visible = item.worked = item.spriteTexture != nullptr;
    item.angle = item.roll ? RollDegrees(view.worldToCamera, t.rotation()) : 0;
}

void WorldRenderer::WorkOutLabel(Standing& item, const View& view, Vector2 outputSize) {
    const Vector3 scale = item.object->transform().lossyScale();
    const Vector2 base = Project(view, item.at).pixel;
    const float pixelsPerUnit = view.focalPixels / item.depth;
    item.pixels =
        static_cast<int>(std::lround(item.lineHeight * std::fabs(scale.y) * pixelsPerUnit));
    item.textTexture = nullptr;
    item.visible = false;
    item.worked = true;
    if (item.pixels < 6) {
        return;
    }
    item.textTexture = texts_.Get(item.shows, item.pixels, item.bold, 0, Text::Alignment::Center);
    if (!item.textTexture) {
        item.worked = false;
        return;
    }
    const float w = static_cast<float>(item.textTexture->source.width);
    const float h = static_cast<float>(item.textTexture->source.height);
    item.rect = {std::round(base.x - w * 0.5f), std::round(base.y - h), w, h};
    item.visible = Overlaps(item.rect, outputSize);
}

void WorldRenderer::ReadAheadStanding(size_t k) const {
    // In three steps, each reading only what an earlier one asked for: the record, then what it
    // points to, then what that points to.
    if (k + 3 * kReadAhead < active_.size()) {
        ReadAhead(&standing_[active_[k + 3 * kReadAhead]], sizeof(Standing));
    }
    if (k + 2 * kReadAhead < active_.size()) {
        const Standing& next = standing_[active_[k + 2 * kReadAhead]];
        ReadAhead(next.object, sizeof(SceneObject));
        if (next.sprite) {
            ReadAhead(next.sprite, sizeof(SpriteRenderer));
        } else {
            ReadAhead(next.label, sizeof(TextLabel3D));
        }
    }
    if (k + kReadAhead < active_.size()) {
        const Standing& next = standing_[active_[k + kReadAhead]];
        if (const SceneObject* parent = next.object->parent()) {
            ReadAhead(parent, sizeof(SceneObject));
        }
        if (next.picture) {
            ReadAhead(next.picture, sizeof(Sprite));
        }
    }
}

void WorldRenderer::ReadAheadDrawn(size_t n) const {
    if (n + 2 * kReadAhead < order_.size()) {
        ReadAhead(&standing_[order_[n + 2 * kReadAhead]], 128);
    }
    if (n + kReadAhead < order_.size()) {
        const Standing& next = standing_[order_[n + kReadAhead]];
        if (next.spriteTexture) {
            ReadAhead(next.spriteTexture, sizeof(SpriteCache::Texture));
        } else if (next.textTexture) {
            ReadAhead(next.textTexture, sizeof(TextCache::Texture));
        }
    }
}

void WorldRenderer::DrawStanding(const Scene& scene, const View& view, Vector2 outputSize,
                                 SdlPainter& painter) {
    bool checkAll = FindStanding(scene);
    // What is worked out is kept only from one frame to the next, in the same view, so that a
    // texture it holds was used in the frame before and has not been freed.
    const bool sameView = standingView_ && *standingView_ == view && standingOutput_ == outputSize;
    standingView_ = view;
    standingOutput_ = outputSize;
    const uint64_t spriteFrame = sprites_.frame() + 1;
    const uint64_t textFrame = texts_.frame() + 1;
    if (activeStamp_ != SceneObject::activationStamp()) {
        activeStamp_ = SceneObject::activationStamp();
        active_.clear();
        for (size_t i = 0; i < standing_.size(); ++i) {
            if (standing_[i].object->activeInHierarchy()) {
                active_.push_back(static_cast<uint32_t>(i));
            }
        }
        checkAll = true;
    }
    // Under the same view, only what was touched since the frame before, or stands below it,
    // can look otherwise: the rest is listed as it was, without reading its objects.
    checkAll = MarkTouched(scene, standingTouchRead_,
                           checkAll || !sameView || spriteFrame != listedSpriteFrame_ + 1 ||
                               textFrame != listedTextFrame_ + 1,
                           standingOnObject_, standing_, kNone);
    const uint64_t listedBefore = listedSpriteFrame_;
    listedSpriteFrame_ = spriteFrame;
    listedTextFrame_ = textFrame;
    listed_.clear();
    for (size_t k = 0; k < active_.size(); ++k) {
        const uint32_t i = active_[k];
        Standing& item = standing_[i];
        const uint64_t frame = item.sprite ? spriteFrame : textFrame;
        bool listed = false;
        if (checkAll || item.stale) {
            if (checkAll) {
                ReadAheadStanding(k);
            }
            item.stale = false;
            listed = ListStanding(item, view, sameView, frame);
        } else {
            if (k + kReadAhead < active_.size()) {
                ReadAhead(&standing_[active_[k + kReadAhead]], 64);
            }
            // As the check would have found it: kept on from the frame before, listed as then.
            if (item.keptFrame + 1 == frame) {
                item.keptFrame = frame;
            }
            listed = item.listedFrame == listedBefore;
        }
        if (listed) {
            item.listedFrame = spriteFrame;
            listed_.push_back(i);
        }
    }
    // Far first, so nearer things cover them; equal depths keep scene order. The order drawn
    // last is kept: a still or panning camera leaves it as it was, and checking that is far
    // quicker than sorting.
    size_t kept = 0;
    for (uint32_t i : order_) {
        if (standing_[i].listedFrame == spriteFrame) {
            standing_[i].placedFrame = spriteFrame;
            order_[kept++] = i;
        }
    }
    order_.resize(kept);
    for (uint32_t i : listed_) {
        if (standing_[i].placedFrame != spriteFrame) {
            order_.push_back(i);
        }
    }
    const auto farFirst = [this](uint32_t a, uint32_t b) {
        const float da = standing_[a].depth;
        const float db = standing_[b].depth;
        return da != db ? da > db : a < b;
    };
    if (!std::is_sorted(order_.begin(), order_.end(), farFirst)) {
        std::sort(order_.begin(), order_.end(), farFirst);
    }

    for (size_t n = 0; n < order_.size(); ++n) {
        ReadAheadDrawn(n);
        Standing& item = standing_[order_[n]];
        if (item.sprite) {
            if (!item.worked) {
                WorkOutSprite(item, view, outputSize);
            } else if (item.spriteTexture) {
                sprites_.Keep(*item.spriteTexture);
            }
            if (item.visible) {
                const SpriteCache::Texture& tex = *item.spriteTexture;
                const SDL_FRect& rect = item.rect;
                painter.Copy(tex.texture, tex.source, {0, 0, tex.source.width, tex.source.height},
                             rect, ToSdl(item.color), item.angle,
                             {item.pivot.x * rect.w, (1 - item.pivot.y) * rect.h});
            }
            continue;
        }
        if (!item.worked) {
            WorkOutLabel(item, view, outputSize);
        } else if (item.textTexture) {
            texts_.Keep(*item.textTexture);
        }
        if (!item.visible) {
            continue;
        }
        const SDL_FRect& rect = item.rect;
        if (item.background.a > 0) {
            const float padX = static_cast<float>(item.pixels) * 0.35f;
            const float padY = static_cast<float>(item.pixels) * 0.05f;
            SDL_FRect plate{rect.x - padX, rect.y - padY, rect.w + 2 * padX, rect.h + 2 * padY};
            painter.FillRoundedRect(plate, plate.h * 0.5f, ToSdl(item.background));
        }
        const TextCache::Texture& tex = *item.textTexture;
        painter.Copy(tex.texture, tex.source, {0, 0, tex.source.width, tex.source.height}, rect,
                     ToSdl(item.color));
    }
}

}  // namespace engine
