/*
 * Fits the fixed reference canvas into a window of any shape and converts points between the two.
 * ScaleFactor and CanvasOrigin define the fit, and both window conversions are built on them, so
 * they stay inverses of each other. The screen conversions stretch each axis by itself and do not
 * depend on the window.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <utility>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace engine {

float Canvas::ScaleFactor() const {
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        return 1;  // a minimised window has no size; keep the points finite
    }
    // The tighter axis decides: a 1920 × 1080 window gives min(1.78, 0.5625) = 0.5625, and
    // CanvasOrigin then leaves 656.25 pixels on either side.
    return std::min(windowSize.x / kReferenceSize.x, windowSize.y / kReferenceSize.y);
}

Vector2 Canvas::CanvasOrigin() const {
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        return {};
    }
    const float scale = ScaleFactor();
    return {(windowSize.x - kReferenceSize.x * scale) * 0.5f,
            (windowSize.y - kReferenceSize.y * scale) * 0.5f};
}

Vector2 Canvas::WindowToCanvas(Vector2 windowPixel) const {
    const float scale = ScaleFactor();
    const Vector2 origin = CanvasOrigin();
    return {(windowPixel.x - origin.x) / scale, (windowPixel.y - origin.y) / scale};
}

Vector2 Canvas::CanvasToWindow(Vector2 canvasPixel) const {
    const float scale = ScaleFactor();
    const Vector2 origin = CanvasOrigin();
    return {origin.x + canvasPixel.x * scale, origin.y + canvasPixel.y * scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPixel, Vector2 screenSize) {
    // The y axis flips here: canvas y 0, the top edge, becomes screenSize.y.
    return {canvasPixel.x * screenSize.x / kReferenceSize.x,
            (kReferenceSize.y - canvasPixel.y) * screenSize.y / kReferenceSize.y};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) {
        return {};
    }
    return {screenPoint.x * kReferenceSize.x / screenSize.x,
            kReferenceSize.y - screenPoint.y * kReferenceSize.y / screenSize.y};
}

void Canvas::SetWindowSize(Vector2 pixels) {
    windowSize = pixels;
    const float scale = ScaleFactor();
    // Extra width on each side in canvas units: a 1920 × 1080 window is 3413.3 units wide, so
    // 1166.7 on each side. The clamp keeps a window without size from shrinking the rect.
    const float beside = std::max(0.0f, (windowSize.x / scale - kReferenceSize.x) * 0.5f);
    if (RectTransform* rect = sceneObject().GetComponent<RectTransform>()) {
        rect->anchoredPosition = {-beside, 0};
        rect->sizeDelta = {kReferenceSize.x + 2 * beside, kReferenceSize.y};
    }
}

void Canvas::SetWindowSize(Scene& scene, Vector2 pixels) {
    scene.ForEachObjectOfType<Canvas>(
        [pixels](Canvas* canvas) {
            if (canvas->windowSize != pixels) {
                canvas->SetWindowSize(pixels);
            }
        },
        true);
}

Canvas& Canvas::CreateRoot(Scene& scene, std::string name) {
    SceneObject& root = scene.CreateObject(std::move(name));
    SpanCanvas(root.AddComponent<RectTransform>());
    return root.AddComponent<Canvas>();
}

void Canvas::Awake() {
    RectTransform* rect = sceneObject().GetComponent<RectTransform>();
    SpanCanvas(rect ? *rect : sceneObject().AddComponent<RectTransform>());
}

// With anchors and pivot all at the bottom-left, anchoredPosition is the rect's lower left corner
// and sizeDelta its full size. SetWindowSize relies on this and sets just those two.
void Canvas::SpanCanvas(RectTransform& rect) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = kReferenceSize;
}

}  // namespace engine
