#pragma once

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

/// The island's trash spots, on the sand and in the shallows at the water's edge, each with a
/// piece of its own look. Returns their parent, whose children in order are the spots the trash
/// manager keeps; each spot is named after what lies there.
engine::SceneObject& BuildTrashSpots(engine::SceneObject& island);
