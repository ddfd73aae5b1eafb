#pragma once

#include "platform/Math.h"

namespace engine {

/// Where the 1080 × 1920 reference canvas sits in a picture of some pixel size: scaled to fit
/// and centred (letterboxed). The world is drawn with the same scale around it, so a wider window
/// shows more of the ocean while the UI keeps the canvas's shape.
struct CanvasViewport {
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    float left = 0;   ///< the canvas's top-left corner in output pixels
    float top = 0;
    float scale = 1;  ///< output pixels per canvas unit

    static CanvasViewport Letterbox(float outputWidth, float outputHeight);

    /// Output pixel (y down) of a canvas point (origin bottom-left, y up).
    Vector2 CanvasToPixel(Vector2 canvas) const {
        return {left + canvas.x * scale, top + (kReferenceHeight - canvas.y) * scale};
    }
    /// Canvas point with the origin top-left and y down, as the game takes pointer input, of an
    /// output pixel. Points in the bars beside the canvas fall outside 0..1080 × 0..1920.
    Vector2 PixelToCanvasTopDown(Vector2 pixel) const {
        return {(pixel.x - left) / scale, (pixel.y - top) / scale};
    }
    /// Output pixel of a point of a camera's screen (`screenSize` pixels, origin bottom-left),
    /// the screen being laid over the canvas.
    Vector2 ScreenToPixel(Vector3 screen, Vector2 screenSize) const {
        return CanvasToPixel({screen.x * kReferenceWidth / screenSize.x,
                              screen.y * kReferenceHeight / screenSize.y});
    }
    /// Output pixels per unit of a camera's screen height.
    float ScreenScale(Vector2 screenSize) const { return scale * kReferenceHeight / screenSize.y; }
};

}  // namespace engine
