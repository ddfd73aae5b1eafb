#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "core/Enums.h"

/// The stores that hold products (the shed and the fridge): whether each can take products now,
/// why not, and how much it holds. All of it follows the buildings of the running game, so it
/// belongs to the game session (see Catalogues): the shed is marked available at start-up, the
/// fridge follows the fridge machine.
class FoodHolderProperties {
  public:
    static constexpr int Length = Enums::Count<Enums::FoodHolder>();
    static constexpr int FRIDGE_CAPACITY = 10;

    /// Whether the store can take products now.
    std::array<bool, Length> Available{};
    /// Why it cannot; the fridge replaces its own text when it is not watered.
    std::array<std::string, Length> Error;
    /// Units each store holds; a store without an entry has no limit.
    std::map<Enums::FoodHolder, int> FoodHolderCapacities;

    /// Fills the stores' start values; later calls do nothing.
    void Initialize();
    bool Initialized() const { return initialized_; }

    /// The store's limit, or nothing when it has none.
    std::optional<int> Capacity(Enums::FoodHolder holder) const;

  private:
    bool initialized_ = false;
};
