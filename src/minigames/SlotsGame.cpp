/*
 * Runs a slot machine whose reels are strips of symbols moved by reordering their children. Play,
 * SpendDiamond and WatchAd are three ways to pay for a spin, and they meet in _Play, which fixes
 * the length of every reel's run before anything moves. MoveSlots then merely acts the result out,
 * and Finish turns the final positions into a sum that Pay looks up. Because the outcome is
 * settled at the start, a spin cut short by closing the panel can be completed at once with the
 * same prize.
 */
#include "minigames/SlotsGame.h"

#include <string>

#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "core/UnifiedEvents.h"
#include "core/Utils.h"
#include "economy/ScoreManager.h"
#include "hud/HUDManager.h"
#include "platform/Animator.h"
#include "platform/DumpRegistry.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/VerticalLayoutGroup.h"
#include "shell/AdManager.h"

namespace {

const std::string kLastPlayedKey(SlotsGame::KEY_LAST_PLAYED);

size_t ReelCount(const engine::SceneObject* reels) {
    return reels ? reels->childCount() : 0;
}

/// The layout of reel j: the reel itself, or inside it (behind a window that clips it).
engine::VerticalLayoutGroup* Strip(const engine::SceneObject* reels, size_t j) {
    const engine::SceneObject* reel = reels ? reels->child(j) : nullptr;
    return reel ? reel->GetComponentInChildren<engine::VerticalLayoutGroup>(true) : nullptr;
}

}  // namespace

void SlotsGame::Awake() {
    if (engine::DumpRegistry* registry = engine::DumpRegistry::Find(scene())) {
        registry->Add("slots", sceneObject(), [this]() -> nlohmann::ordered_json {
            if (!sceneObject().activeInHierarchy()) {
                return nullptr;
            }
            return DumpState();
        });
    }
}

void SlotsGame::Start() {
    Utils::SetActive(false, {AdsPopup});
    const auto last = Utils::GetDate(scene().services().store(), kLastPlayedKey);
    // Only the day of the month is compared: the 5th of one month and of the next are one day.
    if (last && last->Day() == scene().services().clock().Now().Day()) {
        PlayedToday = true;
    }
}

void SlotsGame::OnEnable() {
    OldRuns.assign(ReelCount(Reels), 0);
}

void SlotsGame::OnDisable() {
    // Closing the panel mid-spin still pays the spin; a game torn down pays nothing more, as a
    // killed app would not.
    if (spinning_ && !sceneObject().destroyed()) {
        // The coroutine must stop before Finish runs, or it could go on and pay the same spin
        // again.
        StopAllCoroutines();
        Finish();
    }
}

void SlotsGame::Play() {
    if (PlayedToday) {
        Utils::SetActive(true, {AdsPopup});
    } else {
        _Play();
    }
}

void SlotsGame::SpendDiamond() {
    ScoreManager* score = ScoreManager::Instance;
    // SetDiamonds both tests and takes the payment; when it refuses, the player is led to the shop
    // menu instead.
    if (score != nullptr && score->SetDiamonds(-1)) {
        _Play();
    } else if (HUDManager* hud = HUDManager::Instance) {
        hud->ShowIAPMenu();
    }
}

void SlotsGame::WatchAd() {
    AdManager* ads = AdManager::Instance;
    // The result tells whether an ad could be shown, not whether it was watched. The spin starts
    // from the callback.
    if (ads != nullptr && ads->ShowRewardAd([this] { _Play(); })) {
        return;
    }
    if (HUDManager* hud = HUDManager::Instance) {
        hud->ShowInfoPopup(Constants::MESSAGE_NO_AD);
    }
}

void SlotsGame::_Play() {
    if (spinning_) {
        return;  // one spin at a time: the spin button is hidden while the reels turn
    }
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnSlotsPlayed.Invoke();
    }
    Utils::SetActive(false, {AdsPopup});
    // The flag and the date are set before the reels turn, so leaving in mid-spin does not bring
    // the free spin back.
    PlayedToday = true;
    Utils::SetDate(scene().services().store(), kLastPlayedKey, scene().services().clock().Now());
    if (WinAnimator != nullptr) {
        WinAnimator->SetTrigger("disappear");
    }
    // Reel j turns with every reel before it: R_0 + ... + R_j symbol steps in all.
    const size_t reels = ReelCount(Reels);
    engine::Random& random = SharedReferences::Instance->SysRandom();
    std::vector<int> runs(reels);
    for (int& run : runs) {
        // Range leaves out its upper bound, so a run is 5 to 14 steps, and the first reel's is 10
        // to 19 after the extra 5.
        run = random.Range(5, 15);
    }
    if (!runs.empty()) {
        runs[0] += 5;
    }
    stepsTotal_.assign(reels, 0);
    stepsDone_.assign(reels, 0);
    int total = 0;
    // Runs of 12, 7 and 9 give totals of 12, 19 and 28, so the reels come to rest from first to
    // last.
    for (size_t j = 0; j < reels; ++j) {
        total += runs[j];
        stepsTotal_[j] = total;
    }
    // Resized rather than reassigned: the positions of the last spin are where this one begins.
    OldRuns.resize(reels, 0);
    spinning_ = true;
    StartCoroutine(MoveSlots());
}

engine::Routine SlotsGame::MoveSlots() {
    Utils::SetActive(false, {PlayButton});
    const size_t reels = stepsTotal_.size();
    for (size_t k = 0; k < reels; ++k) {
        // Undoes the running total to get the steps of phase k, in which reel k and those after it
        // turn. Totals of 12, 19 and 28 give phases of 12, 7 and 9 steps, and one reel stops at
        // the end of each.
        const int steps = stepsTotal_[k] - (k > 0 ? stepsTotal_[k - 1] : 0);
        for (int step = 0; step < steps; ++step) {
            // One symbol step takes three frames, so the pace follows the frame rate: 28 steps are
            // 84 frames, or 1.4 s at 60 frames a second.
            for (float p : {0.0f, SPEED, 2 * SPEED}) {
                for (size_t j = k; j < reels; ++j) {
                    SetPadding(j, p);
                }
                co_await engine::NextFrame{};
            }
            for (size_t j = k; j < reels; ++j) {
                StepReel(j);
            }
        }
    }
    Finish();
}

void SlotsGame::StepReel(size_t reel) {
    if (engine::VerticalLayoutGroup* layout = Strip(Reels, reel)) {
        engine::SceneObject& strip = layout->sceneObject();
        if (strip.childCount() > 0) {
            // The bottom symbol goes to the top, so the strip never runs out. Resetting the
            // padding below in the same call hides the jump, as the new order takes over the shift
            // the padding had built up.
            strip.child(strip.childCount() - 1)->SetSiblingIndex(0);
        }
    }
    SetPadding(reel, 0);
    ++stepsDone_[reel];
}

void SlotsGame::SetPadding(size_t reel, float p) {
    if (engine::VerticalLayoutGroup* layout = Strip(Reels, reel)) {
        layout->padding.top = p;
        // The negative bottom cancels the top, so the symbols shift while the total padding stays
        // 0.
        layout->padding.bottom = -p;
        layout->Layout();
    }
}

// Reached from the end of MoveSlots and from OnDisable. After a full spin the inner loop finds
// nothing to do; after a broken one it brings the strips to the positions the sum is built from.
void SlotsGame::Finish() {
    spinning_ = false;
    int sum = 3;
    for (size_t j = 0; j < stepsTotal_.size(); ++j) {
        // A spin cut short turns the rest of its steps at once.
        while (stepsDone_[j] < stepsTotal_[j]) {
            StepReel(j);
        }
        // Positions add up across spins and wrap at SYMBOLS, matching strips that are not turned
        // back between spins.
        OldRuns[j] = (OldRuns[j] + stepsTotal_[j]) % SYMBOLS;
        // The sum starts from 3, so positions 1, 0 and 2 make 6.
        sum += OldRuns[j];
    }
    Utils::SetActive(true, {PlayButton});
    Pay(sum);
}

bool SlotsGame::PrizeFor(int sum, Enums::Product& product, bool& diamond) {
    // Checked before the table, so DIAMOND_SUM wins over any reward listed at that index. In that
    // case product is left as it was, and the caller must look at diamond first.
    diamond = sum == DIAMOND_SUM;
    if (diamond) {
        return true;
    }
    if (sum < 0 || sum >= static_cast<int>(Rewards.size())) {
        return false;
    }
    product = Rewards[static_cast<size_t>(sum)];
    return true;
}

void SlotsGame::Pay(int sum) {
    Enums::Product product{};
    bool diamond = false;
    if (!PrizeFor(sum, product, diamond)) {
        return;  // a sum the table does not cover pays nothing
    }
    ScoreManager* score = ScoreManager::Instance;
    const SharedReferences* references = SharedReferences::Instance;
    if (diamond) {
        if (score != nullptr) {
            score->SetAmount(1, Enums::Currency::Diamond);
        }
        lastPrize_ = "Diamond";
    } else {
        if (score != nullptr) {
            score->SetProduct(product, 1, true);
        }
        lastPrize_ = Enums::Name(product);
    }
    if (WinImage != nullptr && references != nullptr) {
        WinImage->sprite = diamond ? references->SpriteDiamonds
                                   : references->ProductIconCache.at(static_cast<size_t>(product));
    }
    if (WinAnimator != nullptr) {
        WinAnimator->SetTrigger("appear");
    }
}

nlohmann::ordered_json SlotsGame::DumpState() const {
    // "reels" is updated in Finish, so during a spin it still shows the positions the spin started
    // from.
    return {{"reels", OldRuns},
            {"spinning", spinning_},
            {"playedToday", PlayedToday},
            {"adsPopup", AdsPopup != nullptr && AdsPopup->activeSelf()},
            {"prize", lastPrize_.empty() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(lastPrize_)}};
}
