#pragma once

#include <algorithm>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace engine {

/// The objects that carry a behaviour of type T, from the scene's list, sorted: asking it is
/// cheaper than casting every behaviour of every object walked, where few objects carry a T.
/// Refilled in place, so what runs every frame asks for no memory once it has grown.
template <class T>
class ObjectsCarrying {
  public:
    ObjectsCarrying() = default;
    explicit ObjectsCarrying(const Scene& scene) { Refill(scene); }

    void Refill(const Scene& scene) {
        objects_.clear();
        scene.ForEachObjectOfType<T>(
            [this](const T* behaviour) { objects_.push_back(&behaviour->sceneObject()); }, true);
        std::sort(objects_.begin(), objects_.end());
    }
    /// The object's own T, as GetComponent finds it.
    const T* Of(const SceneObject& object) const {
        return std::binary_search(objects_.begin(), objects_.end(), &object)
                   ? object.GetComponent<T>()
                   : nullptr;
    }

  private:
    std::vector<const SceneObject*> objects_;
};

}  // namespace engine
