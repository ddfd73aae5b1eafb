#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "building/Icons.h"
#include "core/Enums.h"
#include "core/SharedReferences.h"
#include "platform/Scene.h"

/// The words the catalogue tables repeat on every row.
namespace CatalogueTerms {
inline constexpr auto Coins = Enums::Currency::Money;
inline constexpr auto Diamonds = Enums::Currency::Diamond;
inline constexpr auto Land = Enums::MapElementName::Empty;
inline constexpr auto Ocean = Enums::MapElementName::Ocean;
}  // namespace CatalogueTerms

/// One entry of the tools, machines or workshops catalogue.
template <class Name>
struct BuildableEntry {
    Name name{};
    /// What the item is paid in. An entry that has not been filled yet is not for sale, and an
    /// element whose limit is reached makes its entry so while the game runs.
    Enums::Currency currency = Enums::Currency::NotForSale;
    int price = 0;
    int unlockLevel = 0;  ///< experience level from which the item is offered
    int width = 0;        ///< footprint in cells along x
    int height = 0;       ///< footprint in cells along y (a workshop's depth)
    /// The ground it must stand on: Empty (free land) or Ocean.
    Enums::MapElementName builtOn = Enums::MapElementName::Empty;
    std::string_view description;
    std::string_view displayName;
};

/// The shape the tools, machines and workshops catalogues share. Each game session owns one of
/// each (see Catalogues): Initialize copies the constant start values in once, and the placed
/// elements change their own entry's currency or price as they start (a one-of-a-kind building
/// becomes NotForSale, the second composting bin costs more). Nothing of it is saved; the next
/// session starts again from the constant table.
template <class Name, auto Prefabs>
class BuildableCatalogue {
  public:
    using Entry = BuildableEntry<Name>;
    static constexpr int Length = Enums::Count<Name>();
    using Table = std::array<Entry, static_cast<size_t>(Length)>;

    /// Fills the catalogue from its table; later calls do nothing.
    void Initialize() {
        if (initialized_) {
            return;
        }
        entries_ = table_;
        initialized_ = true;
    }
    bool Initialized() const { return initialized_; }

    Entry& operator[](Name name) { return entries_.at(static_cast<size_t>(name)); }
    const Entry& operator[](Name name) const { return entries_.at(static_cast<size_t>(name)); }

    /// The item's menu icon.
    static const engine::Sprite* GetIcon(Name name) { return Icons::Named(name); }
    /// The item's template from the shared references (an empty one when there are none).
    static const engine::Template& Prefab(Name name) {
        static const engine::Template none;
        const SharedReferences* references = SharedReferences::Instance;
        return references ? (references->*Prefabs).at(static_cast<size_t>(name)) : none;
    }

  protected:
    explicit BuildableCatalogue(const Table& table) : table_(table) {}

  private:
    const Table& table_;
    Table entries_{};
    bool initialized_ = false;
};
