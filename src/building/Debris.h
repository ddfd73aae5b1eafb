#pragma once

#include "core/Coord.h"
#include "platform/Behaviour.h"

/// What stands on cells whose stored element the game could not load: the cells stay taken and
/// the record is kept, so nothing is lost by accident, until the player taps the debris and
/// chooses to clear it.
class Debris : public engine::Behaviour {
  public:
    static constexpr const char* MESSAGE =
        "Something here could not be loaded from your save. Clear it to free these cells? "
        "It cannot be brought back.";
    static constexpr const char* BUTTON = "Clear";

    Coord Cell;

    void OnPointerUp(engine::Tap& tap) override;
};
