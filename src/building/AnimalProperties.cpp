/*
 * Resolves an animal to one of its scene objects in two steps: a constant table holds pointers to
 * members of SharedReferences, and each lookup applies the chosen one to the current instance.
 */
#include "building/AnimalProperties.h"

#include <array>

#include "core/SharedReferences.h"

namespace {

using Reference = engine::SceneObject* SharedReferences::*;

struct AnimalObjects {
    Reference popup;
    Reference animal;
    Reference prize;
};

// Indexed by Animal.
constexpr std::array<AnimalObjects, AnimalProperties::Length> kObjects = {{
    {&SharedReferences::PopupTurtle, &SharedReferences::Turtle, &SharedReferences::PrizeTurtle},
}};

engine::SceneObject* Lookup(Enums::Animal animal, Reference AnimalObjects::*which) {
    const SharedReferences* references = SharedReferences::Instance;
    if (references == nullptr) {
        return nullptr;
    }
    // The inner .* picks the column and ->* reads that member; at() throws std::out_of_range for a
    // value beyond the table.
    return references->*(kObjects.at(static_cast<size_t>(animal)).*which);
}

}  // namespace

engine::SceneObject* AnimalProperties::Popups(Enums::Animal animal) {
    return Lookup(animal, &AnimalObjects::popup);
}

engine::SceneObject* AnimalProperties::Animals(Enums::Animal animal) {
    return Lookup(animal, &AnimalObjects::animal);
}

engine::SceneObject* AnimalProperties::Prizes(Enums::Animal animal) {
    return Lookup(animal, &AnimalObjects::prize);
}
