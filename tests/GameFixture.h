#pragma once

#include <memory>

#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"

/// Marks every one of Mossa's tutorials as seen, so the game plays on an idle HUD with no tour.
inline void MarkTutorialsSeen(engine::PreferenceStore& store) {
    store.SetString("TutorialShown",
                    "[true,true,true,true,true,true,true,true,true,true,true,true]");
}

/// A store, a test clock and the services a scene borrows; scenes come and go on the same store,
/// as they do when the player restarts the game. Its player has seen the tutorials.
struct TestWorld {
    std::unique_ptr<engine::PreferenceStore> store = engine::MakeMemoryStore();
    engine::TestClock clock{engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0)};
    engine::Services services{*store, clock};

    TestWorld() {
        services.randomSeed = 7;
        MarkTutorialsSeen(*store);
    }
    std::unique_ptr<engine::Scene> NewScene() { return std::make_unique<engine::Scene>(services); }
};
