#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ui.h"

namespace engine {

/// A picture standing upright at its object's position and always facing the camera (a
/// billboard): plants, buildings, trash. The window draws every billboard after the ground, far
/// ones first, so nearer ones cover them. Each setter tells the scene of a change, so that the
/// window works the picture out again.
class SpriteRenderer : public Behaviour {
  public:
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite);
    /// Width and height in world units, times the object's world scale on x and y.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    /// Multiplies the picture's colours; its alpha fades the whole picture.
    Color32 color() const { return color_; }
    void SetColor(Color32 color);
    /// The point of the picture that stands on the object's position, in fractions of its size
    /// from the bottom-left: the default stands the picture on its bottom centre.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    /// Turns the picture about its pivot as its object turns about the camera's view axis (a
    /// rotor's blades). Other pictures stand upright whatever their object's rotation.
    bool roll() const { return roll_; }
    void SetRoll(bool roll);

  private:
    const Sprite* sprite_ = nullptr;
    Vector2 size_{1, 1};
    Color32 color_{255, 255, 255, 255};
    Vector2 pivot_{0.5f, 0};
    bool roll_ = false;
};

}  // namespace engine
