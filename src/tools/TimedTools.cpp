/*
 * Defines the constant kinds that the tool constructors pass to TimedHarvestTool, which takes its
 * product, period, capacity and record keys from them.
 */
#include "tools/TimedTools.h"

using Enums::Product;
using Enums::ToolName;

// Values follow the field order of TimedToolKind. With a capacity of 1, the unit finished after
// 7200 seconds fills the hive, and no new period starts until Collect. Renaming a key makes
// existing records load without that property.
const TimedToolKind Beehive::KIND = {ToolName::Beehive,        Product::Honey,
                                     HoneyGenerationTime,      MaxHoneyCapacity,
                                     "LastTimeHoneyCollected", "HoneyAvailable"};
const TimedToolKind FishingRod::KIND = {ToolName::FishingRod,       Product::Herring,
                                        HerringGenerationTime,      MaxHerringCapacity,
                                        "LastTimeHerringCollected", "HerringAvailable"};
const TimedToolKind MushroomFarm::KIND = {ToolName::MushroomFarm,      Product::Mushroom,
                                          MushroomGenerationTime,      MaxMushroomCapacity,
                                          "LastTimeMushroomCollected", "MushroomAvailable"};
const TimedToolKind ShrimpCage::KIND = {ToolName::ShrimpCage,      Product::Shrimp,
                                        ShrimpGenerationTime,      MaxShrimpCapacity,
                                        "LastTimeShrimpCollected", "ShrimpAvailable"};
