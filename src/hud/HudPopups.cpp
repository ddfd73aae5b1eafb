// The HUD's popups and overlays: the info popup, the shop, the level-up popup, the upgrade and
// land menus, Mossa's help texts and the flight of harvests to the shed icon.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "economy/SettingsManager.h"
#include "hud/GuidePort.h"
#include "hud/HUDManager.h"
#include "hud/InfoPopupPanel.h"
#include "hud/LandPanel.h"
#include "hud/LevelUpPanel.h"
#include "hud/MossaSpeech.h"
#include "hud/ShopPanel.h"
#include "hud/UpgradePanel.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "shell/SoundManager.h"

using Enums::HUDState;

namespace {

// The harvest flight's speeds, per second.
constexpr float kScaleSpeed = 7;
// An alpha running from 0 to 1 at this speed takes about a tenth of a second.
constexpr float kFadeSpeed = 10;
// Multiplied by the frame time to give the longest step of one frame: at 60 frames per second,
// about 16.7 units.
constexpr float kFlightSpeed = 1000;
constexpr float kHarvestPause = 0.5f;

void SetClickActive() {
    if (SoundManager* sound = SoundManager::Instance) {
        sound->Click.active = true;
    }
}

// Adds the group when the object has none, so an icon can be faded without being prepared for it.
// The reference is good only as long as the object lives.
engine::CanvasGroup& GroupOf(engine::SceneObject& object) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    return group ? *group : object.AddComponent<engine::CanvasGroup>();
}

// Moves along the straight line to the target and never past it: from the origin toward (3, 4, 0),
// a distance of 5, a step of 1 gives (0.6, 0.8, 0). The last step returns the target itself, which
// lets Scale compare with != and still finish.
engine::Vector3 MoveTowards(engine::Vector3 current, engine::Vector3 target, float maxStep) {
    const engine::Vector3 gap = target - current;
    const float distance = gap.Magnitude();
    if (distance <= maxStep || distance == 0) {
        return target;
    }
    return current + gap * (maxStep / distance);
}

// The last step returns the target exactly: from 0.95 toward 1 with a step of 0.16 the result is
// 1, not 1.11. Fade's loop compares for equality and would not end otherwise.
float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) {
        return target;
    }
    return current + (target > current ? maxStep : -maxStep);
}

// Grows or shrinks the object's local scale toward `target`, one step per frame.
engine::Routine Scale(engine::SceneObject& object, engine::Vector3 target) {
    // The object may be destroyed during a wait, so its liveness is taken before the first one and
    // tested after each, before the reference is used again. The step is measured along the whole
    // vector: growing from zero to one on three axes is a distance of about 1.73 and takes roughly
    // a quarter of a second.
    const auto alive = object.Liveness();
    while (object.transform().localScale() != target) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        object.transform().SetLocalScale(MoveTowards(object.transform().localScale(), target,
                                                     kScaleSpeed * object.scene().deltaTime()));
    }
}

engine::Routine Fade(engine::SceneObject& object, float target) {
    // The group lives on the object, so the one liveness test covers both references. An object
    // already at the target alpha finishes without waiting a frame.
    const auto alive = object.Liveness();
    engine::CanvasGroup& group = GroupOf(object);
    while (group.alpha != target) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        group.alpha = MoveTowards(group.alpha, target, kFadeSpeed * object.scene().deltaTime());
    }
}

// Taken from the world rectangle, so that icons under different parents can be compared. An object
// without a RectTransform answers with the zero point.
engine::Vector2 Centre(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect->WorldRect().center() : engine::Vector2{};
}

}  // namespace

// --- Info popup ------------------------------------------------------------------------------

void HUDManager::ShowInfoPopup(std::string_view message, std::function<void()> callback,
                               std::string_view buttonMessage) {
    if (state_ == HUDState::InfoPopup || Info == nullptr || Info->InfoPopup == nullptr) {
        return;  // dropped, not queued
    }
    // The blocker goes up before the popup appears, and InfoPopupShown takes it down again, so no
    // tap gets through while Mossa and the panel are coming in.
    Utils::SetActive(true, {UIBlocker});
    PushState(HUDState::InfoPopup);
    // Kept apart from state_ because the state stays InfoPopup while the panel slides out.
    // HideInfoPopup needs to tell an open popup from one that is already closing.
    infoPopupShown_ = true;
    Info->Show(message, std::move(callback), buttonMessage);
    StartCoroutine(InfoPopupShown());
    Info->SlideIn();
}

engine::Routine HUDManager::InfoPopupShown() {
    if (guide_ != nullptr) {
        co_await guide_->MossaSee();
    }
    // With no Mossa to wait for, the popup takes taps at once.
    Utils::SetActive(false, {UIBlocker});
}

void HUDManager::HideInfoPopup(std::function<void()> callback) {
    if (!infoPopupShown_) {
        // Nothing to close (it is closing already, or was never shown): the caller's next step
        // still happens.
        if (callback) {
            callback();
        }
        return;
    }
    // Cleared at once and not when the panel is gone, so a second call during the slide takes the
    // branch above. Its callback then runs immediately, while the first caller's waits for the
    // popup to close.
    infoPopupShown_ = false;
    Utils::SetActive(true, {UIBlocker});
    StartCoroutine(InfoPopupHidden(std::move(callback)));
}

engine::Routine HUDManager::InfoPopupHidden(std::function<void()> callback) {
    if (guide_ != nullptr) {
        co_await guide_->MossaDontSee();
    }
    // The flag outlives this routine, should the HUD go while the panel is still leaving.
    auto gone = std::make_shared<bool>(false);
    Info->SlideOut([gone] { *gone = true; });
    // SlideOut reports its end through a callback, and this loop turns that into a wait that looks
    // at the flag once per frame.
    while (!*gone) {
        co_await engine::NextFrame{};
    }
    LeaveOverlay(HUDState::InfoPopup);
    Info->Close();
    Utils::SetActive(false, {UIBlocker});
    // Runs last, when the state is gone and the blocker is down, so it may open the next info
    // popup. Called any earlier than LeaveOverlay, that ShowInfoPopup would find the state still
    // set and drop the message.
    if (callback) {
        callback();
    }
}

// Takes an overlay's state away wherever it stands: on top it is an ordinary pop, further down the
// entry is cut out of the stack, and if it is in neither place nothing happens.
void HUDManager::LeaveOverlay(HUDState overlay) {
    if (state_ == overlay) {
        PopState();
        return;
    }
    // Something opened above the overlay meanwhile: it stays, and returns to what was beneath
    // the overlay when it closes.
    auto entry = std::find(stateStack_.rbegin(), stateStack_.rend(), overlay);
    if (entry != stateStack_.rend()) {
        engine::Log::Info(std::string("Left from below: ") + Enums::Name(overlay));
        // A reverse iterator's base() points one element after the one it stands for, so it is
        // advanced first to make erase hit the entry itself. With Initialized and InfoPopup on the
        // stack, the search stops at InfoPopup and only that is removed, leaving Initialized for
        // whatever is open above.
        stateStack_.erase(std::next(entry).base());
    }
}

// --- Shop ------------------------------------------------------------------------------------

void HUDManager::ShowIAPMenu() {
    // A second push would leave the shop's state behind when it closes.
    if (state_ == HUDState::IAPMenu) {
        return;
    }
    if (Shop != nullptr) {
        Shop->Show(true);
    }
    PushState(HUDState::IAPMenu);
}

void HUDManager::HideIAPMenu() {
    if (state_ != HUDState::IAPMenu) {
        return;
    }
    if (Shop != nullptr) {
        Shop->Show(false);
    }
    PopState();
}

// --- Level-up --------------------------------------------------------------------------------

void HUDManager::ShowLevelUp(int level) {
    // Two levels in a row show the later one on the open popup, which one close dismisses.
    if (state_ != HUDState::LevelUp) {
        PushState(HUDState::LevelUp);
    }
    if (LevelUp != nullptr) {
        LevelUp->Open(level);
    }
    // Reads the level from SettingsManager and not from the parameter, so the caller must have
    // raised it there already. The locks and buttons are then up to date before the first page is
    // shown.
    UpdateMenus();
    if (LevelUp != nullptr) {
        LevelUp->ShowFirstPage();
    }
}

void HUDManager::LevelUpNext() {
    if (LevelUp != nullptr) {
        LevelUp->Next();
    }
}

void HUDManager::LevelUpPrev() {
    if (LevelUp != nullptr) {
        LevelUp->Prev();
    }
}

int HUDManager::LevelUpCurrentPage() const {
    return LevelUp != nullptr ? LevelUp->CurrentPage() : 0;
}

int HUDManager::LevelUpMaxPage() const {
    return LevelUp != nullptr ? LevelUp->MaxPage() : 0;
}

void HUDManager::HideLevelUp() {
    PopState();
    if (LevelUp != nullptr) {
        LevelUp->Close();
    }
}

// --- Upgrade and land menus ------------------------------------------------------------------

void HUDManager::ShowUpgradeMenu(std::string_view message, std::string_view buttonText,
                                 std::function<void()> callback) {
    // Tested before the push, because HideUpgradeMenu makes the same test before its pop: without
    // a menu neither happens and the stack stays balanced. The callback is dropped in that case.
    if (Upgrade == nullptr || Upgrade->UpgradeMenu == nullptr) {
        return;
    }
    PushState(HUDState::UpgradeMenu);
    Upgrade->Show(message, buttonText, std::move(callback));
}

void HUDManager::HideUpgradeMenu() {
    if (Upgrade == nullptr || Upgrade->UpgradeMenu == nullptr) {
        return;
    }
    // The state is left at once, while the panel is still on its way out. The blocker keeps its
    // buttons from being tapped during the slide.
    PopState();
    Utils::SetActive(true, {UIBlocker});
    Upgrade->SlideOut([this] {
        Utils::SetActive(false, {UIBlocker});
        // If the menu was shown again during the slide, the state is back at UpgradeMenu and the
        // panel must stay open. The blocker comes down in both cases.
        if (state_ != HUDState::UpgradeMenu) {
            Upgrade->Close();
        }
    });
}

// The menu closes whatever the outcome, so when the money does not suffice the shop opens over
// what lay beneath the upgrade menu. The price is passed as a negative change: 250 becomes
// SetMoney(-250). Only a true result means the upgrade has been paid for.
bool HUDManager::PayForUpgrade(int price) {
    HideUpgradeMenu();
    ScoreManager* score = ScoreManager::Instance;
    if (score == nullptr) {
        return false;
    }
    if (!score->SetMoney(-static_cast<float>(price))) {
        ShowIAPMenu();
        return false;
    }
    return true;
}

void HUDManager::ShowLandMenu() {
    const SettingsManager* settings = SettingsManager::Instance;
    if (settings == nullptr || settings->LandLevel() >= SettingsManager::LAST_LAND_LEVEL) {
        return;
    }
    // The price of the next expansion is stored under the current land level, so level 0 reads the
    // first entry. The check above ends the offers at the last level, for which there is no next
    // step.
    const int price = Constants::LEVELS_LAND_PRICES.at(static_cast<size_t>(settings->LandLevel()));
    ShowUpgradeMenu(
        "The CO2 you collected has lowered the global warming. Buy this upgrade to let the water "
        "levels go lower and give you more land.",
        "Buy for $" + std::to_string(price), [this] {
            // This runs later, when the button is pressed, so the settings are looked up again and
            // not captured. The listeners come last and find the menu's state left and the land
            // already expanded.
            HideUpgradeMenu();
            if (SettingsManager* land = SettingsManager::Instance) {
                land->ExpandLand();
            }
            UpdateLandMenuButton();
            OnLandExpanded.Invoke();
        });
}

void HUDManager::ShowLandInfo() {
    if (ChangeState(HUDState::Initialized, HUDState::LandInfo) && Land != nullptr) {
        Land->ShowInfo(true);
    }
}

void HUDManager::HideLandInfo() {
    if (ChangeState(HUDState::LandInfo, HUDState::Initialized) && Land != nullptr) {
        Land->ShowInfo(false);
    }
}

// --- Mossa's help texts ----------------------------------------------------------------------

void HUDManager::ShowMossa(std::vector<std::string> messages) {
    // Without a guide, new lines join a speech in progress. No second state is pushed for them, as
    // the running MossaSpeaks pops only once when the whole speech ends.
    if (guide_ == nullptr && MossaPanel != nullptr && MossaPanel->Speaking()) {
        MossaPanel->Append(std::move(messages));
        return;
    }
    // Must come before the routine starts: with neither a guide nor a panel, MossaSpeaks has
    // nothing to wait for and goes straight to the pop in HideMossa.
    PushState(HUDState::Tutorial);
    StartCoroutine(MossaSpeaks(std::move(messages)));
}

engine::Routine HUDManager::MossaSpeaks(std::vector<std::string> messages) {
    if (guide_ != nullptr) {
        co_await guide_->TextTutorial(std::move(messages));
    } else if (MossaPanel != nullptr) {
        co_await MossaPanel->Speak(std::move(messages));
    }
    HideMossa();
}

void HUDManager::HideMossa() {
    PopState();
}

// --- Harvest flight --------------------------------------------------------------------------

void HUDManager::MoveHarvest(engine::SceneObject& go) {
    StartCoroutine(MoveHarvestRoutine(go));
}

// Takes the icon through its stages: it grows from nothing, dips to 0.8 and back, pauses, loses
// its sparkle, flies to the shed icon and fades away. The object is destroyed at the end, so
// callers must not keep using it.
engine::Routine HUDManager::MoveHarvestRoutine(engine::SceneObject& go) {
    // However the flight ends (it lands, its icon goes, or the HUD goes with the scene), the
    // click is heard again and the flight no longer counts.
    struct FlightEnd {
        HUDManager& hud;
        // The routine may be torn down after the HUD itself, and the destructor must then leave
        // the counter alone.
        std::weak_ptr<const void> hudAlive;
        // True only between the increment of movingHarvests_ and the landing, so each flight is
        // taken off the counter exactly once.
        bool counted = false;
        ~FlightEnd() {
            SetClickActive();
            if (counted && !hudAlive.expired()) {
                hud.LandHarvest();
            }
        }
    } flightEnd{*this, sceneObject().Liveness()};

    const auto alive = go.Liveness();
    // Tested before the increment, so only the first of several overlapping flights brings the
    // shed icon in. With two in the air the counter goes 0, 1, 2, and the icon is hidden when the
    // second landing brings it back to 0.
    if (movingHarvests_ == 0 && ShedIcon != nullptr) {
        ShedIcon->SetActive(true);
        GroupOf(*ShedIcon).alpha = 0;
        StartCoroutine(Fade(*ShedIcon, 1));
    }
    ++movingHarvests_;
    flightEnd.counted = true;

    go.transform().SetLocalScale(engine::Vector3::Zero());
    co_await Scale(go, engine::Vector3::One());
    SetClickActive();
    // Scale ends quietly when its object is gone, so its return does not mean the icon is still
    // there.
    if (alive.expired()) {
        co_return;
    }
    co_await Scale(go, engine::Vector3::One() * 0.8f);
    co_await Scale(go, engine::Vector3::One());
    co_await engine::WaitSeconds{kHarvestPause};
    if (alive.expired()) {
        co_return;
    }
    if (engine::SceneObject* sparkle = go.child(0)) {
        co_await Scale(*sparkle, engine::Vector3::Zero());
    }
    auto* rect = go.GetComponent<engine::RectTransform>();
    // Both centres are measured anew each frame, so the flight follows a shed icon that moves. If
    // the icon goes, the flight ends where it is and still counts as landed.
    while (!alive.expired() && rect != nullptr && ShedIcon != nullptr) {
        const engine::Vector2 from = Centre(go);
        const engine::Vector2 to = Centre(*ShedIcon);
        const engine::Vector2 gap = to - from;
        const float step = kFlightSpeed * scene().deltaTime();
        // The last step covers exactly what is left: with a step of 16.7, a gap of 10 is closed in
        // full. A gap of zero ends here too, which keeps the division below from dividing by zero.
        if (gap.Magnitude() <= step) {
            rect->anchoredPosition = rect->anchoredPosition + gap;
            break;
        }
        rect->anchoredPosition = rect->anchoredPosition + gap * (step / gap.Magnitude());
        co_await engine::NextFrame{};
    }
    // Cleared before the landing, or FlightEnd would count the same flight a second time. The
    // landing comes before the fade, so the shed icon can be hidden while the last harvest is
    // still fading.
    flightEnd.counted = false;
    LandHarvest();
    if (alive.expired()) {
        co_return;
    }
    // It shrinks and fades together; the fade decides when it is gone.
    engine::CanvasGroup& group = GroupOf(go);
    // From full alpha this takes about a tenth of a second, in which the scale only gets from 1 to
    // about 0.6.
    while (group.alpha > 0) {
        co_await engine::NextFrame{};
        if (alive.expired()) {
            co_return;
        }
        const float dt = scene().deltaTime();
        go.transform().SetLocalScale(
            MoveTowards(go.transform().localScale(), engine::Vector3::Zero(), kScaleSpeed * dt));
        group.alpha = MoveTowards(group.alpha, 0, kFadeSpeed * dt);
    }
    scene().Destroy(go);
}

// Called once for each counted flight, either on arrival or from FlightEnd. The latter can happen
// while the scene is being taken down, so the icon is also asked whether it has been destroyed.
void HUDManager::LandHarvest() {
    --movingHarvests_;
    if (movingHarvests_ == 0 && ShedIcon != nullptr && !ShedIcon->destroyed()) {
        ShedIcon->SetActive(false);
    }
}
