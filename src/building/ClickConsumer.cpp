/*
 * Drops the scene's pending tap on both press and release, and does nothing when the scene has no
 * current event system.
 */
#include "building/ClickConsumer.h"

#include "platform/EventSystem.h"

void ClickConsumer::DropPendingTap() {
    if (engine::EventSystem* events = engine::EventSystem::Current(scene())) {
        events->DropTap();
    }
}

void ClickConsumer::OnPointerPress(const engine::PointerEventData&) {
    DropPendingTap();
}

void ClickConsumer::OnPointerRelease(const engine::PointerEventData&) {
    DropPendingTap();
}
