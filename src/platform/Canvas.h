#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace engine {

class RectTransform;
class Scene;
class SceneObject;

/// The root of a UI tree: its object's RectTransform spans the 1080 × 1920 reference canvas,
/// which is scaled to fit the window and centred, with bars beside or above it (letterboxed). In
/// a window wider than the canvas the rect widens to the window's whole width (the canvas itself
/// stays where it is), so what stands against its left or right side stands at the window's.
///
/// Three kinds of point meet here, each converted only by this class:
/// - window pixels: the window's drawable, origin top-left, y down (the window frontend's input);
/// - canvas pixels: the reference canvas, origin top-left, y down (GameApp's pointer input and
///   the headless driver's coordinates);
/// - canvas units: the same canvas with origin bottom-left, y up (RectTransform rects);
/// and camera screen points, origin bottom-left, y up, over a screen laid over the canvas.
class Canvas : public Behaviour {
  public:
    static constexpr Vector2 kReferenceSize{1080, 1920};

    /// A new root object with a Canvas, its rect spanning the canvas at once, so a UI built under
    /// it can be measured while the scene is still being built.
    static Canvas& CreateRoot(Scene& scene, std::string name);

    /// The window's drawable size in pixels; the app keeps it current (SetWindowSize). The
    /// headless game keeps the reference size unless told otherwise, so window and canvas
    /// pixels are the same.
    Vector2 windowSize = kReferenceSize;
    /// Sets windowSize and lays the rect out for it.
    void SetWindowSize(Vector2 pixels);
    /// Every canvas of the scene gets the window's size. Run each frame: it makes no list and
    /// lays out only a canvas whose size differs.
    static void SetWindowSize(Scene& scene, Vector2 pixels);

    /// Window pixels per canvas pixel.
    float ScaleFactor() const;
    /// Where the canvas's top-left corner lies in the window, in window pixels.
    Vector2 CanvasOrigin() const;
    /// Points in the bars beside the canvas fall outside 0..1080 × 0..1920.
    Vector2 WindowToCanvas(Vector2 windowPixel) const;
    Vector2 CanvasToWindow(Vector2 canvasPixel) const;

    static Vector2 CanvasToUnits(Vector2 canvasPixel) {
        return {canvasPixel.x, kReferenceSize.y - canvasPixel.y};
    }
    static Vector2 UnitsToCanvas(Vector2 canvasUnits) {
        return {canvasUnits.x, kReferenceSize.y - canvasUnits.y};
    }
    /// The camera screen point (of a `screenSize` screen) shown at a canvas pixel.
    static Vector2 CanvasToScreen(Vector2 canvasPixel, Vector2 screenSize);
    static Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize);

  protected:
    /// Makes the object's RectTransform (adding one if needed) span the reference canvas.
    void Awake() override;

  private:
    static void SpanCanvas(RectTransform& rect);
};

}  // namespace engine
