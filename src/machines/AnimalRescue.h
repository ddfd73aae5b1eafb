#pragma once

#include "core/MapElement.h"

/// The animal rescue and cleaning station: built once, it is what cleaning an oily animal needs.
/// It has no tap of its own. Its record holds only its type and position.
class AnimalRescue : public MapElement {
  public:
    static constexpr Enums::MachineName Name = Enums::MachineName::AnimalRescue;

    void Save() override;

  protected:
    void Awake() override;
    void Start() override;
};
