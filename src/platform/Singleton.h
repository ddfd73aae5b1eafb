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
        if (registered_ == this) {
            Instance = nullptr;
            registered_ = nullptr;
        }
    }

  protected:
    void Created() override {
        if (registered_ != nullptr && registered_ != this) {
            Log::Warning("a second " + sceneObject().name() + " was destroyed: only one may exist");
            scene().Destroy(sceneObject());
            return;
        }
        Instance = static_cast<T*>(this);
        registered_ = this;
        Behaviour::Created();
    }

  private:
    // The registered object as its base, so it can be recognised while it is being destroyed.
    static inline const Singleton* registered_ = nullptr;
};

}  // namespace engine
