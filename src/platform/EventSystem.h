#pragma once

#include <memory>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/PointerEvents.h"
#include "platform/RootsCarrying.h"

namespace engine {

class LayoutGroup;
class RectTransform;
class Scene;
class SceneObject;
class WorldPointerReceiver;

/// Routes the pointer of a scene. A press goes to the topmost shown raycast target of the UI
/// under it: the last one drawn, drawing being depth first in child order from the scene's
/// roots. Inactive objects, images that are no raycast target and subtrees under a CanvasGroup
/// that does not block raycasts take nothing; a RectMask hides its descendants outside it. The
/// target's press, release, click and drag go to the first behaviour on it or its ancestors
/// that handles each; a non-interactable button takes the pointer and does not click.
///
/// A press that no UI element takes belongs to the world until its release: the tappable world
/// object under the pointer (a collider on the "default" layer, seen by the main camera) hears
/// OnPointerDown and OnPointerUp, then the world view's receiver hears Down, Drag and Up. The
/// release carries one Tap, unless the press became a drag: the object may take it, and the
/// world view gets what is left.
///
/// Every write that one pointer event or click causes commits in one store batch.
///
/// Points are canvas pixels (origin top-left, y down).
class EventSystem : public Behaviour {
  public:
    /// How far, in canvas pixels, a press may move and still be a tap.
    static constexpr float kDragThreshold = 10;

    /// The scene's event system, or nullptr.
    static EventSystem* Current(const Scene& scene);

    void Awake() override;
    void Start() override;

    void PointerDown(Vector2 canvasPixel);
    void PointerMove(Vector2 canvasPixel);
    void PointerUp(Vector2 canvasPixel);
    /// The wheel or a pinch at a canvas pixel: the world view zooms unless the UI is under it,
    /// and a press in progress gives no tap.
    void Zoom(Vector2 canvasPixel, float factor);

    /// The topmost raycast target at a canvas pixel, or nullptr; the UI is laid out first.
    SceneObject* RaycastUi(Vector2 canvasPixel) const;

    /// The world view's handler registers itself, and clears this before it goes.
    void SetWorldReceiver(WorldPointerReceiver* receiver) { worldReceiver_ = receiver; }
    WorldPointerReceiver* worldReceiver() const { return worldReceiver_; }

    /// A press is in progress.
    bool pressed() const { return gesture_.active; }
    /// The press in progress on the world ends with no tap (a UI area that swallows taps).
    void DropTap() { gesture_.tapDropped = true; }

  protected:
    void OnDisable() override { gesture_ = {}; }

  private:
    /// A behaviour the gesture holds, with the liveness of its object.
    template <class H>
    struct Held {
        H* handler = nullptr;
        std::weak_ptr<const void> alive;
        H* get() const { return handler && !alive.expired() ? handler : nullptr; }
    };
    template <class H>
    static Held<H> FindHandler(SceneObject* target);

    struct Gesture {
        bool active = false;
        bool onUi = false;
        bool dragging = false;
        bool tapDropped = false;
        Vector2 pressPixel;
        Vector2 lastPixel;
        SceneObject* target = nullptr;
        std::weak_ptr<const void> targetAlive;
        Held<PointerReleaseHandler> release;
        Held<PointerClickHandler> click;
        Held<DragHandler> drag;
    };

    PointerEventData UiEvent(Vector2 canvasPixel) const;
    void WorldDown(Vector2 canvasPixel);
    void WorldMove(Vector2 canvasPixel);
    void WorldUp(Vector2 canvasPixel);
    /// The behaviours of the tappable world object at a canvas pixel, told of a press, or of a
    /// release with its tap when `tap` is given.
    void TellWorldObject(Vector2 canvasPixel, Tap* tap) const;
    Vector2 ScreenPoint(Vector2 canvasPixel) const;

    Gesture gesture_;
    WorldPointerReceiver* worldReceiver_ = nullptr;
    /// The trees a UI raycast walks and lays out first, kept from tap to tap.
    mutable RootsCarrying<RectTransform> uiRoots_;
    mutable RootsCarrying<LayoutGroup> laidOutRoots_;
};

}  // namespace engine
