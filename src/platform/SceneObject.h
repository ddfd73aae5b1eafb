#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace engine {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    /// Each tells the scene when the value changes, so that the window draws the object and
    /// what stands below it again.
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);

    Matrix4 LocalMatrix() const {
        return Matrix4::TRS(localPosition_, localRotation_, localScale_);
    }
    /// Made when first asked for and kept until the local values or a parent's change.
    const Matrix4& LocalToWorldMatrix() const;
    const Matrix4& WorldToLocalMatrix() const;

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    /// The world scale, ignoring any shear from rotated parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation().Rotate(Vector3::Forward()); }
    Vector3 TransformPoint(Vector3 local) const {
        return LocalToWorldMatrix().MultiplyPoint(local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocalMatrix().MultiplyPoint(world);
    }

    SceneObject& sceneObject() const { return owner_; }
    /// Changes whenever the world matrix is made again (the object or one above it moved,
    /// turned or rescaled), and is never the same for two transforms: what was worked out from
    /// the transform's place can be kept while it stays the same.
    uint64_t stamp() const { return Current().stamp; }

    /// While one lives, nothing moves, turns or rescales: each transform is checked against its
    /// local values once, not again at every read below it. The window holds one while it draws a
    /// frame, which only reads the scene, and so does a ray. One made while another lives ends
    /// before it, and the outer one holds again after.
    class Still {
      public:
        Still();
        ~Still();
        Still(const Still&) = delete;
        Still& operator=(const Still&) = delete;

      private:
        uint64_t outer_;  ///< the Still that lived when this one was made, or 0
    };

  private:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();

    /// The world matrix as last made, with what it was made from. It is checked against the
    /// local values (and against the parent's stamp) when read: a moved, turned or rescaled
    /// object, or one under a parent that changed, is made again.
    /// What a check reads first comes first, beside the local values, and the matrix a ray
    /// reads next: a ray checks hundreds of these, mostly out of the processor's cache.
    struct WorldCache {
        uint64_t stillChecked = 0;  ///< the Still it was last checked in; 0: none
        uint64_t parentStamp = 0;   ///< the parent's stamp when made; 0 for a root
        uint64_t stamp = 0;         ///< unique to each matrix made; 0 before the first
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Matrix4 world;
        Vector3 lossyScale;  ///< the local scale times the parent's world scale
        bool inverseMade = false;
        Matrix4 inverse;
    };
    /// The cache, made again first if it is stale.
    const WorldCache& Current() const;

    SceneObject& owner_;
    mutable WorldCache cache_;
};

/// A node of the scene: a name, an active flag, a transform, ordered children and behaviours.
/// Objects are created and destroyed through their Scene; a parent owns its children.
class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    /// Child at `index`, or nullptr when there is none.
    SceneObject* child(size_t index) const;
    std::vector<SceneObject*> children() const;
    size_t siblingIndex() const;
    /// Moves this object to `index` among its siblings (past the end: the last place), keeping
    /// the others in order. Child order is drawing and layout order.
    void SetSiblingIndex(size_t index);
    /// The first direct child with this name.
    SceneObject* FindChild(std::string_view childName) const;
    /// Follows child names joined by '/'.
    SceneObject* Find(std::string_view path) const;
    /// Moves this object under `newParent` (nullptr: a root of the scene), as its last child.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Changes whenever any object is switched on or off or moves to another parent: which
    /// objects are shown can be kept until then.
    static uint64_t activationStamp() { return activationStamp_.load(std::memory_order_relaxed); }
    void SetActive(bool active);
    /// Tells the scene that how this object, or what stands below it, is drawn may have changed.
    void Touched();

    /// Destroyed this frame and waiting to be freed.
    bool destroyed() const { return destroyed_; }
    /// Expires when the object is freed: a routine that outlives what it moves checks it first.
    std::weak_ptr<const void> Liveness() const { return liveness_; }

    /// Physics layer of this object's colliders.
    int layer = 0;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        Attach(std::move(behaviour));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& b : behaviours_) {
            if (auto* found = BehaviourAs<T>(b.get()); found && !b->dead_) {
                return found;
            }
        }
        return nullptr;
    }
    /// This object first, then its descendants depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& c : children_) {
            if (T* found = c->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  private:
    friend class Scene;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (const auto& b : behaviours_) {
            if (auto* found = BehaviourAs<T>(b.get()); found && !b->dead_) {
                out.push_back(found);
            }
        }
        for (const auto& c : children_) {
            c->CollectInChildren(out, includeInactive);
        }
    }

    // What every frame asks of every object, next to its transform and first, so that the
    // window's checks of hundreds of objects read as few lines of memory as they can: whether it
    // is shown, and above it.
    bool active_ = true;
    bool destroyed_ = false;
    /// Whether this object and all above it are active, as of `activeStamp_`: asked for every
    /// listed behaviour every frame, while objects are switched on and off rarely.
    mutable bool activeInHierarchy_ = true;
    mutable uint64_t activeStamp_ = 0;
    /// Changes whenever any object is switched on or off or moves to another parent.
    static std::atomic<uint64_t> activationStamp_;
    SceneObject* parent_ = nullptr;
    Transform transform_;
    Scene& scene_;
    /// One past its place in the scene's list of touched objects when last listed; 0: never.
    uint64_t touchedAt_ = 0;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    /// The scene is walking children_ (waking, enabling, disabling or destroying them).
    int walkingChildren_ = 0;
    /// Marks children_ as walked for as long as it lives.
    struct ChildWalk {
        explicit ChildWalk(SceneObject& o) : object(o) { ++object.walkingChildren_; }
        ~ChildWalk() { --object.walkingChildren_; }
        ChildWalk(const ChildWalk&) = delete;
        ChildWalk& operator=(const ChildWalk&) = delete;
        SceneObject& object;
    };
    /// Throws when children_ may not change now, saying what to do instead.
    void CheckChildrenMayChange(const SceneObject& child) const;
    std::shared_ptr<const void> liveness_ = std::make_shared<int>(0);
};

}  // namespace engine
