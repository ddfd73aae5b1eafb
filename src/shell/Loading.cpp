/*
 * Takes the app from its start to the game scene. Start shows the privacy popup, goes straight to
 * the game or runs LoadVideo, which downloads the file if needed, prepares it and plays it. The
 * video's end, Skip and GiveUpVideo meet in LoadLevelAsync, which takes the player down. It and
 * LoadGameplay both start LoadLevelAsyncRoutine, where LoadingLevel lets only the first through.
 * Two stored keys steer later starts: the accepted policy and KEY_VIDEO.
 */
#include "shell/Loading.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/UrlOpener.h"
#include "platform/VideoScreen.h"
#include "shell/GameSettings.h"

bool Loading::PrivacyPolicyAccepted() const {
    // A missing key reads as 0 and so as not accepted.
    return scene().services().store().GetInt(KEY_PRIVACY_POLICY_ACCEPTED, 0) == 1;
}

void Loading::SetPrivacyPolicyAccepted(bool accepted) {
    scene().services().store().SetInt(KEY_PRIVACY_POLICY_ACCEPTED, accepted ? 1 : 0);
}

void Loading::Start() {
    engine::Services& services = scene().services();
    services.keepScreenAwake = true;
    if (!PrivacyPolicyAccepted()) {
        PrivacyPolicyPopup->SetActive(true);
        // Start ends here; PlayVideo and LoadGameplay carry on from the popup, and both store the
        // acceptance.
        return;
    }
    // Only the key's presence counts, not its value: it is there once the video has been played or
    // given up.
    if (services.store().HasKey(KEY_VIDEO)) {
        pace_ = engine::SceneLoader::Pace::AtOnce;
        LoadGameplay();
        return;
    }
    StartCoroutine(LoadVideo());
}

void Loading::PlayVideo() {
    StartCoroutine(LoadVideo());
    PrivacyPolicyPopup->SetActive(false);
    SetPrivacyPolicyAccepted(true);
}

void Loading::LoadGameplay() {
    PrivacyPolicyPopup->SetActive(false);
    SetPrivacyPolicyAccepted(true);
    StartCoroutine(LoadLevelAsyncRoutine());
}

void Loading::VisitPrivacyPolicy() {
    engine::Services& services = scene().services();
    if (services.urlOpener) {
        services.urlOpener->Open(services.settings.Get(GameSettings::PRIVACY_POLICY));
    }
}

void Loading::Skip() {
    overlay->SetActive(false);
    LoadLevelAsync();
}

void Loading::LoadLevelAsync() {
    videoPauseOverlay->SetActive(false);
    // The player is null after the first teardown, so a second call skips this part.
    if (player) {
        // The sound would play on over the game after a skip.
        source.Stop();
        player->loopPointReached.Remove(endHandle_);
        scene().Destroy(player->sceneObject());
        player = nullptr;
    }
    overlay->SetActive(false);
    StartCoroutine(LoadLevelAsyncRoutine());
}

float Loading::DownloadProgress() const {
    // The result is -1 both before a download begins and after it is done.
    return www && !www->isDone() ? www->downloadProgress() : -1;
}

float Loading::LoadProgress() const {
    return load_ ? load_->progress() : -1;
}

engine::Routine Loading::LoadVideo() {
    engine::Services& services = scene().services();
    const std::filesystem::path path = services.dataDir / VIDEO_FILE;
    std::error_code missing;
    // A file kept from an earlier start is used without a download.
    if (!std::filesystem::exists(path, missing)) {
        InitializingText->sceneObject().SetActive(true);
        InitializingText->text = TEXT_INITIALIZING;
        const std::string url = services.settings.Get(GameSettings::VIDEO_URL);
        www = services.http ? services.http->Get(url, {15, 120, MAX_VIDEO_BYTES}) : nullptr;
        if (!www) {
            // Like the other download failures below, this ends the routine with KEY_VIDEO unset,
            // so the next start tries again.
            InitializingText->text = MESSAGE_DOWNLOAD_FAILED;
            co_return;
        }
        // ProgressVideo loops without end, so its handle is kept to stop it once the download has
        // finished.
        const uint64_t progress = StartCoroutine(ProgressVideo());
        while (!www->Update()) {
            co_await engine::NextFrame{};
        }
        StopCoroutine(progress);
        if (www->networkError() || www->httpError()) {
            engine::Log::Warning("error caught: the opening video was not downloaded: " +
                                 www->error());
            InitializingText->text = MESSAGE_DOWNLOAD_FAILED;
            co_return;
        }
        // Whole or not at all: a half file would be played at the next start.
        if (auto failure = engine::WriteFileAtomically(path, www->data())) {
            engine::Log::Warning("error caught: " + *failure);
            InitializingText->text = MESSAGE_DOWNLOAD_FAILED;
            co_return;
        }
        InitializingText->sceneObject().SetActive(false);
    }

    player->audioOutput = &source;
    player->Prepare(path);
    overlay->SetActive(true);
    // A file that cannot be prepared would hold the player here for ever: after a while it is
    // given up and the game loads.
    float waited = 0;
    while (!player->isPrepared()) {
        if (player->failed() || waited >= PREPARE_TIMEOUT_SECONDS) {
            // This destroys the player by way of LoadLevelAsync, so the routine must leave without
            // touching it again.
            GiveUpVideo(path);
            co_return;
        }
        co_await engine::NextFrame{};
        waited += scene().deltaTime();
    }

    videoPauseOverlay->SetActive(true);
    player->Play();
    source.Play();
    endHandle_ = player->loopPointReached.Add([this] { LoadLevelAsync(); });
    overlay->SetActive(true);
    // Stored as soon as playing begins, so a video that is skipped or cut short is not shown at
    // the next start either.
    services.store().SetString(KEY_VIDEO, "0");
}

void Loading::GiveUpVideo(const std::filesystem::path& file) {
    engine::Log::Warning("error caught: the opening video cannot be played; it is deleted");
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    // With the key set, later starts go straight to the game and do not fetch the file again.
    scene().services().store().SetString(KEY_VIDEO, "0");
    LoadLevelAsync();
}

engine::Routine Loading::ProgressVideo() {
    bool first = true;
    for (;;) {
        // The pivot runs against the progress: 0.25 downloaded gives 0.75.
        const float target = 1 - www->downloadProgress();
        if (first) {
            Pivot.x = target;
            first = false;
        } else {
            const float step = scene().deltaTime() * BAR_SPEED;
            // After the first value, which is taken as it is, the bar moves by at most one step a
            // frame: from 0.8 towards 0.3 with a step of 0.1 it gets to 0.7.
            Pivot.x = std::clamp(target, Pivot.x - step, Pivot.x + step);
        }
        LoadingBar->pivot = Pivot;
        co_await engine::NextFrame{};
    }
}

engine::Routine Loading::LoadLevelAsyncRoutine() {
    // A skip and the video's end can both lead here; only the first may begin a load.
    if (LoadingLevel) {
        co_return;
    }
    LoadingLevel = true;
    engine::SceneLoader* loader = scene().services().sceneLoader;
    if (loader == nullptr) {
        co_return;
    }
    load_ = loader->LoadSceneAsync(GAME_SCENE, pace_);
    // The new scene replaces this one when it has loaded, which ends this routine.
    for (;;) {
        // The same bar now shows the scene's progress, set directly without the step limit of
        // ProgressVideo.
        Pivot.x = 1 - load_->progress();
        LoadingBar->pivot = Pivot;
        co_await engine::NextFrame{};
    }
}
