#pragma once

#include <memory>
#include <optional>

#include "content/MainScene.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"

/// The app's scene loader: it builds scene 0 (the loading scene) or scene 1 (the game scene)
/// part by part between frames and hands the finished scene to the app, which puts it in place
/// of the active one.
class AppSceneLoader : public engine::SceneLoader {
  public:
    explicit AppSceneLoader(engine::Services& services) : services_(services) {}
    /// A load under way is finished first, so that no half-built scene wakes as it goes.
    ~AppSceneLoader() override;

    std::shared_ptr<const engine::SceneLoad> LoadSceneAsync(int index, Pace pace) override;

    /// The scene a finished load built, with its index; moves an unfinished load on by one part
    /// (every part when it was asked for at once) and gives nothing until it is complete.
    struct Built {
        std::unique_ptr<engine::Scene> scene;
        int index = 0;
    };
    std::optional<Built> Advance();
    /// The load handed over by Advance has replaced the old scene.
    void Finished();

  private:
    struct Progress : engine::SceneLoad {
        float value = 0;
        bool done = false;
        float progress() const override { return value; }
        bool isDone() const override { return done; }
    };
    struct Pending {
        int index = 0;
        Pace pace = Pace::Spread;
        std::shared_ptr<Progress> progress;
        std::unique_ptr<engine::Scene> scene;
        std::optional<engine::Scene::ConstructionScope> building;  ///< ends before the scene goes
        std::optional<SceneBuild> build;
        int parts = 1;
        int built = 0;
    };

    engine::Services& services_;
    std::unique_ptr<Pending> pending_;
    std::shared_ptr<Progress> handedOver_;
};
