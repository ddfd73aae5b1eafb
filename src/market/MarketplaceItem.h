#pragma once

#include <optional>

#include "core/Enums.h"

namespace engine {
class Random;
class SceneObject;
}  // namespace engine

/// One standing offer of the marketplace: so many units of one product for a fixed price.
///
/// Stored inside "MARKETPLACE_ENTRIES" as {"Amount": int, "Product": int (the Product value),
/// "Locked": bool, "Price": number}; the view is never stored.
///
/// Its view, laid out by the content, shows by child index: 0 the amount ("12X"), 1 / 0 the
/// product's icon, 2 its name, 3 / 0 the mark, 4 / 0 the price, 7 the exclamation marker.
struct MarketplaceItem {
    int Amount = 1;
    Enums::Product Product = Enums::Product::Salt;
    /// The player marked it: it shows its exclamation marker once the stock suffices.
    bool Locked = false;
    /// Paid on sale: the sell value times the amount when it was made, as stored afterwards.
    float Price = 0;
    engine::SceneObject* go = nullptr;
    engine::SceneObject* Exclaimation = nullptr;

    MarketplaceItem() = default;
    /// A new offer, priced at the product's sell value.
    MarketplaceItem(int amount, Enums::Product product, bool locked);

    /// A fresh offer for the experience level: an amount of 1 to 36 drawn first, then a product
    /// that sells and is unlocked; nothing when no product can be sold yet.
    static std::optional<MarketplaceItem> Random(int experienceLevel, engine::Random& random);

    /// Binds the offer to a view and writes its texts, icon and mark.
    void SetObject(engine::SceneObject& view);
    void ToggleLock();
    /// True when marked and the stock holds the amount; the exclamation marker shows the same.
    bool ShowExclaimation();
};
