#pragma once

#include "platform/Canvas.h"
#include "platform/Math.h"

namespace engine {

/// Where the reference canvas sits in a picture of some pixel size, as the Canvas places it
/// (scaled to fit and centred), in the form the drawing needs. The world is drawn with the same
/// scale around it, so a wider window shows more of the ocean while the UI keeps its shape.
struct CanvasViewport {
    float left = 0;  ///< the canvas's top-left corner in output pixels
    float top = 0;
    float scale = 1;  ///< output pixels per canvas unit

    static CanvasViewport ForOutput(Vector2 outputSize);

    /// Output pixel (y down) of a point in canvas units (origin bottom-left, y up).
    Vector2 UnitsToPixel(Vector2 units) const {
        return {left + units.x * scale, top + (Canvas::kReferenceSize.y - units.y) * scale};
    }
    /// Output pixel of a point of a camera's screen (`screenSize` pixels, origin bottom-left),
    /// the screen being laid over the canvas.
    Vector2 ScreenToPixel(Vector3 screen, Vector2 screenSize) const {
        return UnitsToPixel({screen.x * Canvas::kReferenceSize.x / screenSize.x,
                             screen.y * Canvas::kReferenceSize.y / screenSize.y});
    }
    /// Output pixels per unit of a camera's screen height.
    float ScreenScale(Vector2 screenSize) const {
        return scale * Canvas::kReferenceSize.y / screenSize.y;
    }
    bool CoversCanvas(float width, float height) const {
        return width >= Canvas::kReferenceSize.x * scale - 1 &&
               height >= Canvas::kReferenceSize.y * scale - 1;
    }
    bool operator==(const CanvasViewport&) const = default;
};

}  // namespace engine
