#pragma once

#include <memory>

namespace engine {

/// A scene load under way: its progress from 0 to 1, and whether the new scene has replaced
/// the old one.
class SceneLoad {
  public:
    virtual ~SceneLoad() = default;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
};

/// Loads the app's scenes by index (0 the loading scene, 1 the game scene). A load happens
/// between frames: the new scene is built, then replaces the active one, whose objects are all
/// destroyed except those marked to survive the change.
class SceneLoader {
  public:
    /// How a load spreads over frames: `Spread` builds one part of the scene per frame so that
    /// a screen on show (a loading bar) keeps moving; `AtOnce` builds it whole before the next
    /// frame, when nothing is being watched.
    enum class Pace { Spread, AtOnce };

    virtual ~SceneLoader() = default;
    /// Starts loading a scene; a second request while one is under way returns that one.
    virtual std::shared_ptr<const SceneLoad> LoadSceneAsync(int index, Pace pace) = 0;
};

}  // namespace engine
