#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ui.h"

namespace engine {

/// A short text floating in the world at its object's position, facing the camera: timers and
/// counts above buildings. Drawn with the billboards, in depth order.
class TextLabel3D : public Behaviour {
  public:
    std::string text;
    Color32 color{255, 255, 255, 255};
    /// The height of a line in world units, times the object's world scale on y.
    float lineHeight = 0.4f;
    bool bold = true;
    /// A rounded plate behind the text; a zero alpha draws none.
    Color32 background{0, 0, 0, 0};
};

}  // namespace engine
