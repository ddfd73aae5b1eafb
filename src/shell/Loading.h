#pragma once

#include <cstdint>
#include <memory>

#include "platform/AudioService.h"
#include "platform/Behaviour.h"
#include "platform/HttpClient.h"
#include "platform/Math.h"
#include "platform/SceneLoader.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
class VideoScreen;
}  // namespace engine

/// The app's first scene: on the very first start it asks for the privacy policy, downloads
/// the opening video once into the data folder, plays it with its sound, then loads the game
/// scene while the loading bar shows the progress. Later starts load the game scene at once.
///
/// Stored: "ppl" (int) 1 once the privacy policy was accepted, read as accepted only when 1;
/// "video" (text "0") present once the opening video started playing. The cached video is
/// "opening.mp4" in the data folder, written only whole.
class Loading : public engine::Behaviour {
  public:
    static constexpr const char* KEY_PRIVACY_POLICY_ACCEPTED = "ppl";
    static constexpr const char* KEY_VIDEO = "video";
    static constexpr const char* VIDEO_FILE = "opening.mp4";
    static constexpr const char* MESSAGE_DOWNLOAD_FAILED =
        "AN ERROR OCCURED!\nCHECK YOUR INTERNET AND RESTART THE GAME.";
    static constexpr const char* TEXT_INITIALIZING = "INITIALIZING...";
    static constexpr int GAME_SCENE = 1;
    /// The bar follows the download by at most this much pivot a second.
    static constexpr float BAR_SPEED = 0.1f;
    /// A cached video that cannot be prepared in this long is given up.
    static constexpr float PREPARE_TIMEOUT_SECONDS = 5;
    /// Largest opening video accepted.
    static constexpr uint64_t MAX_VIDEO_BYTES = 32ull << 20;

    // Scene references, set when the scene is built.
    engine::RectTransform* LoadingBar = nullptr;
    /// The bar's pivot: x from 1 (empty) to 0 (full).
    engine::Vector2 Pivot{1, 0.5f};
    engine::VideoScreen* player = nullptr;
    engine::SceneObject* overlay = nullptr;
    engine::SceneObject* videoPauseOverlay = nullptr;
    engine::SceneObject* PrivacyPolicyPopup = nullptr;
    bool LoadingLevel = false;
    std::unique_ptr<engine::HttpRequest> www;
    engine::Text* InitializingText = nullptr;
    engine::AudioSource source;

    bool PrivacyPolicyAccepted() const;
    void SetPrivacyPolicyAccepted(bool accepted);

    /// Accept the privacy policy and start the video.
    void PlayVideo();
    /// Accept the privacy policy and load the game scene without the video.
    void LoadGameplay();
    void VisitPrivacyPolicy();
    /// Skip the playing video.
    void Skip();
    /// The end of the video (or a skip): leave the video and load the game scene.
    void LoadLevelAsync();

    /// The download's progress, 0 to 1, while it runs; -1 otherwise.
    float DownloadProgress() const;
    /// The game scene's load progress, 0 to 1, once it started; -1 before.
    float LoadProgress() const;

  protected:
    void Start() override;

  private:
    engine::Routine LoadVideo();
    engine::Routine ProgressVideo();
    engine::Routine LoadLevelAsyncRoutine();
    /// The video cannot be shown: forget it and go on to the game.
    void GiveUpVideo(const std::filesystem::path& file);

    /// How the game scene's load is spread: at once on a later start (only the splash is on
    /// show), a part a frame after the privacy popup or the video, so the bar shows it.
    engine::SceneLoader::Pace pace_ = engine::SceneLoader::Pace::Spread;
    std::shared_ptr<const engine::SceneLoad> load_;
    uint64_t endHandle_ = 0;
};
