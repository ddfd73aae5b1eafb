#pragma once

#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

/// What the level-up panel announces for each experience level: a title and an icon per item,
/// in order. It is an announcement only; what a level really unlocks is decided by each
/// catalogue's unlock level. Levels 0 and 1 (and any level outside 0..20) announce nothing.
class LevelUnlockInfo {
  public:
    static constexpr int Length = 21;

    static std::vector<std::string_view> Titles(int level);
    /// The icons, parallel to Titles: catalogue icons, product icons and the named sprites of
    /// the running scene's shared references (nullptr where the scene has none yet).
    static std::vector<const engine::Sprite*> Sprites(int level);
};
