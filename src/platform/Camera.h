#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace engine {

/// A perspective camera at its object's world position and rotation (scale plays no part). It
/// looks along its local +z with local +y up; the view's pixel size is the scene's screenSize.
/// Viewport points run 0..1 and screen points 0..screenSize, both from the bottom-left, y up; their
/// z is the distance along the camera's forward axis (negative behind the camera).
class Camera : public Behaviour {
  public:
    float fieldOfView = 60;  ///< vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Candidate for Main(): the first active one in creation order wins.
    bool isMain = true;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point seen at a viewport point, `z` units along the forward axis.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The ray through a screen point. It starts on the near plane, since nothing nearer is drawn
    /// and so nothing nearer can be pointed at; the direction is unit length.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    /// World to view space, OpenGL style: the camera looks down view space -z.
    Matrix4 ViewMatrix() const;
    /// View space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
    Matrix4 ProjectionMatrix() const;
    /// Width over height of the screen (1 for a degenerate screen).
    float aspect() const;

    /// The first active and enabled camera marked isMain, in creation order; nullptr if none.
    static Camera* Main(const Scene& scene);

  private:
    Vector2 ScreenSize() const;
    float TanHalfFov() const;
};

}  // namespace engine
