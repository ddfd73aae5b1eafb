/*
 * Switches the game state; both public methods go through ChangeTo, which tells the layout, if
 * there is one, while CurrentGameState still holds the old state.
 */
#include "core/StateManager.h"

#include "core/LayoutManager.h"

void StateManager::NextState() {
    if (CurrentGameState == Enums::GameState::Initializing) {
        ChangeTo(Enums::GameState::Gameplay);
    }
}

void StateManager::PopState() {
    if (StateStack.empty()) {
        return;
    }
    Enums::GameState top = StateStack.back();
    StateStack.pop_back();
    ChangeTo(top);
}

void StateManager::ChangeTo(Enums::GameState newState) {
    if (LayoutManager* layout = LayoutManager::Instance) {
        layout->ChangeState(CurrentGameState, newState);
    }
    CurrentGameState = newState;
}
