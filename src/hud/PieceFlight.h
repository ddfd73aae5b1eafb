#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

/// A piece that flies into its bin: the picture leaves from where the piece was shown, shrinks
/// as it drops into the bin's opening and is gone. A new flight replaces the one under way.
class PieceFlight : public engine::Behaviour {
  public:
    static constexpr float SECONDS = 0.35f;

    /// Where flights start, as an anchored position of this object.
    engine::Vector2 From;

    /// Flies `sprite` from From to `to`.
    void Fly(const engine::Sprite* sprite, engine::Vector2 to);
    bool Flying() const { return flying_; }

  protected:
    void Update(float dt) override;
    engine::Redraw redraw() const override {
        return flying_ ? engine::Redraw::Moving : engine::Redraw::Still;
    }
    void OnDisable() override;

  private:
    void Place(float t);

    engine::Vector2 to_;
    bool flying_ = false;
    float elapsed_ = 0;
};
