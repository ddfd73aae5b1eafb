#pragma once

#include <functional>
#include <map>
#include <span>

#include "core/Enums.h"

/// What each production building makes, in menu order, and how many units one production
/// yields. The lists are constant; the upgrade actions are registered by the production
/// buildings of the running game, so they belong to the game session (see Catalogues).
class BuilderProperties {
  public:
    struct ProductYield {
        Enums::Product product{};
        int amount = 0;  ///< units one production yields
    };

    static constexpr int Length = Enums::Count<Enums::Builder>();

    /// The products the building makes, in its menu's order.
    static std::span<const ProductYield> ProductList(Enums::Builder builder);
    /// Units one production of `product` yields in `builder`; 0 when the building does not make
    /// it.
    static int GetProductAmount(Enums::Builder builder, Enums::Product product);

    /// The action that upgrades each building, set by the building when it starts.
    std::map<Enums::Builder, std::function<void()>> UpgradeCallback;
};
