#pragma once

#include "platform/Behaviour.h"

namespace engine {

/// Clips a UI element's descendants to its shown rect: outside it they are neither drawn nor
/// tapped. A scroll view's viewport carries one.
class RectMask : public Behaviour {};

}  // namespace engine
