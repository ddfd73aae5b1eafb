/*
 * Supplies the machine's record kind and type, and marks its name as built.
 */
#include "production/MachineProducer.h"

#include "building/BuiltElements.h"

void MachineProducer::Awake() {
    MapElementType = Enums::MapElementName::Machine;
    NameInt = static_cast<int>(Name);
}

void MachineProducer::MarkBuilt() {
    BuiltElements::MarkBuilt(Name);
}
