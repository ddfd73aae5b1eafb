#pragma once

#include <vector>

#include "core/Enums.h"
#include "platform/Singleton.h"

/// The game-wide state: Initializing until the main scene has started, then Gameplay.
class StateManager : public engine::Singleton<StateManager> {
  public:
    std::vector<Enums::GameState> StateStack;
    Enums::GameState CurrentGameState = Enums::GameState::Initializing;

    /// Initializing becomes Gameplay; any other state stays.
    void NextState();
    /// The top of the stack becomes the current state.
    void PopState();

  protected:
    void Start() override { NextState(); }

  private:
    void ChangeTo(Enums::GameState newState);
};
