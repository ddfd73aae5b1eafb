#pragma once

#include "building/BuilderProperties.h"
#include "building/FoodHolderProperties.h"
#include "building/MachineProperties.h"
#include "building/ToolProperties.h"
#include "building/WorkshopProperties.h"
#include "minigames/TopTrumpProperties.h"

/// The catalogue entries of one game session: those that change while the game runs (an item
/// whose limit is reached becomes NotForSale, the second composting bin costs more, the fridge
/// becomes available, a building registers its upgrade). SettingsManager owns one and fills it
/// at the start of every load of the game scene, so each game starts from the constant tables
/// and nothing of a previous game remains. The constant catalogues (plants, products, the
/// builders' product lists, the animals' scene objects) are read from their own classes.
///
/// Reach it through SettingsManager::Instance->catalogues().
struct Catalogues {
    ToolProperties tools;
    MachineProperties machines;
    WorkshopProperties workshops;
    BuilderProperties builders;
    TopTrumpProperties topTrumps;
    FoodHolderProperties foodHolders;

    /// Fills every catalogue in the game's start-up order; later calls do nothing.
    void Initialize();
};
