#pragma once

#include <functional>
#include <string>

#include "platform/Behaviour.h"

namespace engine {
class SceneObject;
}

/// What hangs over something that takes time: while it works, a small bar filling up with the
/// time left above it; once it is ready, a sparkle bobbing over it. Its children are the bar's
/// track, the bar's fill, the time left and the sparkle, in that order.
class ProgressMarker : public engine::Behaviour {
  public:
    struct Reading {
        bool busy = false;
        double fraction = 0;     ///< of the work done, 0 to 1
        double secondsLeft = 0;  ///< shown rounded up
        bool ready = false;
    };

    /// Reads the state of what the marker hangs over, each frame.
    std::function<Reading()> read;
    /// The bar's length in world units; the fill grows from its left end.
    float width = 0.7f;
    /// How far above the bar the sparkle floats, clear of the top of what is ready.
    float sparkleLift = 0;

    /// "45s", "3m 05s", "2h 10m": the largest two units, as a player reads a timer at a glance.
    static std::string TimeLeft(double seconds);

    /// A bar and a sparkle at `height` above the root's ground point.
    static ProgressMarker& Add(engine::SceneObject& root, float height, float width);

    /// The bar and its label follow the clock's seconds; a ready sparkle bobs gently.
    engine::Redraw redraw() const override {
        return bobbing_ ? engine::Redraw::Ambient : engine::Redraw::Still;
    }

  protected:
    void Update(float dt) override;

  private:
    float bob_ = 0;
    bool bobbing_ = false;
};
