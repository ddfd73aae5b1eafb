/*
 * Keeps the object tree and works out world poses from local ones. Setters only store a local
 * value and report the object as touched; the world matrix is made when it is next asked for, by
 * comparing stamps up the parent chain. Children are owned by their parent's list and roots by the
 * scene's, so a change of parent moves ownership between two lists. Changes to the tree or to
 * activity give out new stamps, which is how kept answers are found to be out of date, and the
 * scene is told last.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

#include "platform/Scene.h"

namespace engine {

namespace {

/// Bit for bit, so that a kept matrix is exactly the one made afresh.
template <class T>
bool Same(const T& a, const T& b) {
    // Bits differ where values may not: 0.0 and -0.0 count as a change, while a NaN with the same
    // bits does not.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Shared by all transforms, so two made matrices never carry the same stamp. The first handed out
// is 1, which leaves 0 to mean "never made" or "no parent".
std::atomic<uint64_t> lastStamp{0};
/// The Still that lives, or 0.
std::atomic<uint64_t> still{0};
std::atomic<uint64_t> lastStill{0};

}  // namespace

Transform::Still::Still() : outer_(still.load(std::memory_order_relaxed)) {
    // Each Still gets a fresh number, so a check made under an earlier one does not count. Stills
    // may nest, but must end in reverse order, since each puts back the number it found.
    still.store(lastStill.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

Transform::Still::~Still() {
    still.store(outer_, std::memory_order_relaxed);
}

const Transform::WorldCache& Transform::Current() const {
    const uint64_t stillNow = still.load(std::memory_order_relaxed);
    // Under a Still, one check per transform is enough: neither local values nor parents are
    // looked at again. A local value set after that check stays out of this cache until the Still
    // ends.
    if (stillNow != 0 && cache_.stillChecked == stillNow) {
        return cache_;
    }
    cache_.stillChecked = stillNow;
    const WorldCache* parent = nullptr;
    if (SceneObject* parentObject = owner_.parent()) {
        // The parent is brought up to date first, and so on up to the root, so its stamp already
        // reflects any change above it.
        parent = &parentObject->transform().Current();
    }
    const uint64_t parentStamp = parent ? parent->stamp : 0;
    // The cache holds if the parent's matrix and the three local values are those it was made
    // from. If the parent is remade and its stamp goes from 5 to 9, a child that noted 5 is remade
    // too; as stamps are unique, another parent also shows.
    if (cache_.stamp != 0 && cache_.parentStamp == parentStamp &&
        Same(cache_.position, localPosition_) && Same(cache_.rotation, localRotation_) &&
        Same(cache_.scale, localScale_)) {
        return cache_;
    }
    cache_.position = localPosition_;
    cache_.rotation = localRotation_;
    cache_.scale = localScale_;
    cache_.parentStamp = parentStamp;
    cache_.stamp = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
    // The inverse belongs to the old matrix; it is made again only if someone asks for it.
    cache_.inverseMade = false;
    cache_.world = parent ? parent->world * LocalMatrix() : LocalMatrix();
    cache_.lossyScale = parent ? Vector3::Scale(localScale_, parent->lossyScale) : localScale_;
    return cache_;
}

void Transform::SetLocalPosition(Vector3 position) {
    if (!Same(localPosition_, position)) {
        localPosition_ = position;
        owner_.Touched();
    }
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (!Same(localRotation_, rotation)) {
        localRotation_ = rotation;
        owner_.Touched();
    }
}

void Transform::SetLocalScale(Vector3 scale) {
    if (!Same(localScale_, scale)) {
        localScale_ = scale;
        owner_.Touched();
    }
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    return Current().world;
}

const Matrix4& Transform::WorldToLocalMatrix() const {
    Current();
    if (!cache_.inverseMade) {
        cache_.inverse = cache_.world.Inverse();
        cache_.inverseMade = true;
    }
    return cache_.inverse;
}

Vector3 Transform::position() const {
    // Goes through the parent's matrix alone, so this object's own matrix need not be made.
    if (SceneObject* parent = owner_.parent()) {
        return parent->transform().TransformPoint(localPosition_);
    }
    return localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const SceneObject* parent = owner_.parent();
    SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    if (SceneObject* parent = owner_.parent()) {
        return parent->transform().rotation() * localRotation_;
    }
    return localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const SceneObject* parent = owner_.parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(parent ? parent->transform().rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    return Current().lossyScale;
}

SceneObject::SceneObject(Scene& scene, std::string name)
    : transform_(*this), scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> result;
    result.reserve(children_.size());
    for (const auto& c : children_) {
        result.push_back(c.get());
    }
    return result;
}

size_t SceneObject::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
    const size_t from = siblingIndex();
    // An index past the end means the last place. The list holds at least this object, so the
    // subtraction cannot wrap.
    const size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        // Moving from 1 to 3 turns A B C D into A C D B; the branch below, from 3 to 1, gives A D
        // B C.
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name_ == childName) {
            return c.get();
        }
    }
    return nullptr;
}

// Takes the first child of each name and never goes back to try a namesake. An empty path gives
// this object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        current = current->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::CheckChildrenMayChange(const SceneObject& child) const {
    // Adding or removing a child would upset a walk over the same list, so it is refused while the
    // count is above zero.
    if (walkingChildren_ > 0) {
        throw std::logic_error("cannot add or move " + child.name_ + " under " + name_ +
                               " while the scene walks " + name_ +
                               "'s children (waking, enabling, disabling or destroying "
                               "them): create or move it once that is done, from Start, "
                               "Update or a routine");
    }
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // All refusals come before the first change, so a throw leaves the tree as it was.
    for (SceneObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            throw std::logic_error("cannot put " + name_ + " under " + newParent->name_ +
                                   ": an object cannot be its own ancestor; move " +
                                   newParent->name_ + " out from under " + name_ + " first");
        }
    }
    if (parent_ != nullptr) {
        parent_->CheckChildrenMayChange(*this);
    }
    if (newParent != nullptr) {
        newParent->CheckChildrenMayChange(*this);
    }
    // The world pose and activity must be read while the old parent is still linked.
    Vector3 worldPosition = transform_.position();
    Quaternion worldRotation = transform_.rotation();
    Vector3 worldScale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    scene_.hierarchyStamp_ = Scene::NextHierarchyStamp();
    scene_.parentStamp_ = Scene::NextHierarchyStamp();
    activationStamp_.fetch_add(1, std::memory_order_relaxed);
    (newParent ? newParent->children_ : scene_.roots_).push_back(std::move(self));

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3::One();
        // World scale 6 under a parent of scale 2 gives local 3. Under a parent scale of 0 no
        // local value would do, so the 6 is kept as it is.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocalScale({divide(worldScale.x, parentScale.x),
                                  divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
    }
    // Needed even if no setter reported a change: with the local values kept, the new parent still
    // moves the object.
    Touched();
    if (bool nowActive = activeInHierarchy(); nowActive != wasActive) {
        scene_.ActivationChanged(*this, nowActive);
    }
}

void SceneObject::Touched() {
    scene_.Touched(*this);
}

std::atomic<uint64_t> SceneObject::activationStamp_{1};

bool SceneObject::activeInHierarchy() const {
    // One stamp serves all objects: any change of activity or parent makes each work out its
    // answer once more, when next asked.
    const uint64_t stamp = activationStamp_.load(std::memory_order_relaxed);
    if (activeStamp_ != stamp) {
        activeInHierarchy_ = active_ && (parent_ == nullptr || parent_->activeInHierarchy());
        activeStamp_ = stamp;
    }
    return activeInHierarchy_;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    bool wasActive = activeInHierarchy();
    active_ = active;
    activationStamp_.fetch_add(1, std::memory_order_relaxed);
    // Under an inactive parent only the object's own flag changes, and the scene is not told.
    if (bool nowActive = activeInHierarchy(); nowActive != wasActive) {
        scene_.ActivationChanged(*this, nowActive);
    }
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    // Set before registering, because the scene reaches the object through its behaviour.
    behaviour->object_ = this;
    Behaviour& ref = *behaviour;
    behaviours_.push_back(std::move(behaviour));
    scene_.hierarchyStamp_ = Scene::NextHierarchyStamp();
    scene_.Register(ref);
}

}  // namespace engine
