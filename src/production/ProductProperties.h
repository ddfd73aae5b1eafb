#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/Enums.h"

namespace engine {
class Random;
struct Sprite;
}  // namespace engine

/// The 37 products: what each sells for on the marketplace, from which experience level it is
/// listed, how long one production run takes, its recipe and the store that holds it. A constant
/// table: nothing in it changes while a game runs, so it is read straight from here with no
/// start-up step.
class ProductProperties {
  public:
    struct Ingredient {
        Enums::Product product{};
        int amount = 0;
    };

    struct Entry {
        Enums::Product name{};
        float sellValue = 0;  ///< coins per unit on the marketplace; 0: never offered there
        int unlockLevel = 0;  ///< listed in the shed and drawn for sale from this level
        /// One production run, before any speed factor of the producing building.
        int productionSeconds = 0;
        /// The ingredients in recipe order; empty for a raw product.
        std::span<const Ingredient> recipe;
        Enums::FoodHolder holder = Enums::FoodHolder::Shed;
        std::string_view displayName;
    };

    static constexpr int Length = Enums::Count<Enums::Product>();

    static const Entry& Get(Enums::Product name);
    static std::string_view GetName(Enums::Product name) { return Get(name).displayName; }
    /// The product's icon from the shed menu's rows (nullptr until the shared references have
    /// filled their cache).
    static const engine::Sprite* GetIcon(Enums::Product name);

    /// A product the marketplace can offer at this experience level, drawn uniformly from those
    /// with a sell value that are unlocked; nothing when none qualifies (below level 2).
    static std::optional<Enums::Product> GetSellable(int experienceLevel, engine::Random& random);
};
