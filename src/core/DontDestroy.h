#pragma once

#include "platform/Behaviour.h"

/// Marks its scene object (a root) to survive the loading of another scene: the scene loader
/// destroys every other object of the old scene and keeps this one running, as the session log
/// keeps running from the loading scene into the game scene.
class DontDestroy : public engine::Behaviour {};
