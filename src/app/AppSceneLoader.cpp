/*
 * Runs one scene build at a time, as a coroutine that Advance moves on. LoadSceneAsync starts it
 * and shares a progress object with the caller. Advance raises that object's value and, once the
 * build ends, gives up the scene and keeps the progress in handedOver_. Finished then marks it
 * done, so it has to follow the Advance that returned a scene.
 */
#include "app/AppSceneLoader.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/LoadingScene.h"

namespace {

// The co_return makes this a coroutine, so the plain builder can be stepped with Next just like
// the main scene's build.
SceneBuild BuildLoadingSceneWhole(engine::Scene& scene) {
    BuildLoadingScene(scene);
    co_return;
}

/// The build of a scene and its number of parts.
std::pair<SceneBuild, int> BuildOf(int index, engine::Scene& scene) {
    switch (index) {
        case 0:
            return {BuildLoadingSceneWhole(scene), 1};
        case 1:
            return {BuildMainSceneInParts(scene), MAIN_SCENE_PARTS};
        default:
            throw std::invalid_argument("the game has scenes 0 and 1, not " +
                                        std::to_string(index));
    }
}

}  // namespace

std::shared_ptr<const engine::SceneLoad> AppSceneLoader::LoadSceneAsync(int index, Pace pace) {
    // A request made during a load gets that load's progress; its own index and pace are dropped.
    if (pending_) {
        return pending_->progress;
    }
    pending_ = std::make_unique<Pending>();
    pending_->index = index;
    pending_->pace = pace;
    pending_->progress = std::make_shared<Progress>();
    pending_->scene = std::make_unique<engine::Scene>(services_);
    pending_->building.emplace(*pending_->scene);
    auto [build, parts] = BuildOf(index, *pending_->scene);
    pending_->build.emplace(std::move(build));
    pending_->parts = parts;
    return pending_->progress;
}

AppSceneLoader::~AppSceneLoader() {
    if (pending_) {
        while (pending_->build->Next()) {
        }
    }
}

std::optional<AppSceneLoader::Built> AppSceneLoader::Advance() {
    if (!pending_) {
        return std::nullopt;
    }
    Pending& load = *pending_;
    bool more = false;
    do {
        more = load.build->Next();
        // A one-part scene stops at 1/2 here. The min holds the value at parts / (parts + 1)
        // however many steps the coroutine takes.
        ++load.built;
        // The last step, the scene taking the old one's place, is still to come.
        load.progress->value =
            static_cast<float>(std::min(load.built, load.parts)) / static_cast<float>(load.parts + 1);
    } while (more && load.pace == Pace::AtOnce);
    if (more) {
        return std::nullopt;
    }
    // The whole scene stands: its behaviours wake now, before it replaces the old one.
    load.building.reset();
    Built built{std::move(load.scene), load.index};
    handedOver_ = load.progress;
    pending_.reset();
    return built;
}

void AppSceneLoader::Finished() {
    if (handedOver_) {
        handedOver_->value = 1;
        handedOver_->done = true;
        handedOver_.reset();
    }
}
