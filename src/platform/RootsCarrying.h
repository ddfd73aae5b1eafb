#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace engine {

/// The roots whose trees hold a behaviour of type T, shown or hidden, kept beside the scene: a
/// walk that only looks for T passes the other trees by. It catches up with the behaviours made
/// since it last looked, rather than asking every T again at every tap (a harvest's flight adds
/// UI every frame), and looks again in full only when an object has moved to another parent.
///
/// It may still name a root whose last T has gone, or one freed whose memory a new root took,
/// until it next looks in full; it never misses a root that holds a T. A walk of a tree without
/// a T finds nothing in it, so the answer is the same.
template <class T>
class RootsCarrying {
  public:
    /// Catches up with the scene's hierarchy as it is now.
    void Follow(const Scene& scene) {
        if (scene.hierarchyStamp() == stamp_) {
            return;
        }
        if (scene.parentStamp() != parentStamp_) {
            FindAll(scene);
        } else {
            // The roots that went are dropped, so the list does not grow with every tree that
            // comes and goes.
            kept_.clear();
            for (size_t i = 0; i < scene.rootCount(); ++i) {
                if (const SceneObject* root = scene.root(i); Holds(*root)) {
                    kept_.push_back(root);
                }
            }
            roots_.swap(kept_);
            scene.template ForEachObjectOfTypeSince<T>(
                serial_, [this](const T* behaviour) { Add(RootOf(behaviour->sceneObject())); });
        }
        std::sort(roots_.begin(), roots_.end());
        stamp_ = scene.hierarchyStamp();
        parentStamp_ = scene.parentStamp();
        serial_ = scene.lastSerial();
    }
    /// Whether `root`'s tree may hold a T, as of the last Follow.
    bool Holds(const SceneObject& root) const {
        return std::binary_search(roots_.begin(), roots_.end(), &root);
    }

  private:
    static const SceneObject* RootOf(const SceneObject& object) {
        const SceneObject* root = &object;
        while (root->parent() != nullptr) {
            root = root->parent();
        }
        return root;
    }
    void Add(const SceneObject* root) {
        if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) {
            roots_.push_back(root);
        }
    }
    void FindAll(const Scene& scene) {
        roots_.clear();
        const SceneObject* last = nullptr;
        scene.ForEachObjectOfType<T>(
            [&](const T* behaviour) {
                // In creation order a behaviour often sits on the last one's object, or on a
                // child or a sibling of it, whose root is known.
                const SceneObject& object = behaviour->sceneObject();
                const SceneObject* parent = object.parent();
                const bool near = last != nullptr && (&object == last || parent == last ||
                                                      (parent && parent == last->parent()));
                if (!near) {
                    Add(RootOf(object));
                }
                last = &object;
            },
            true);
    }

    // Stamps are never 0, so the first Follow looks in full.
    uint64_t stamp_ = 0;
    uint64_t parentStamp_ = 0;
    uint64_t serial_ = 0;  ///< the newest behaviour seen
    std::vector<const SceneObject*> roots_;
    std::vector<const SceneObject*> kept_;  ///< reused while the roots that went are dropped
};

}  // namespace engine
