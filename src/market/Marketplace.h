#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "market/MarketplaceItem.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace engine {
class SceneObject;
}

/// Five standing offers that buy the player's products for coins, from experience level 4. A
/// tap sells an offer the player can fill: it fades out, the offers below slide up, and a
/// fresh one takes the last place. A tap on an offer the player cannot fill marks it (or
/// unmarks it); a marked offer shows "!" once the stock suffices, and so does the HUD's
/// marketplace button while any offer does.
///
/// Stored: "MARKETPLACE_ENTRIES", the offers in list order as a JSON array of
/// {"Amount", "Product", "Locked", "Price"} (see MarketplaceItem). A stored price is kept as it
/// is; an offer that cannot be read is replaced by a new one and the rest kept.
class Marketplace : public engine::Singleton<Marketplace> {
  public:
    static constexpr std::string_view KEY_ENTRIES = "MARKETPLACE_ENTRIES";
    static constexpr int OFFERS = 5;
    static constexpr int OPENS_AT_LEVEL = 4;

    /// The offers; index 0 is the top of the panel.
    std::vector<MarketplaceItem> Entries;
    /// Set up: experience level 4 was reached.
    bool Initialized = false;
    /// Holds the five offer views as its children 0 to 4, each below the one before (set by the
    /// scene's content).
    engine::SceneObject* ItemsParent = nullptr;
    /// Raised once per sale.
    engine::SimpleEvent OnOrderCompleted;

    /// Sets the offers up from level 4 on, once; below it hides the HUD's marker.
    void Initialize();
    /// Points each offer view's button at its offer's current index.
    void InitItems();
    /// Sells the offer, or marks or unmarks it when the player lacks the units. Dropped while a
    /// sale is animating.
    void OnItemClick(int item);
    /// Refreshes the exclamation markers of the marked offers.
    void OnProductAdded();
    /// Refreshes every offer's marker and the HUD's marketplace marker.
    void UpdateExclaimationMark();
    /// A sale is animating; taps wait for it.
    bool Selling() const { return selling_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    /// The stored offers, bad ones replaced by new ones; true when any was replaced.
    bool ReadEntries();
    void SaveEntries() const;
    std::optional<MarketplaceItem> NewOffer() const;
    engine::Routine RemoveItemAnimated(int item);
    /// Puts every offer's view at its offer's place in the column.
    void SnapViews();

    uint64_t Routine = 0;
    bool selling_ = false;
    /// Where the views stand when the column is at rest, top first.
    std::array<engine::Vector2, OFFERS> places_{};
    uint64_t levelUpListener_ = 0;
    uint64_t productListener_ = 0;
};
