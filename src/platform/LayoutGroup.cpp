#include "platform/LayoutGroup.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace engine {

namespace {

/// `object` is active in the hierarchy; so is a child that is active itself.
void CollectInnerFirst(SceneObject& object, std::vector<LayoutGroup*>& groups) {
    for (size_t i = 0; i < object.childCount(); ++i) {
        if (SceneObject& child = *object.child(i); child.activeSelf()) {
            CollectInnerFirst(child, groups);
        }
    }
    for (const auto& behaviour : object.behaviours()) {
        if (auto* group = BehaviourAs<LayoutGroup>(behaviour.get());
            group && group->isActiveAndEnabled()) {
            groups.push_back(group);
        }
    }
}

}  // namespace

void LayoutGroup::LayoutTree(SceneObject& root) {
    std::vector<LayoutGroup*> groups;
    if (root.activeInHierarchy()) {
        CollectInnerFirst(root, groups);
    }
    // Heights flow up (an inner group fits its items first) and widths flow down (its parent
    // then stretches it); the second pass lays out an inner group again at its new width.
    for (int pass = 0; pass < 2; ++pass) {
        for (LayoutGroup* group : groups) {
            group->Layout();
        }
    }
}

void LayoutGroup::LayoutScene(const Scene& scene) {
    RootsCarrying<LayoutGroup> laidOut;
    LayoutScene(scene, laidOut);
}

void LayoutGroup::LayoutScene(const Scene& scene, RootsCarrying<LayoutGroup>& laidOut) {
    // Trees without a layout group, the world's, are not walked.
    laidOut.Follow(scene);
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        SceneObject* root = scene.root(i);
        if (!root->destroyed() && laidOut.Holds(*root)) {
            LayoutTree(*root);
        }
    }
}

RectTransform* LayoutGroup::OwnRect() const {
    return sceneObject().GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> result;
    const SceneObject& object = sceneObject();
    for (size_t i = 0; i < object.childCount(); ++i) {
        const SceneObject* child = object.child(i);
        if (!child->activeSelf() || child->destroyed()) {
            continue;
        }
        if (auto* rect = child->GetComponent<RectTransform>()) {
            result.push_back(rect);
        }
    }
    return result;
}

void LayoutGroup::Place(RectTransform& child, float left, float top, float width, float height) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = {width, height};
    child.anchoredPosition = {left + width * child.pivot.x, -(top + height * (1 - child.pivot.y))};
}

}  // namespace engine
