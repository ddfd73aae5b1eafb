#include "building/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "building/BaseClickHandler.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/SceneObject.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

/// Room left between the island and the HUD, in canvas units.
constexpr float kPadding = 28;
/// The screen's bottom edge gets a little more, so the near row does not sit on it.
constexpr float kBottomPadding = 64;
/// Plants and buildings on the far row stand about this tall: they too stay below the top bar.
constexpr float kStandingHeight = 1.2f;
/// How quickly the view follows a new framing or zoom: about a fifth of a second.
constexpr float kFollowRate = 10;

Rect Bounding(const std::vector<Vector2>& points) {
    Vector2 lo = points.front();
    Vector2 hi = points.front();
    for (const Vector2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void CameraFraming::Start() {
    camera_ = Eye ? Eye->GetComponent<engine::Camera>() : nullptr;
    if (Rig != nullptr) {
        rigStart_ = Rig->transform().position();
    }
    // The HUD's margins from its edges, taken before anything slides a bar away.
    if (HudRoot != nullptr) {
        const Rect root = HudRoot->WorldRect();
        for (const engine::RectTransform* part : LeftColumn) {
            leftInset_ = std::max(leftInset_, part->WorldRect().xMax() - root.x);
        }
        for (const engine::RectTransform* part : RightColumn) {
            rightInset_ = std::max(rightInset_, root.xMax() - part->WorldRect().x);
        }
        for (const engine::RectTransform* part : TopBar) {
            topInset_ = std::max(topInset_, root.yMax() - part->WorldRect().y);
        }
    }
    Update(0);
}

float CameraFraming::MaxZoom() const {
    return std::max(1.5f, landWidth_ / kColumnsAtMostZoom);
}

void CameraFraming::ZoomBy(float factor) {
    if (!(factor > 0) || !std::isfinite(factor)) {
        return;
    }
    zoom_ = std::clamp(zoom_ * factor, kMinZoom, MaxZoom());
    // Zoomed out again, the view may stand beyond the smaller reach.
    if (BaseClickHandler* handler = BaseClickHandler::Instance) {
        handler->KeepInBounds();
    }
}

Rect CameraFraming::FreeArea() const {
    const Rect root =
        HudRoot ? HudRoot->WorldRect()
                : Rect{0, 0, engine::Canvas::kReferenceSize.x, engine::Canvas::kReferenceSize.y};
    const float left = root.x + leftInset_ + kPadding;
    const float right = root.xMax() - rightInset_ - kPadding;
    const float bottom = root.y + kBottomPadding;
    const float top = root.yMax() - topInset_ - kPadding;
    return {left, bottom, std::max(1.0f, right - left), std::max(1.0f, top - bottom)};
}

void CameraFraming::Update(float dt) {
    if (camera_ == nullptr || Eye == nullptr || Rig == nullptr || !LandArea) {
        return;
    }
    const auto [landMin, landMax] = LandArea();
    const Rect root = HudRoot ? HudRoot->WorldRect() : Rect{};
    if (!framed_ || landMin != framedMin_ || landMax != framedMax_ || !(root == framedRoot_) ||
        zoom_ != framedZoom_) {
        const bool landChanged = landMin != framedMin_ || landMax != framedMax_;
        const bool reshaped = !(root == framedRoot_);
        framedMin_ = landMin;
        framedMax_ = landMax;
        framedRoot_ = root;
        landWidth_ = std::max(1.0f, landMax.x - landMin.x);
        if (landChanged) {
            zoom_ = std::clamp(zoom_, kMinZoom, MaxZoom());
        }
        framedZoom_ = zoom_;
        target_ = Fit(landMin, landMax, FreeArea());
        target_.distance /= zoom_;
        if (!framed_ || reshaped) {
            shown_ = target_;
        }
        framed_ = true;
    }
    // The view glides to a new framing or zoom; the first one, and that of a window's new
    // shape, it takes at once.
    const float follow = std::min(1.0f, dt * kFollowRate);
    shown_.lookAt = shown_.lookAt + (target_.lookAt - shown_.lookAt) * follow;
    shown_.distance += (target_.distance - shown_.distance) * follow;
    if (std::fabs(shown_.distance - target_.distance) < 1e-3f) {
        shown_ = target_;
    }
    Apply(shown_);
}

Rect CameraFraming::Projected(const View& view, Vector2 landMin, Vector2 landMax) const {
    const engine::Quaternion rotation = Eye->transform().rotation();
    const Vector3 eye = view.lookAt - rotation.Rotate(Vector3::Forward()) * view.distance;
    const engine::Quaternion inverse = rotation.Inverse();
    const float tanHalf = std::tan(camera_->fieldOfView * 0.5f * std::numbers::pi_v<float> / 180);
    const float aspect = camera_->aspect();
    const Vector2 canvas = engine::Canvas::kReferenceSize;
    std::vector<Vector2> points;
    for (float x : {landMin.x, landMax.x}) {
        for (float z : {landMin.y, landMax.y}) {
            for (float y : {0.0f, z == landMax.y ? kStandingHeight : 0.0f}) {
                const Vector3 local = inverse.Rotate(Vector3{x, y, z} - eye);
                const float depth = std::max(local.z, 1e-3f);
                points.push_back({(0.5f + 0.5f * local.x / (depth * tanHalf * aspect)) * canvas.x,
                                  (0.5f + 0.5f * local.y / (depth * tanHalf)) * canvas.y});
            }
        }
    }
    return Bounding(points);
}

CameraFraming::View CameraFraming::Fit(Vector2 landMin, Vector2 landMax, const Rect& free) const {
    const float tanHalf = std::tan(camera_->fieldOfView * 0.5f * std::numbers::pi_v<float> / 180);
    const Vector3 forward = Eye->transform().rotation().Rotate(Vector3::Forward());
    const float tilt = std::max(0.2f, -forward.y);  // how much of a ground step shows upward
    // The view of a distance, moved until the land sits in the middle of the free area.
    auto centred = [&](float distance) {
        View view{{(landMin.x + landMax.x) * 0.5f, 0, (landMin.y + landMax.y) * 0.5f}, distance};
        const float unitsPerStep = engine::Canvas::kReferenceSize.y / (2 * distance * tanHalf);
        for (int round = 0; round < 6; ++round) {
            const Vector2 miss = free.center() - Projected(view, landMin, landMax).center();
            view.lookAt.x -= miss.x / unitsPerStep;
            view.lookAt.z -= miss.y / (unitsPerStep * tilt);
        }
        return view;
    };
    auto fits = [&](const View& view) {
        const Rect shown = Projected(view, landMin, landMax);
        return shown.width <= free.width && shown.height <= free.height;
    };
    float near = 2;
    float far = 400;
    for (int step = 0; step < 40; ++step) {
        const float middle = (near + far) * 0.5f;
        (fits(centred(middle)) ? far : near) = middle;
    }
    return centred(far);
}

void CameraFraming::Apply(const View& view) {
    const Vector3 forward = Eye->transform().rotation().Rotate(Vector3::Forward());
    const Vector3 eye = view.lookAt - forward * view.distance;
    // The rig's pan moves the whole view: the eye keeps its offset from the rig's start. A view
    // at rest leaves the eye alone, so a still island costs nothing to keep.
    const Vector3 wanted = Rig->transform().position() + (eye - rigStart_);
    if ((Eye->transform().position() - wanted).Magnitude() > 1e-5f) {
        Eye->transform().SetPosition(wanted);
    }
}
