/*
 * Sets the start values of the product stores and looks up their limits.
 */
#include "building/FoodHolderProperties.h"

using Enums::FoodHolder;

void FoodHolderProperties::Initialize() {
    // Running again would reset Available and Error and lose what was set since.
    if (initialized_) {
        return;
    }
    for (int i = 0; i < Length; ++i) {
        auto holder = static_cast<FoodHolder>(i);
        Available[static_cast<size_t>(i)] = false;
        Error[static_cast<size_t>(i)] =
            std::string("You need to build ") + Enums::Name(holder) + " to store this product.";
    }
    // With only this entry, Capacity gives 10 for the fridge and nothing for another store.
    FoodHolderCapacities = {{FoodHolder::Fridge, FRIDGE_CAPACITY}};
    initialized_ = true;
}

std::optional<int> FoodHolderProperties::Capacity(FoodHolder holder) const {
    auto it = FoodHolderCapacities.find(holder);
    if (it == FoodHolderCapacities.end()) {
        return std::nullopt;
    }
    return it->second;
}
