#pragma once

#include <string_view>

namespace engine {
class SceneObject;
}

/// A building's answer to a tap, so the player sees it was heard: its pictures give a short
/// bounce. The templates give the pictures that bounce an animator with this trigger.
namespace Bounce {

inline constexpr std::string_view TRIGGER = "bounce";

/// Bounces every shown picture under the building's root whose animator knows the trigger.
void Play(engine::SceneObject& root);

}  // namespace Bounce
