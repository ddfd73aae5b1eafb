#pragma once

#include "core/MapElement.h"

/// The tidal energy machine: built once, it shortens the runs of every workshop standing when
/// it starts by 10%. Its record holds only its type and position.
class TidalEnergy : public MapElement {
  public:
    static constexpr Enums::MachineName Name = Enums::MachineName::TidalEnegry;
    static constexpr float SpeedUp = 0.9f;

    void Save() override;

  protected:
    void Awake() override;
    void Start() override;
};
