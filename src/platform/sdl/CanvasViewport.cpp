#include "platform/sdl/CanvasViewport.h"

namespace engine {

CanvasViewport CanvasViewport::ForOutput(Vector2 outputSize) {
    // The Canvas owns the letterbox rule; a free-standing one answers for any output size.
    Canvas canvas;
    canvas.windowSize = outputSize;
    const Vector2 origin = canvas.CanvasOrigin();
    return {origin.x, origin.y, canvas.ScaleFactor()};
}

}  // namespace engine
