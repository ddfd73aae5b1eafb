#pragma once

#include "core/MapElement.h"

/// The slot machine standing on the island: a tap opens the slot machine's panel. Only one can
/// be built. Its record holds only its type and position.
class Slots : public MapElement {
  public:
    static constexpr Enums::MachineName Name = Enums::MachineName::Slots;

    void Save() override;
    void OnPointerUp(engine::Tap& tap) override;

  protected:
    void Awake() override;
    void Start() override;
};
