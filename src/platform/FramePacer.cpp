/*
 * Works out how long to wait before the next frame and how much game time a frame may advance,
 * using nothing but its arguments.
 */
#include "platform/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::SecondsToNextFrame(const SceneActivity& activity, bool inputActive,
                                      DateTime frameStart) {
    if (inputActive || activity.moving) {
        return kDisplayFrameSeconds;
    }
    // Labels that count seconds change on the clock's whole seconds.
    double wait = 1.0 - frameStart.Millisecond() / 1000.0;
    if (activity.ambient) {
        wait = std::min(wait, kAmbientFrameSeconds);
    }
    if (activity.nextDueSeconds) {
        wait = std::min(wait, *activity.nextDueSeconds);
    }
    // At 400 ms into a second the wait is 0.6, but a routine due in 0.005 still waits 1/60.
    return std::max(wait, kDisplayFrameSeconds);
}

double FramePacer::FrameTime(double elapsed, double planned) {
    // With 0.6 planned, 0.95 elapsed counts as 0.85.
    return std::clamp(elapsed, 0.0, std::max(planned, 0.0) + kLongestStall);
}

}  // namespace engine
