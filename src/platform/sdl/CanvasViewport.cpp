#include "platform/sdl/CanvasViewport.h"

#include <algorithm>

namespace engine {

CanvasViewport CanvasViewport::Letterbox(float outputWidth, float outputHeight) {
    CanvasViewport viewport;
    if (outputWidth <= 0 || outputHeight <= 0) {
        return viewport;
    }
    viewport.scale = std::min(outputWidth / kReferenceWidth, outputHeight / kReferenceHeight);
    viewport.left = (outputWidth - kReferenceWidth * viewport.scale) * 0.5f;
    viewport.top = (outputHeight - kReferenceHeight * viewport.scale) * 0.5f;
    return viewport;
}

}  // namespace engine
