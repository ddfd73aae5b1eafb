#include "app/WindowInput.h"

#include <cmath>

#include "app/GameApp.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/sdl/GameWindow.h"

namespace {

/// How much nearer one notch of the wheel brings the island.
constexpr float kZoomPerNotch = 1.12f;
/// A pinch's change of the fingers' distance (a fraction of the screen's diagonal) zooms by this
/// many times as much.
constexpr float kZoomPerPinch = 3;

}  // namespace

engine::Vector2 WindowInput::CanvasPoint(engine::Vector2 pixel) const {
    if (const auto* canvas = app_.scene().FindObjectOfType<engine::Canvas>()) {
        return canvas->WindowToCanvas(pixel);
    }
    engine::Canvas placement;
    placement.windowSize = window_.PixelSize();
    return placement.WindowToCanvas(pixel);
}

engine::Vector2 WindowInput::MousePoint(int x, int y) const {
    return CanvasPoint(window_.PointToPixel({static_cast<float>(x), static_cast<float>(y)}));
}

void WindowInput::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    paused ? app_.Pause() : app_.Resume();
}

bool WindowInput::Handle(const SDL_Event& event) {
    // A mouse that only passes over the window changes nothing.
    if (event.type != SDL_MOUSEMOTION || mouseDown_) {
        active_ = true;
    }
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                SetPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                SetPaused(false);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        // Touches arrive twice, also as mouse events from SDL_TOUCH_MOUSEID: the finger events
        // below take them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !mouseDown_ && !finger_) {
                mouseDown_ = true;
                app_.PointerDown(MousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                mouseDown_ = false;
                app_.PointerUp(MousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                app_.PointerMove(MousePoint(event.motion.x, event.motion.y));
            }
            break;
        // The wheel and a pinch zoom the island, around the pointer or between the fingers.
        case SDL_MOUSEWHEEL: {
            const float notches = event.wheel.preciseY *
                                  (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            app_.Zoom(MousePoint(x, y), std::pow(kZoomPerNotch, notches));
            break;
        }
        case SDL_MULTIGESTURE:
            if (event.mgesture.numFingers == 2) {
                app_.Zoom(
                    CanvasPoint(window_.FractionToPixel({event.mgesture.x, event.mgesture.y})),
                    1 + event.mgesture.dDist * kZoomPerPinch);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const engine::Vector2 at =
                CanvasPoint(window_.FractionToPixel({event.tfinger.x, event.tfinger.y}));
            if (event.type == SDL_FINGERDOWN && !finger_ && !mouseDown_) {
                finger_ = event.tfinger.fingerId;
                fingerAt_ = at;
                app_.PointerDown(at);
            } else if (finger_ && *finger_ == event.tfinger.fingerId) {
                if (event.type == SDL_FINGERUP) {
                    finger_.reset();
                    pinching_ = false;
                    app_.PointerUp(at);
                } else if (!pinching_) {
                    fingerAt_ = at;
                    app_.PointerMove(at);
                }
            } else if (finger_ && event.type == SDL_FINGERDOWN) {
                // A second finger makes a pinch: the first stops panning while it lasts.
                pinching_ = true;
            } else if (finger_ && pinching_ && event.type == SDL_FINGERUP) {
                // The pinch is over: its first finger ends there too, rather than jumping the
                // island to where it has slid meanwhile.
                finger_.reset();
                pinching_ = false;
                app_.PointerUp(fingerAt_);
            }
            break;
        }
        default:
            break;
    }
    return true;
}
