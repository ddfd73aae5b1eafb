#pragma once

#include "platform/Clock.h"
#include "platform/Scene.h"

namespace engine {

/// When the window draws its next frame. A picture that nothing changes is not drawn again: the
/// window waits for input, for the next routine that falls due, or for the clock's next second
/// (the time left on a growing plant counts in seconds). Slow scenery alone is drawn at a calm
/// rate, and anything else that moves at the display's pace.
class FramePacer {
  public:
    static constexpr double kDisplayFrameSeconds = 1.0 / 60;
    /// Waves and turning blades look smooth at half the display's rate.
    static constexpr double kAmbientFrameSeconds = 1.0 / 30;
    /// A stall (the window dragged, the machine asleep) must not jump animations ahead.
    static constexpr double kLongestStall = 0.25;

    /// Seconds from the start of the frame just run (at `frameStart` on the game's clock) until
    /// the next one is due. A pointer held down or input just handled moves at the display's pace.
    static double SecondsToNextFrame(const SceneActivity& activity, bool inputActive,
                                     DateTime frameStart);

    /// The game time of a frame that began `elapsed` seconds after the one before, which the
    /// window meant to wait `planned` seconds for: all of it, so that game time keeps to real
    /// time, but for a stall beyond what was planned.
    static double FrameTime(double elapsed, double planned);
};

}  // namespace engine
