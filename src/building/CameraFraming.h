#pragma once

#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Singleton.h"
#include "platform/Ui.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace engine

/// Frames the island for the camera: at every land level and window shape the eye stands as near
/// as it can while every land cell shows in the free part of the screen, between the HUD's button
/// columns and below its top bar. The player zooms in and out from there within bounds (the
/// mouse wheel, a pinch) and the pan's reach grows with the zoom.
///
/// The eye is a child of the panned rig part, so a pan moves the framed view as a whole.
class CameraFraming : public engine::Singleton<CameraFraming> {
  public:
    /// Least and most zoom against the framed view: out until the island is a little smaller,
    /// in until about this many columns of land fill the free width.
    static constexpr float kMinZoom = 0.6f;
    static constexpr float kColumnsAtMostZoom = 4;

    /// The eye, a child of the panned rig part `Rig`.
    engine::SceneObject* Eye = nullptr;
    engine::SceneObject* Rig = nullptr;
    /// The land to show, in world x and z: the lower corner, then the upper one.
    std::function<std::pair<engine::Vector2, engine::Vector2>()> LandArea;
    /// The HUD's root (the canvas's rect) and what it keeps clear of: the buttons down its left
    /// and right sides and the counters along its top, measured from the root's edges at start.
    const engine::RectTransform* HudRoot = nullptr;
    std::vector<const engine::RectTransform*> LeftColumn;
    std::vector<const engine::RectTransform*> RightColumn;
    std::vector<const engine::RectTransform*> TopBar;

    float Zoom() const { return zoom_; }
    float MaxZoom() const;
    /// Zooms by a factor (above 1 nearer), kept within bounds.
    void ZoomBy(float factor);
    /// How many times the pan's reach the zoom allows: zoomed in, the far cells need panning to.
    float PanScale() const { return zoom_ > 1 ? zoom_ : 1.0f; }

    /// The part of the HUD's canvas the island is framed in, in canvas units.
    engine::Rect FreeArea() const;

    /// Still once the view stands at its framing; it glides there at the display's pace.
    engine::Redraw redraw() const override {
        const bool settled =
            framed_ && shown_.lookAt == target_.lookAt && shown_.distance == target_.distance;
        return settled ? engine::Redraw::Still : engine::Redraw::Moving;
    }

  protected:
    void Start() override;
    void Update(float dt) override;

  private:
    struct View {
        engine::Vector3 lookAt;
        float distance = 0;
    };
    /// The nearest view that shows the land inside the free area.
    View Fit(engine::Vector2 landMin, engine::Vector2 landMax, const engine::Rect& free) const;
    /// Where the land's corners fall, in canvas units, seen from a view.
    engine::Rect Projected(const View& view, engine::Vector2 landMin,
                           engine::Vector2 landMax) const;
    void Apply(const View& view);

    const engine::Camera* camera_ = nullptr;
    engine::Vector3 rigStart_;
    float leftInset_ = 0, rightInset_ = 0, topInset_ = 0;
    float zoom_ = 1;
    float landWidth_ = 1;
    // What the framing was last made for, to notice a change.
    engine::Vector2 framedMin_, framedMax_;
    engine::Rect framedRoot_;
    float framedZoom_ = 0;
    View target_;
    View shown_;
    bool framed_ = false;
};
