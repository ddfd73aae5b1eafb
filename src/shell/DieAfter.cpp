/*
 * Starts one routine that waits Lifetime seconds, then destroys the object carrying it.
 */
#include "shell/DieAfter.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

void DieAfter::Start() {
    StartCoroutine(Die());
}

engine::Routine DieAfter::Die() {
    co_await engine::WaitSeconds{static_cast<double>(Lifetime)};
    scene().Destroy(sceneObject());
}
