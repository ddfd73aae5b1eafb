#pragma once

class SharedReferences;

/// One template per plant: the root holds the young look (child 0) and the tappable plant
/// (child 1, switched off), whose children are the ripe look, the watering icon (not on trees)
/// and the dead look.
void AddPlantTemplates(SharedReferences& references);
