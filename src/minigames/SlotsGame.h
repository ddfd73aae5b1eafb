#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "platform/Singleton.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
}  // namespace engine

/// The slot machine's panel (this behaviour sits on the panel's frame, so it hears each
/// opening). The first spin of each day is free; another costs a diamond, or an advert, of
/// which there never is one. A spin turns the reels and pays one product, or a diamond, chosen
/// from the sum of the reels' final positions, and raises UnifiedEvents::OnSlotsPlayed.
///
/// Stored key: "SLOTS_LAST_PLAYED", the local date and time the last spin started (the date
/// codec of Utils::SetDate). Days are told apart by their day of the month alone.
class SlotsGame : public engine::Singleton<SlotsGame> {
  public:
    static constexpr std::string_view KEY_LAST_PLAYED = "SLOTS_LAST_PLAYED";
    /// Symbols on each reel: positions run from 0 to 5.
    static constexpr int SYMBOLS = 6;
    /// How far a symbol moves in each of the three frames of one symbol step, in layout units.
    static constexpr float SPEED = 163;
    static constexpr float STEP_HEIGHT = 489;
    /// The prize of each position sum b = 3 + the sum of the positions; 18 pays a diamond.
    static constexpr int DIAMOND_SUM = 18;
    static constexpr std::array<Enums::Product, 18> Rewards = {
        Enums::Product::Apple,         Enums::Product::Apple,
        Enums::Product::Apple,         Enums::Product::Salt,
        Enums::Product::RecycledGlass, Enums::Product::RecycledPlastic,
        Enums::Product::RecycledCloth, Enums::Product::CleanGlass,
        Enums::Product::CleanPlastic,  Enums::Product::Apple,
        Enums::Product::Compost,       Enums::Product::Tea,
        Enums::Product::Vinegar,       Enums::Product::Salt,
        Enums::Product::RecycledGlass, Enums::Product::RecycledPlastic,
        Enums::Product::RecycledCloth, Enums::Product::CleanGlass};

    // Scene references, set by the content.
    /// The reels, one child each; a reel is a vertical layout of its symbols, top to bottom (or
    /// holds one, behind the window that clips it).
    engine::SceneObject* Reels = nullptr;
    engine::SceneObject* PlayButton = nullptr;
    engine::SceneObject* AdsPopup = nullptr;
    engine::Animator* WinAnimator = nullptr;
    engine::Image* WinImage = nullptr;

    /// Each reel's position after the last spin; zeros at every opening.
    std::vector<int> OldRuns;
    /// The free spin of today is used.
    bool PlayedToday = false;

    /// The spin button: free once a day, then the popup offers a paid spin.
    void Play();
    /// The popup's diamond button: one diamond for a spin, or the shop when there is none.
    void SpendDiamond();
    /// The popup's advert button.
    void WatchAd();
    /// The reels are turning.
    bool Spinning() const { return spinning_; }
    /// What the last spin paid: a product's name, "Diamond", or empty before any.
    const std::string& LastPrize() const { return lastPrize_; }

    /// What a final position sum pays: nothing outside the table (false), else the product, or
    /// a diamond (diamond = true) at 18.
    static bool PrizeFor(int sum, Enums::Product& product, bool& diamond);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void _Play();
    engine::Routine MoveSlots();
    /// Moves each reel's last symbol to the top and lays the reel out again.
    void StepReel(size_t reel);
    void SetPadding(size_t reel, float p);
    /// Ends the spin: the reels stand at their final positions and the prize is paid. A spin
    /// cut short by closing the panel ends here too, so no spin goes unpaid.
    void Finish();
    void Pay(int sum);
    nlohmann::ordered_json DumpState() const;

    bool spinning_ = false;
    /// Of the spin under way: the symbol steps each reel turns in all, and has turned so far.
    std::vector<int> stepsTotal_;
    std::vector<int> stepsDone_;
    std::string lastPrize_;
};
