/*
 * Holds the workshops' catalogue as a compile-time table, checked against the enum's order, and
 * passes it to the shared BuildableCatalogue base.
 */
#include "building/WorkshopProperties.h"

#include <algorithm>
#include <ranges>

using Enums::WorkshopName;

namespace {

using namespace CatalogueTerms;

// Both workshops cost 50 coins, unlock at level 1 and cover two cells by two on land.
constexpr WorkshopProperties::Table kWorkshops = {{
    {WorkshopName::Bottling, Coins, 50, 1, 2, 2, Land,
     "Create vinegar, pickled herring, universal cleaner, lemon cordial, strawberry tea, pickles, "
     "olives, mayonnaise and beetroot pickle.",
     "Bottling Workshop"},
    {WorkshopName::Clothing, Coins, 50, 1, 2, 2, Land, "Create T-Shirts and more.",
     "Clothing Factory"},
}};
// Reordering the rows or the enum alone breaks the build, so the two have to change together.
static_assert(std::ranges::all_of(std::views::iota(0, WorkshopProperties::Length),
                                  [](int i) {
                                      return static_cast<int>(
                                                 kWorkshops[static_cast<size_t>(i)].name) == i;
                                  }),
              "row i of the workshop table must describe WorkshopName i");

}  // namespace

WorkshopProperties::WorkshopProperties() : BuildableCatalogue(kWorkshops) {}
