#pragma once

#include <string>

#include "platform/Behaviour.h"

/// The experience level's badge in the top bar. A tap bounces it and tells, in the info popup,
/// how much experience is left to the next level.
class LevelBadge : public engine::Behaviour {
  public:
    static constexpr const char* TRIGGER = "bounce";

    void Tapped();
    /// "Level 5\n80 more experience to reach level 6.", or the last level's own line.
    static std::string Text();
};
