#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ui.h"

namespace engine {

/// A picture standing upright at its object's position and always facing the camera (a
/// billboard): plants, buildings, trash. The window draws every billboard after the ground, far
/// ones first, so nearer ones cover them.
class SpriteRenderer : public Behaviour {
  public:
    const Sprite* sprite = nullptr;
    /// Width and height in world units, times the object's world scale on x and y.
    Vector2 size{1, 1};
    /// Multiplies the picture's colours; its alpha fades the whole picture.
    Color32 color{255, 255, 255, 255};
    /// The point of the picture that stands on the object's position, in fractions of its size
    /// from the bottom-left: the default stands the picture on its bottom centre.
    Vector2 pivot{0.5f, 0};
    /// Turns the picture about its pivot as its object turns about the camera's view axis (a
    /// rotor's blades). Other pictures stand upright whatever their object's rotation.
    bool roll = false;
};

}  // namespace engine
