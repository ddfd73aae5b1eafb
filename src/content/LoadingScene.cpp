/*
 * Assembles the splash scene as a tree of objects under one canvas root and connects it to a
 * single Loading component on that root. The builder functions each add a branch, store pointers
 * to its parts in Loading and route button clicks back to Loading's methods. The popup, the film
 * overlay, the skip control and the status text are all built switched off. A state dump then
 * reads the same pointers, so a part that is renamed or dropped here has to stay in step with
 * both.
 */
#include "content/LoadingScene.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/HudWidgets.h"
#include "core/DontDestroy.h"
#include "platform/Canvas.h"
#include "platform/DumpRegistry.h"
#include "platform/EventSystem.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"
#include "platform/VideoScreen.h"
#include "shell/CrashDetector.h"
#include "shell/Loading.h"

namespace {

using namespace HudWidgets;
using engine::SceneObject;

constexpr Color32 kMeadow{186, 222, 170, 255};
constexpr Color32 kLeaf{60, 122, 60, 255};
constexpr Color32 kNight{8, 12, 10, 255};
// Track and fill share this size, so the fill covers the track exactly when its pivot reaches 0.
constexpr Vector2 kBarSize{760, 44};

const engine::Sprite kMossa{"Mossa"};

/// The bar: a rounded track that clips its fill; the fill slides in from the left as its pivot
/// moves from 1 to 0.
engine::RectTransform& BuildBar(SceneObject& root) {
    SceneObject& track =
        Panel(root, "LoadingBarTrack", At({0.5f, 0}, {0, 330}, kBarSize), kTrack, false)
            .sceneObject();
    // Without the mask the fill would show to the left of the track, where it lies while its pivot
    // is near 1.
    track.AddComponent<engine::RectMask>();
    // Both anchors sit on the track's left edge, so the pivot alone decides how much shows: at
    // pivot x 0.25, three quarters of the fill, 570 of 760 units, lies inside the track.
    Box fill{{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0}, kBarSize};
    return *Panel(track, "LoadingBar", fill, kGreen, false)
                .sceneObject()
                .GetComponent<engine::RectTransform>();
}

// Returns the button so that the caller can attach its own click handler. Buttons are 120 high, so
// the two at y -120 and -265 leave a gap of 25 between them.
engine::Button& PopupButton(SceneObject& panel, const char* name, float y, const char* text,
                            Color32 colour, Color32 ink) {
    engine::Button& button = MakeButton(panel, name, Centre({0, y}, {720, 120}), colour);
    Label(button.sceneObject(), "Label", Fill(), text, 44, ink, true);
    return button;
}

// The click handlers keep a reference to `loading`, which therefore has to live as long as the
// buttons; it sits on the root they hang under.
void BuildPrivacyPopup(SceneObject& root, Loading& loading) {
    SceneObject& popup = Node(root, "PrivacyPolicyPopup", Fill());
    Panel(popup, "Backdrop", Fill(), {30, 40, 36, 150});
    SceneObject& panel =
        Panel(popup, "Panel", Centre({0, -40}, {900, 1080}), {255, 249, 236, 255}).sceneObject();
    Icon(panel, "Mossa", Centre({0, 400}, {200, 200}), &kMossa);
    Label(panel, "Title", Centre({0, 250}, {820, 80}), "Welcome to Verdania", 60, kLeaf, true);
    Label(panel, "Text", Centre({0, 80}, {780, 250}),
          "Before you start, please read and accept our privacy policy. Your island stays on "
          "this computer.",
          40, kInk);
    PopupButton(panel, "PlayVideo", -120, "ACCEPT AND PLAY", kGreen, kWhite)
        .onClick.Add([&loading] { loading.PlayVideo(); });
    PopupButton(panel, "LoadGameplay", -265, "ACCEPT, SKIP THE FILM", kPanelShade, kInk)
        .onClick.Add([&loading] { loading.LoadGameplay(); });
    engine::Button& policy =
        MakeButton(panel, "VisitPrivacyPolicy", Centre({0, -400}, {720, 90}), kClear);
    Label(policy.sceneObject(), "Label", Fill(), "Read the privacy policy", 40, kBlue, true);
    policy.onClick.Add([&loading] { loading.VisitPrivacyPolicy(); });
    popup.SetActive(false);
    loading.PrivacyPolicyPopup = &popup;
}

// The film's overlay and the skip control are siblings under the root, so either can be switched
// on without the other.
void BuildVideo(SceneObject& root, Loading& loading) {
    SceneObject& overlay = Panel(root, "overlay", Fill(), kNight).sceneObject();
    SceneObject& video = Node(overlay, "Video", Fill());
    loading.player = &video.AddComponent<engine::VideoScreen>();
    overlay.SetActive(false);
    loading.overlay = &overlay;

    SceneObject& pause = Node(root, "videoPauseOverlay", Fill());
    engine::Button& skip =
        MakeButton(pause, "Skip", At({1, 0}, {-48, 60}, {260, 110}), {30, 40, 36, 170});
    Label(skip.sceneObject(), "Label", Fill(), "SKIP  \u203A", 44, kWhite, true);
    skip.onClick.Add([&loading] { loading.Skip(); });
    pause.SetActive(false);
    loading.videoPauseOverlay = &pause;
}

/// A fraction to 3 decimals, or null for none (-1).
nlohmann::ordered_json Fraction(float value) {
    // The rounding is done in double, as a float result would print with stray digits: 0.12345
    // becomes 0.123.
    return value < 0 ? nlohmann::ordered_json()
                     : nlohmann::ordered_json(std::round(static_cast<double>(value) * 1000) / 1000);
}

// The callback reads the live state each time it runs. It follows the popup, text and overlay
// pointers unchecked, so those must be set before a dump is taken; only the player may be null.
void AddDump(engine::Scene& scene, const Loading& loading) {
    SceneObject& object = scene.CreateObject("DumpRegistry");
    object.AddComponent<engine::DumpRegistry>().Add("loading", object, [&loading] {
        nlohmann::ordered_json section = nlohmann::ordered_json::object();
        section["privacyPopup"] = loading.PrivacyPolicyPopup->activeSelf();
        const auto& text = loading.InitializingText->sceneObject();
        // A hidden label gives null, so text left over in it is not reported as showing.
        section["text"] = text.activeSelf() ? nlohmann::ordered_json(loading.InitializingText->text)
                                            : nlohmann::ordered_json();
        section["download"] = Fraction(loading.DownloadProgress());
        // Playback is tested before the overlay, so "preparing" means that the overlay is on while
        // the player is not playing.
        section["video"] = loading.player && loading.player->isPlaying() ? "playing"
                           : loading.overlay->activeSelf()               ? "preparing"
                                                                         : "none";
        section["loadingLevel"] = loading.LoadingLevel;
        section["loadProgress"] = Fraction(loading.LoadProgress());
        // Turns the pivot back into the filled share: pivot x 0.25 is reported as 0.75.
        section["bar"] = Fraction(1 - loading.Pivot.x);
        return section;
    });
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    // Held until the function returns, so nothing wakes before Loading has all its pointers.
    engine::Scene::ConstructionScope building(scene);
    // First, so that the previous run is judged before anything else starts.
    SceneObject& crash = scene.CreateObject("CrashDetector");
    crash.AddComponent<CrashDetector>();
    crash.AddComponent<DontDestroy>();

    engine::Canvas& canvas = engine::Canvas::CreateRoot(scene, "Loading");
    SceneObject& root = canvas.sceneObject();
    // Added before the visible parts because the builders below fill in its fields.
    Loading& loading = root.AddComponent<Loading>();
    Panel(root, "Background", Fill(), kMeadow, false);
    Icon(root, "Mossa", Centre({0, 200}, {420, 420}), &kMossa);
    Label(root, "Title", Centre({0, -120}, {900, 140}), "Verdania", 120, kLeaf, true);
    Label(root, "Tagline", Centre({0, -230}, {900, 70}), "Grow a greener island", 48, kInkSoft);
    loading.LoadingBar = &BuildBar(root);
    loading.InitializingText =
        &Label(root, "InitializingText", At({0.5f, 0}, {0, 160}, {960, 150}), "", 44, kInk, true);
    loading.InitializingText->sceneObject().SetActive(false);
    BuildVideo(root, loading);
    BuildPrivacyPopup(root, loading);

    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    AddDump(scene, loading);
}
