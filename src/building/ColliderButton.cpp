#include "building/ColliderButton.h"

#include "building/BaseClickHandler.h"

void ColliderButton::OnPointerUp() {
    BaseClickHandler* handler = BaseClickHandler::Instance;
    if (handler == nullptr || !handler->Down()) {
        return;
    }
    handler->SetDown(false);
    OnClick.Invoke();
}
