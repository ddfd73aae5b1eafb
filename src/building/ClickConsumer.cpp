#include "building/ClickConsumer.h"

#include "building/BaseClickHandler.h"

namespace {

void DropPendingTap() {
    if (BaseClickHandler* handler = BaseClickHandler::Instance) {
        handler->SetDown(false);
    }
}

}  // namespace

void ClickConsumer::OnPointerPress(const engine::PointerEventData&) {
    DropPendingTap();
}

void ClickConsumer::OnPointerRelease(const engine::PointerEventData&) {
    DropPendingTap();
}
