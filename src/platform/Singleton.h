#pragma once

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace engine {

/// The one behaviour of type T in the running scene. The first object created registers itself
/// as Instance; a later one destroys its whole scene object without waking. Instance is cleared
/// when its object is freed, so the next load of a scene registers that scene's object.
template <class T>
class Singleton : public Behaviour {
  public:
    static inline T* Instance = nullptr;

    ~Singleton() override {
        if (Instance == static_cast<T*>(this)) {
            Instance = nullptr;
        }
    }

  protected:
    void Created() override {
        if (Instance != nullptr && Instance != static_cast<T*>(this)) {
            Log::Warning("a second " + sceneObject().name() + " was destroyed: only one may exist");
            scene().Destroy(sceneObject());
            return;
        }
        Instance = static_cast<T*>(this);
        Behaviour::Created();
    }
};

}  // namespace engine
