#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/Routine.h"

namespace engine {

class Scene;
class SceneObject;
class Tap;

/// How often a behaviour's Update changes the picture on its own, between inputs and timers. The
/// window reads it to wait instead of drawing the same frame again.
enum class Redraw : uint8_t {
    Still,    ///< changes nothing shown, or only what follows the clock's seconds or another change
    Ambient,  ///< slow endless scenery (waves, turning blades): a calm frame rate shows it well
    Moving,   ///< changes the picture every frame (a flight, a turn): drawn at the display's pace
};

/// A behaviour attached to a scene object. The scene calls, in this order: Awake when the
/// behaviour is created (after the whole template or scene it belongs to has been built), OnEnable
/// whenever it becomes active, Start before the first frame in which it is active, Update once per
/// frame while active, OnDisable when it stops being active, and OnDestroy when its object is
/// freed at the end of the frame in which it was destroyed.
class Behaviour {
  public:
    virtual ~Behaviour() = default;
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    SceneObject& sceneObject() const { return *object_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine hosted by this behaviour: it runs at once up to its first wait, then once
    /// per frame; it stops when this behaviour's object is deactivated or destroyed.
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

    /// How often this behaviour needs the picture drawn again now. One with an Update of its
    /// own moves every frame unless it says otherwise; one without is still. A behaviour that
    /// says nothing of its own reaches this one, which notes it (so an override never calls it).
    virtual Redraw redraw() const {
        ownRedraw_ = false;
        return ownUpdate_ ? Redraw::Moving : Redraw::Still;
    }

    /// Called when a pointer press or release lands on this object's collider (world objects).
    /// The release hands on the tap it carries, which this behaviour takes or leaves.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp(Tap& /*tap*/) {}

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// A behaviour that has no Update of its own reaches this one, which notes it.
    virtual void Update(float /*dt*/) { ownUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The app went to the background (true) or came back (false); active behaviours hear it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The app quits in an orderly way (the window closed, the driver's script ended, a
    /// termination signal); active behaviours hear it before anything is torn down.
    virtual void OnApplicationQuit() {}

    /// The engine's hook at creation; singletons use it to register before Awake.
    virtual void Created() { Awake(); }

    /// Tells the scene that how this behaviour's object is drawn may have changed.
    void TouchObject() const;

  private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    uint64_t serial_ = 0;  ///< creation order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;      ///< OnEnable ran without a matching OnDisable
    bool dead_ = false;              ///< destroyed; skipped by every loop until freed
    bool ownUpdate_ = true;          ///< until its first frame shows that it has none
    mutable bool ownRedraw_ = true;  ///< until the scene's first look at it shows it has none
};

/// The behaviour as a T, or nullptr, as dynamic_cast answers. Whether a behaviour is a T depends
/// only on its dynamic type, so that is cast once per type and kept: a cast walks the class tree
/// and compares type names, and a walk of the UI asks every object it passes.
template <class T>
T* BehaviourAs(Behaviour* behaviour) {
    struct Known {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    // Indexed by the type's address; two types that meet in a slot are cast again in turn.
    thread_local std::array<Known, 64> known;
    const std::type_info* type = &typeid(*behaviour);
    Known& slot = known[(reinterpret_cast<uintptr_t>(type) >> 4) % known.size()];
    if (slot.type != type) {
        slot = {type, dynamic_cast<T*>(behaviour) != nullptr};
    }
    if (!slot.is) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        return static_cast<T*>(behaviour);
    } else {
        return dynamic_cast<T*>(behaviour);  // an interface beside Behaviour
    }
}

}  // namespace engine
