#pragma once

#include "core/Enums.h"

namespace engine {
class SceneObject;
}

/// The scene objects of each rescuable animal: its popup, the animal itself and its prize
/// image. They belong to the running scene, so each lookup reads the shared references of that
/// scene (nullptr when there are none).
class AnimalProperties {
  public:
    static constexpr int Length = Enums::Count<Enums::Animal>();

    static engine::SceneObject* Popups(Enums::Animal animal);
    static engine::SceneObject* Animals(Enums::Animal animal);
    static engine::SceneObject* Prizes(Enums::Animal animal);
};
