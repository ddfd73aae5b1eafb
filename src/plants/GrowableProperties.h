#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/Enums.h"
#include "platform/Scene.h"

namespace engine {
struct Sprite;
}

/// The 20 plants: what a seed costs, how long a plant takes to ripen, what each harvest gives and
/// from which experience level the seed is offered. A constant table: nothing in it changes while
/// a game runs, so it is read straight from here with no start-up step.
class GrowableProperties {
  public:
    struct Entry {
        Enums::GrowableName name{};
        Enums::GrowableType type{};
        Enums::Currency currency{};  ///< what the seed is paid in
        int price = 0;               ///< one seed, in that currency
        int secondsToMature = 0;     ///< from planting, or from the last harvest, to ripe
        int experience = 0;          ///< added per harvest
        int carbon = 0;              ///< CO2 captured per harvest
        /// The product one harvest adds (one unit); the fruit, tea and grain plants yield one.
        std::optional<Enums::Product> product;
        int unlockLevel = 0;  ///< experience level from which the seed is offered
        std::string_view description;
        std::string_view displayName;
    };

    static constexpr int Length = Enums::Count<Enums::GrowableName>();

    static const Entry& Get(Enums::GrowableName name);
    /// Harvests a plant of this kind gives before it dies, whatever its description says.
    static int HarvestTimes(Enums::GrowableType type);

    /// The plant's template from the shared references (an empty one when there are none).
    static const engine::Template& Prefab(Enums::GrowableName name);
    /// The seeds menu's icon of the plant.
    static const engine::Sprite* GetIcon(Enums::GrowableName name);
    static std::string_view GetName(Enums::GrowableName name) { return Get(name).displayName; }
};
