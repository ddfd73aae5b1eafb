/*
 * Decides in Awake whether the rating popup is still needed, and destroys the object if not.
 * Otherwise it hides the popup and waits for the scene change, which starts a delay that ends in
 * Show. Rate stores the key that Awake looks for at the next start.
 */
#include "shell/RateUs.h"

#include "economy/SettingsManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "shell/GameSettings.h"

namespace {
constexpr int START_SCENE = 0;
constexpr int LEVEL_BEFORE_RATING = 3;
}  // namespace

void RateUs::Awake() {
    engine::Services& services = scene().services();
    // Once answered, never asked again; and with no store page there is nothing to rate on.
    if (services.store().HasKey(KEY_RATED) ||
        services.settings.Get(GameSettings::STORE_PAGE).empty()) {
        scene().Destroy(sceneObject());
        return;
    }
    if (engine::SceneObject* popup = sceneObject().child(0)) {
        popup->SetActive(false);
    }
    // Listening from Awake: the app announces the game scene once it is built, before the
    // scene's first frame.
    sceneChangedHandle_ = services.activeSceneChanged.Add([this] {
        // Removed before the delay starts, so a second scene change cannot start another
        // countdown.
        StopListening();
        StartCoroutine(ShowAfterDelay());
    });
}

void RateUs::OnDestroy() {
    // The listener captures this, so it must not stay on the event after the object is gone.
    StopListening();
}

void RateUs::StopListening() {
    if (sceneChangedHandle_ != 0) {
        scene().services().activeSceneChanged.Remove(sceneChangedHandle_);
        sceneChangedHandle_ = 0;
    }
}

engine::Routine RateUs::ShowAfterDelay() {
    co_await engine::WaitSeconds{SHOW_DELAY_SECONDS};
    Show();
}

void RateUs::Show() {
    const SettingsManager* settings = SettingsManager::Instance;
    // Tested after the delay, so a level gained while waiting counts: 3 is refused, 4 passes.
    if (scene().services().activeSceneIndex == START_SCENE || settings == nullptr ||
        settings->CurrentExperienceLevel() <= LEVEL_BEFORE_RATING) {
        return;
    }
    if (engine::SceneObject* popup = sceneObject().child(0)) {
        popup->SetActive(true);
    }
}

void RateUs::Rate(int stars) {
    engine::Services& services = scene().services();
    if (stars > 2 && services.urlOpener != nullptr) {
        services.urlOpener->Open(services.settings.Get(GameSettings::STORE_PAGE));
    }
    if (engine::SceneObject* popup = sceneObject().child(0)) {
        popup->SetActive(false);
    }
    // Awake tests only whether the key exists.
    services.store().SetString(KEY_RATED, "");
}
