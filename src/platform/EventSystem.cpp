/*
 * Turns pointer presses, moves and releases into calls on UI handlers or on the world. PointerDown
 * decides which side owns the press and stores that in gesture_, together with the UI handlers it
 * found; moves and the release then follow this record and do not choose again. Handlers can
 * destroy objects or start another press, so the gesture holds them with liveness tokens and is
 * copied and cleared before a UI release is told. UI hits depend on layout, which RaycastUi brings
 * up to date before it walks the trees.
 */
#include "platform/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/LayoutGroup.h"
#include "platform/Physics.h"
#include "platform/PreferenceStore.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Tap.h"
#include "platform/Ui.h"
#include "platform/WorldPointerReceiver.h"

namespace engine {

namespace {

// Each later match overwrites `hit`, so what remains after the walk was drawn last.
struct UiHitTest {
    Vector2 point;
    SceneObject* hit = nullptr;
};

/// Walks the tree in drawing order and keeps the last raycast target under the point.
void RaycastTree(const SceneObject& object, UiHitTest& test) {
    if (!object.activeSelf() || object.destroyed()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts) {
        return;
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        const bool inside = rect->ShownRect().Contains(test.point);
        if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
            // Ends the whole subtree. Without a mask a miss does not stop the walk, since children
            // may reach outside their parent's rectangle.
            if (!inside) {
                return;
            }
        }
        const Image* image = object.GetComponent<Image>();
        if (inside && image && image->enabled() && image->raycastTarget) {
            test.hit = const_cast<SceneObject*>(&object);
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        RaycastTree(*object.child(i), test);
    }
}

}  // namespace

void EventSystem::Awake() {
    // A full island has thousands of behaviours: list what a tap looks for while the game
    // starts, not on the player's first tap.
    scene().ListObjectsOfType<RectTransform>();
    scene().ListObjectsOfType<LayoutGroup>();
}

void EventSystem::Start() {
    // The trees a tap walks are found in full once, as the game starts; taps then only catch up.
    uiRoots_.Follow(scene());
    laidOutRoots_.Follow(scene());
}

EventSystem* EventSystem::Current(const Scene& scene) {
    return scene.FindObjectOfType<EventSystem>();
}

// Disabled behaviours are passed over, so an ancestor may handle the event instead. A null target
// gives an empty Held, whose get() is nullptr.
template <class H>
EventSystem::Held<H> EventSystem::FindHandler(SceneObject* target) {
    for (SceneObject* o = target; o; o = o->parent()) {
        for (const auto& behaviour : o->behaviours()) {
            if (auto* handler = BehaviourAs<H>(behaviour.get());
                handler && behaviour->isActiveAndEnabled()) {
                return {handler, o->Liveness()};
            }
        }
    }
    return {};
}

SceneObject* EventSystem::RaycastUi(Vector2 canvasPixel) const {
    // Rectangles must be in their final places before they are tested against the point.
    LayoutGroup::LayoutScene(scene(), laidOutRoots_);
    uiRoots_.Follow(scene());
    UiHitTest test{Canvas::CanvasToUnits(canvasPixel)};
    // Only an object with a RectTransform is hit, so the world's trees are not walked.
    for (size_t i = 0; i < scene().rootCount(); ++i) {
        if (const SceneObject* root = scene().root(i); uiRoots_.Holds(*root)) {
            RaycastTree(*root, test);
        }
    }
    return test.hit;
}

// The delta is measured from gesture_.lastPixel, so the event must be built before that is moved
// on. A press target that has died since is given as nullptr.
PointerEventData EventSystem::UiEvent(Vector2 canvasPixel) const {
    PointerEventData event;
    event.position = Canvas::CanvasToUnits(canvasPixel);
    event.pressPosition = Canvas::CanvasToUnits(gesture_.pressPixel);
    event.delta = event.position - Canvas::CanvasToUnits(gesture_.lastPixel);
    event.pressTarget = gesture_.targetAlive.expired() ? nullptr : gesture_.target;
    return event;
}

void EventSystem::PointerDown(Vector2 canvasPixel) {
    // Every write one pointer event causes, in whichever handler, commits together.
    StoreBatch input(scene().services().store());
    if (gesture_.active) {
        PointerUp(gesture_.lastPixel);  // a second press ends the first where it was
    }
    gesture_ = {};
    gesture_.active = true;
    gesture_.pressPixel = canvasPixel;
    gesture_.lastPixel = canvasPixel;
    SceneObject* target = RaycastUi(canvasPixel);
    if (target == nullptr) {
        // onUi stays false, which sends the later moves and the release to the world too.
        WorldDown(canvasPixel);
        return;
    }
    gesture_.onUi = true;
    gesture_.target = target;
    gesture_.targetAlive = target->Liveness();
    // These are found before the press handler runs, so what it changes in the tree does not alter
    // who hears the rest. Each search is separate: a click may go to a button and the drag to a
    // list above it.
    gesture_.release = FindHandler<PointerReleaseHandler>(target);
    gesture_.click = FindHandler<PointerClickHandler>(target);
    gesture_.drag = FindHandler<DragHandler>(target);
    if (PointerPressHandler* press = FindHandler<PointerPressHandler>(target).get()) {
        press->OnPointerPress(UiEvent(canvasPixel));
    }
}

void EventSystem::PointerMove(Vector2 canvasPixel) {
    StoreBatch input(scene().services().store());
    if (!gesture_.active) {
        return;
    }
    if (!gesture_.onUi) {
        WorldMove(canvasPixel);
        gesture_.lastPixel = canvasPixel;
        return;
    }
    const PointerEventData event = UiEvent(canvasPixel);
    gesture_.lastPixel = canvasPixel;
    if (!gesture_.dragging) {
        // Measured from the press, not from the last move, so many small steps add up. An offset
        // of (6, 8) is exactly 10 and may still be a tap.
        if ((canvasPixel - gesture_.pressPixel).Magnitude() <= kDragThreshold) {
            return;
        }
        // Set even when nothing handles drags, so that the release gives no click.
        gesture_.dragging = true;  // a press that travelled is no tap
        if (DragHandler* drag = gesture_.drag.get()) {
            drag->OnBeginDrag(event);
        }
        // The move that crosses the threshold gives OnBeginDrag alone; OnDrag starts with the next
        // one.
        return;
    }
    if (DragHandler* drag = gesture_.drag.get()) {
        drag->OnDrag(event);
    }
}

void EventSystem::Zoom(Vector2 canvasPixel, float factor) {
    // A pinch is never a tap, whatever its first finger does.
    if (gesture_.active) {
        DropTap();
    }
    if (worldReceiver_ != nullptr && RaycastUi(canvasPixel) == nullptr) {
        worldReceiver_->Zoom(factor);
    }
}

void EventSystem::PointerUp(Vector2 canvasPixel) {
    StoreBatch input(scene().services().store());
    if (!gesture_.active) {
        return;
    }
    // The release point counts as a last move, so a press that jumps past the threshold straight
    // to its release is still a drag.
    PointerMove(canvasPixel);
    if (!gesture_.onUi) {
        WorldUp(canvasPixel);
        // Cleared after WorldUp, which needs the drag and dropped-tap flags.
        gesture_ = {};
        return;
    }
    const PointerEventData event = UiEvent(canvasPixel);
    const Gesture ended = gesture_;
    gesture_ = {};  // the handlers below may start the next press
    if (PointerReleaseHandler* release = ended.release.get()) {
        release->OnPointerRelease(event);
    }
    if (ended.dragging) {
        if (DragHandler* drag = ended.drag.get()) {
            drag->OnEndDrag(event);
        }
        return;
    }
    PointerClickHandler* click = ended.click.get();
    // The handlers are compared, not the objects hit: pressing a button's label and releasing on
    // its icon clicks it, while sliding off to another button does not. The raycast sees the UI as
    // the release handler left it.
    if (click && FindHandler<PointerClickHandler>(RaycastUi(canvasPixel)).get() == click) {
        click->OnPointerClick(event);
    }
}

Vector2 EventSystem::ScreenPoint(Vector2 canvasPixel) const {
    return Canvas::CanvasToScreen(canvasPixel, scene().screenSize);
}

void EventSystem::TellWorldObject(Vector2 canvasPixel, Tap* tap) const {
    const Camera* camera = Camera::Main(scene());
    if (camera == nullptr) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(ScreenPoint(canvasPixel));
    const auto hit =
        Physics::Raycast(scene(), ray, camera->farClipPlane, scene().layers().GetMask({"default"}));
    if (!hit) {
        return;
    }
    SceneObject& object = hit->collider->sceneObject();
    // Copied, since a listener may change the object's own list while the loop runs.
    std::vector<Behaviour*> listeners;
    for (const auto& behaviour : object.behaviours()) {
        listeners.push_back(behaviour.get());
    }
    const auto alive = object.Liveness();
    for (Behaviour* listener : listeners) {
        // The token is asked first, because `object` is a reference that may not be touched once
        // its object is gone.
        if (alive.expired() || object.destroyed()) {
            return;
        }
        if (!listener->isActiveAndEnabled()) {
            continue;
        }
        if (tap == nullptr) {
            listener->OnPointerDown();
        } else {
            listener->OnPointerUp(*tap);
        }
    }
}

void EventSystem::WorldDown(Vector2 canvasPixel) {
    TellWorldObject(canvasPixel, nullptr);
    if (worldReceiver_) {
        worldReceiver_->Down(ScreenPoint(canvasPixel));
    }
}

void EventSystem::WorldMove(Vector2 canvasPixel) {
    // Once a drag has begun, short moves count too, even back at the press point. Unlike on the UI
    // side, the crossing move itself is passed on as a drag.
    if (!gesture_.dragging && (canvasPixel - gesture_.pressPixel).Magnitude() <= kDragThreshold) {
        return;
    }
    gesture_.dragging = true;
    if (worldReceiver_) {
        worldReceiver_->Drag(ScreenPoint(canvasPixel));
    }
}

void EventSystem::WorldUp(Vector2 canvasPixel) {
    Tap tap(!gesture_.dragging && !gesture_.tapDropped);
    if (worldReceiver_ && !worldReceiver_->ObjectsTakeTaps()) {
        // Must come before the object hears the release, which is handed this same tap.
        tap.HoldBack();
    }
    TellWorldObject(canvasPixel, &tap);
    if (worldReceiver_) {
        // The receiver comes last, so it sees what the object's listeners did with the tap.
        worldReceiver_->Up(ScreenPoint(canvasPixel), tap);
    }
}

}  // namespace engine
