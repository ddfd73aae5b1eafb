#pragma once

#include "platform/Behaviour.h"

/// A piece of trash lying at one of the island's trash spots. A tap puts it into the first
/// recycle bin with room for it; the spot stays clean until the trash manager litters it again.
/// A pickup raises UnifiedEvents::OnTrashCollected. While TrashManager::ByPassBaseClickHandler is
/// set (the trash tutorial's step), a piece takes the tap even when the world is blocked.
class Trash : public engine::Behaviour {
  public:
    /// Picks the piece up: into the first bin with room, or tells the player why it cannot.
    void Collect();
    void OnPointerUp(engine::Tap& tap) override;

  protected:
    void Start() override;
};
