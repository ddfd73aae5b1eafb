#pragma once

#include <string>
#include <vector>

#include "platform/Routine.h"

/// What the HUD asks of the guide character Mossa while the tutorial director is not in the
/// game. The director implements it and registers itself with HUDManager::SetGuide; until it
/// does, the HUD speaks the help texts on its own speech panel and an info popup unblocks the UI
/// as soon as it is shown.
class GuidePort {
  public:
    virtual ~GuidePort() = default;

    /// Mossa slides in beside the info popup; the routine ends when she has arrived.
    virtual engine::Routine MossaSee() = 0;
    /// Mossa leaves the info popup; the routine ends when she has gone.
    virtual engine::Routine MossaDontSee() = 0;
    /// Mossa speaks the texts one tap at a time; the routine ends after the last.
    virtual engine::Routine TextTutorial(std::vector<std::string> messages) = 0;
};
