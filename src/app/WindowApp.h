#pragma once

#include "app/AppOptions.h"

/// Plays the game in a window until the player closes it: each frame reads the mouse, touch and
/// window events, runs the game for the real time that passed, draws and presents (in step with
/// the display). While nothing changes the picture, the window waits for input or for what falls
/// due next instead of drawing the same frame (see engine::FramePacer); game time still keeps to
/// real time. Minimising the window pauses the game; restoring resumes it.
///
/// With no display it says so in one line, naming `--headless`, and returns 1; a missing or
/// unreadable asset stops it the same way, naming the file.
///
/// For smoke tests, VERDANIA_WINDOW_FRAMES=N closes the window after N frames, and
/// VERDANIA_WINDOW_SCREENSHOT=FILE.png saves the last of them first. VERDANIA_REDRAW=always draws
/// every frame, changed or not, as a measure of what the waiting saves.
int RunWindow(const AppOptions& options);
