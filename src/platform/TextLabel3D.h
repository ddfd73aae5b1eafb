#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ui.h"

namespace engine {

/// A short text floating in the world at its object's position, facing the camera: timers and
/// counts above buildings. Drawn with the billboards, in depth order. Each setter tells the scene
/// of a change, so that the window works the label out again.
class TextLabel3D : public Behaviour {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    Color32 color() const { return color_; }
    void SetColor(Color32 color);
    /// The height of a line in world units, times the object's world scale on y.
    float lineHeight() const { return lineHeight_; }
    void SetLineHeight(float lineHeight);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    /// A rounded plate behind the text; a zero alpha draws none.
    Color32 background() const { return background_; }
    void SetBackground(Color32 background);

  private:
    std::string text_;
    Color32 color_{255, 255, 255, 255};
    float lineHeight_ = 0.4f;
    bool bold_ = true;
    Color32 background_{0, 0, 0, 0};
};

}  // namespace engine
