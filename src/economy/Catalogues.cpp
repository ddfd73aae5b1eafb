#include "economy/Catalogues.h"

#include <array>

namespace {

using Initializer = void (*)(Catalogues&);

// The start-up order of the catalogues is plants, tools, products, machines, workshops,
// builders, energy cards, food holders, animals. Plants, products, the builders' lists and the
// animals are constant and need no step; a catalogue with session entries joins this list at its
// place in that order.
constexpr std::array<Initializer, 5> kInitializers = {
    [](Catalogues& c) { c.tools.Initialize(); },
    [](Catalogues& c) { c.machines.Initialize(); },
    [](Catalogues& c) { c.workshops.Initialize(); },
    [](Catalogues& c) { c.topTrumps.Initialize(); },
    [](Catalogues& c) { c.foodHolders.Initialize(); },
};

}  // namespace

void Catalogues::Initialize() {
    for (Initializer initialize : kInitializers) {
        initialize(*this);
    }
}
