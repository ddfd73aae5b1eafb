#pragma once

#include "platform/Behaviour.h"

namespace engine {
class SceneObject;
}

/// Turns a card over on the table: the card narrows to its edge, shows the other side and widens
/// again. The side shown is its Back object's active flag (active: face down), which changes at
/// the middle of the turn; a card that is not shown, or is put away mid-turn, lands at once.
class CardTurn : public engine::Behaviour {
  public:
    /// Seconds of game time for each half of a turn.
    static constexpr float HALF_TURN_SECONDS = 0.15f;

    engine::SceneObject* Back = nullptr;

    /// Turns to the face (true) or the back. Asked for the side it already shows, the card
    /// still comes up from its edge, as a fresh card laid on the table does.
    void Turn(bool faceUp);
    /// The side the card shows, or lands on when turning.
    bool FaceUp() const { return faceUp_; }
    bool Turning() const { return turning_; }

  protected:
    void Update(float dt) override;
    engine::Redraw redraw() const override {
        return turning_ ? engine::Redraw::Moving : engine::Redraw::Still;
    }
    void OnDisable() override { Land(); }

  private:
    void SetWidth(float scale);
    void Land();

    bool faceUp_ = false;
    bool turning_ = false;
    float elapsed_ = 0;
};
