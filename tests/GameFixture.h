#pragma once

#include <memory>

#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"

/// A store, a test clock and the services a scene borrows; scenes come and go on the same store,
/// as they do when the player restarts the game.
struct TestWorld {
    std::unique_ptr<engine::PreferenceStore> store = engine::MakeMemoryStore();
    engine::TestClock clock{engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0)};
    engine::Services services{*store, clock};

    TestWorld() { services.randomSeed = 7; }
    std::unique_ptr<engine::Scene> NewScene() { return std::make_unique<engine::Scene>(services); }
};
