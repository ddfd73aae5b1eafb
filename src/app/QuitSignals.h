#pragma once

/// SIGTERM and SIGINT ask the game to quit in order: the frame loop or the driver sees the
/// request between frames or commands, and the game quits as when the window is closed.
namespace QuitSignals {

/// Installs the handlers (without restarting interrupted reads, so a driver waiting on its
/// input wakes up).
void Watch();
/// The signal that asked to quit, or 0.
int Received();

}  // namespace QuitSignals
