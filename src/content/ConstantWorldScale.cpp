/*
 * Cancels the parent's world scale by giving the object its inverse on each axis: under a parent
 * scaled by 2 it gets 0.5.
 */
#include "content/ConstantWorldScale.h"

#include "platform/SceneObject.h"

void ConstantWorldScale::Apply() {
    engine::SceneObject* parent = sceneObject().parent();
    if (parent == nullptr) {
        return;
    }
    engine::Vector3 outer = parent->transform().lossyScale();
    // Zero has no inverse, so that axis falls back to 1.
    auto inverse = [](float s) { return s != 0 ? 1.0f / s : 1.0f; };
    sceneObject().transform().SetLocalScale({inverse(outer.x), inverse(outer.y), inverse(outer.z)});
}
