/*
 * Supplies compile-time values that other code reads by name: preference keys and the starting
 * amounts that go with them, player texts, progress tables and interface colours. Nothing here
 * holds changing state. The tables are read by position, so the order of entries carries meaning,
 * and their lengths are written out by hand. A std::array given fewer initialisers than its length
 * still compiles and fills the rest with zeros or empty texts, so length and entries must be
 * changed together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Ui.h"

/// Fixed numbers, keys and texts shared by the whole game. Keys are part of the save format.
namespace Constants {

// Preference keys of the resources and levels.
inline constexpr std::string_view KEY_CO2 = "CO2";                                ///< long as text
// The amount and the level have separate keys, here and under KEY_EXPERIENCE_LEVEL, so a change to
// one in storage does not carry over to the other.
inline constexpr std::string_view KEY_EXPERIENCE = "EXPERIENCE";                  ///< long as text
inline constexpr std::string_view KEY_WATER = "WATER";                            ///< long as text
inline constexpr std::string_view KEY_DIAMOND = "DIAMOND";                        ///< long as text
// The one resource kept as a float, so fractions are possible. Whole amounts are exact up to
// 16,777,216; beyond that, adding 1 can leave the value unchanged.
inline constexpr std::string_view KEY_MONEY = "MONEY";                            ///< float as text
inline constexpr std::string_view KEY_EXPERIENCE_LEVEL = "EXPERIENCE_LEVEL";      ///< int
inline constexpr std::string_view KEY_CO2_LEVEL = "CO2_LEVEL";                    ///< int
inline constexpr std::string_view KEY_MAX_WATER_LEVEL = "MAX_WATER_LEVEL";        ///< int
inline constexpr std::string_view KEY_CURRENT_LAND_LEVEL = "CURRENT_LAND_LEVEL";  ///< int
inline constexpr std::string_view KEY_LAST_TRASH_PRODUCTION_STARTED =
    "LAST_TRASH_PRODUCTION_STARTED";  ///< date as text

// Start values of a new game.
inline constexpr int64_t DEFAULT_CO2 = 0;
inline constexpr int64_t DEFAULT_EXPERIENCE = 0;
// Equal to DEFAULT_WATER_CAPACITY, so a new game starts with its water full. Raising this alone
// would start the game above its own capacity.
inline constexpr int64_t DEFAULT_WATER = 10;
inline constexpr int64_t DEFAULT_DIAMOND = 0;
inline constexpr float DEFAULT_MONEY = 1000;
// Starts at 1 where the CO2 level starts at 0. This agrees with the tables: zero experience
// already meets the first entry of LEVELS_EXPERIENCE, which is 0, while zero CO2 is still short of
// the first entry of LEVELS_CO2, which is 1.
inline constexpr int32_t DEFAULT_EXPERIENCE_LEVEL = 1;
inline constexpr int32_t DEFAULT_CO2_LEVEL = 0;
inline constexpr int32_t DEFAULT_WATER_CAPACITY = 10;
inline constexpr int32_t DEFAULT_RECYCLE_BIN_CAPACITY = 20;
inline constexpr int32_t DEFAULT_MAP_BOUNDS = 1;

inline constexpr float CAMERA_SCROLL_SENSITIVITY = 300.0f;
inline constexpr float MAP_WIDTH_SCALE_FACTOR = 0.12f;
inline constexpr float MAP_HEIGHT_SCALE_FACTOR = 0.12f;
inline constexpr int32_t ANIMALS_APPEAR_AFTER = 12;

// Interface texts.
inline constexpr std::string_view TEXT_FULL = "FULL";
// The player reads that the thing is built, not that it has no price, so this text suits only
// items withheld for that reason.
inline constexpr std::string_view TEXT_NOT_FOR_SALE = "Already Built";
inline constexpr std::string_view TEXT_LOCKED = "LOCKED";

// Player messages.
inline constexpr std::string_view MESSAGE_INSUFFICIENT_DIAMONDS =
    "You do not have enough diamonds!";
inline constexpr std::string_view MESSAGE_NO_EMPTY_COMPOSTING_BINS =
    "Composting bin is full! Wait for the composting process to complete.";
inline constexpr std::string_view MESSAGE_NO_RECYCLE_BINS = "You do not have any recycle bins!";
inline constexpr std::string_view MESSAGE_NO_EMPTY_RECYCLE_BINS = "Recycle bin is full!";
inline constexpr std::string_view MESSAGE_CANNOT_BUILD = "You cannot build this here!";
inline constexpr std::string_view MESSAGE_BUILD_ON_OCEAN =
    "You have to build this deep in the ocean.";
inline constexpr std::string_view MESSAGE_BUILD_ON_PLOUGH =
    "Plough the ground before planting this crop.";
inline constexpr std::string_view MESSAGE_ALREADY_BUILT = "You cannot build more of these!";
inline constexpr std::string_view MESSAGE_NO_AD =
    "No ads are available right now. Make sure you are connected to the internet.";
inline constexpr std::string_view MESSAGE_NO_OFFERS =
    "No offers are available right now. Make sure you are connected to the internet.";
inline constexpr std::string_view MESSAGE_NO_RESCUE_CENTER =
    "You need an animal rescue and cleaning station to clean this animal!";
inline constexpr std::string_view MESSAGE_NO_CLEANER =
    "From the Bottling Workshop, create a universal cleaner first.";
inline constexpr std::string_view MESSAGE_NO_TRASH = "There is no trash available here.";
// The level is part of the sentence and tied to no constant, so moving the unlock means editing
// this text as well.
inline constexpr std::string_view MESSAGE_BIN_LOCKED = "Recycling game will unlock on level 3.";
inline constexpr std::string_view MESSAGE_CANNOT_BUY = "You cannot buy this product!";
// The count of 10 is likewise plain text and does not follow a change to the composting rule.
inline constexpr std::string_view MESSAGE_NO_COMPOST =
    "You do not have any compost! Put 10 dead plants in a composting bin to make some compost.";
inline constexpr std::string_view MESSAGE_FRIDGE_WATERED =
    "Nice work! The fridge is working again.";
inline constexpr std::string_view MESSAGE_ONLY_PLANTS =
    "Bushes, trees and crops cannot be planted here.";

/// Indexed by FoodHolder: shown when a product cannot be made because its store is full.
inline constexpr std::array<std::string_view, 2> MESSAGE_CAP_REACHED = {
    "Shed is full. Use the existing products to make some space.",
    "Fridge is full. Upgrade or use the food to make some space.",
};
/// Spoken in turn by Mossa when a dead plant is removed and no composting bin exists.
inline constexpr std::array<std::string_view, 2> MESSAGE_NO_COMPOSTING_BINS = {
    "You do not have any composting bins!",
    "Open Tools Menu to build one.",
};
/// Indexed by the experience level just reached; levels 0 and 1 are never reached by levelling.
inline constexpr std::array<std::string_view, 21> LEVEL_UP_MESSAGES = {
    "",
    "",
    "Well Done!",
    "That\u2019s Incredible!",
    "You\u2019re Amazing!",
    "Bravo!",
    "You Made The Difference!",
    "Super Job!",
    "Remarkable!",
    "Wow!",
    "Magneficent!",
    "Nice Going!",
    "Great Discovery!",
    "Brilliant!",
    "You\u2019re inspiring!",
    "Exceptional!",
    "You\u2019re a shining star!",
    "Wonderful!",
    "Unbelievable Work!",
    "You Should Be proud!",
    "Great Work!",
};

// Level and land tables.
inline constexpr std::array<int32_t, 20> LEVELS_EXPERIENCE = {
    0,   5,    10,   20,   40,   60,   100,  200,  300,  500,
    700, 1000, 1300, 1500, 1600, 1700, 1800, 1900, 2000, 2200};
// Strictly ascending, with the first entry above DEFAULT_CO2, so a new game has reached none of
// them.
inline constexpr std::array<int32_t, 9> LEVELS_CO2 = {1, 20, 60, 100, 500, 700, 1000, 1500, 2000};
// First of three parallel tables with one entry per land step: index 3 pairs experience level 8
// with price 500 and CO2 100. A step added or moved in one must be added or moved in the other
// two. Equal neighbours are intended here, as steps 3 to 5 all ask for level 8 and differ only in
// price and CO2.
inline constexpr std::array<int32_t, 9> LEVELS_LAND_UNLOCKED_AT_EXPERIENCE = {2, 4,  6,  8, 8,
                                                                              8, 14, 14, 14};
inline constexpr std::array<int32_t, 9> LEVELS_LAND_PRICES = {100,  200,  300,  500, 700,
                                                              1000, 1200, 1500, 2000};
// Holds the same numbers as LEVELS_CO2, entry for entry, but as a separate copy: editing one table
// leaves the other as it was.
inline constexpr std::array<int32_t, 9> LEVELS_LAND_UNLOCKED_AT_CO2 = {1,   20,   60,   100, 500,
                                                                       700, 1000, 1500, 2000};

// Interface colours.
using engine::Color32;
// The fourth component is alpha, 255 being opaque. The selected tab is the darker of the two, 159
// against 255.
inline constexpr Color32 COLOR_TAB_UNSELECTED{255, 255, 255, 255};
inline constexpr Color32 COLOR_TAB_SELECTED{159, 159, 159, 255};
inline constexpr Color32 COLOR_RECYCLE_GAME_CORRECT{60, 255, 60, 255};
inline constexpr Color32 COLOR_RECYCLE_GAME_INCORRECT{255, 60, 60, 255};
// Alpha 0 makes this fully transparent, so neutral shows no colour at all, unlike the card game's
// neutral, which is opaque white.
inline constexpr Color32 COLOR_RECYCLE_GAME_NEUTRAL{0, 0, 0, 0};
inline constexpr Color32 COLOR_INGREDIENT_SUFFICIENT{73, 34, 9, 255};
inline constexpr Color32 COLOR_INGREDIENT_INSUFFICIENT{214, 0, 13, 255};
inline constexpr Color32 COLOR_TOPTRUMP_NEUTRAL{255, 255, 255, 255};
inline constexpr Color32 COLOR_TOPTRUMP_SELECTED{255, 153, 0, 255};
// The card game's right and wrong colours are pure green and red, apart from the softer pair of
// the recycling game, so each game can be recoloured alone.
inline constexpr Color32 COLOR_TOPTRUMP_CORRECT{0, 255, 0, 255};
inline constexpr Color32 COLOR_TOPTRUMP_INCORRECT{255, 0, 0, 255};

}  // namespace Constants
