#pragma once

#include <filesystem>
#include <system_error>

#include "platform/PreferenceStore.h"

/// Leaves in `dataDir` the save of a player who accepted the privacy policy and saw the opening
/// video and has seen Mossa's tutorials, so the game starts straight on the island with nothing
/// in the way, as tests of the island expect.
inline void SeedAcceptedSave(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    auto store = engine::OpenSqliteStore((dataDir / "prefs.sqlite3").string());
    store->SetInt("ppl", 1);
    store->SetString("video", "0");
    store->SetString("TutorialShown",
                     "[true,true,true,true,true,true,true,true,true,true,true,true]");
}
