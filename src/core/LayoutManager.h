#pragma once

#include "core/Enums.h"
#include "platform/Singleton.h"

/// Told of every change of game state; the layouts of this game do not depend on it.
class LayoutManager : public engine::Singleton<LayoutManager> {
  public:
    void ChangeState(Enums::GameState /*currentState*/, Enums::GameState /*newState*/) {}
};
