/*
 * Holds the ratings behind the card game and answers the comparisons that decide a round.
 * Initialize passes each card through InitCardProperty, which spreads one card over parallel
 * arrays sharing one index and derives its row of Values from the same figures. CompareValue then
 * reads the raw figures back. Values serves the choice of a category and CompareValue the result,
 * so the two treat life span differently.
 */
#include "minigames/TopTrumpProperties.h"

#include <cstddef>

#include "core/SharedReferences.h"

using Enums::TopTrumpCardCategory;
using Enums::TopTrumpCardType;

// Title, about and life span are kept as string_view without a copy, so their text must outlive
// this table; the string literals passed by Initialize do. The numbers come in the order cost,
// reliability, friendliness, danger, with the life-span text between the first two, and
// neighbouring ints are easy to swap unnoticed.
void TopTrumpProperties::InitCardProperty(TopTrumpCardType name, const engine::Sprite* image,
                                          std::string_view about, int costEffectiveness,
                                          std::string_view lifeSpan, int relibility,
                                          int friendliness, int danger, int64_t lifeSpanValue,
                                          std::string_view title) {
    const auto i = static_cast<size_t>(name);
    Images[i] = image;
    About[i] = about;
    CostEffectiveness[i] = costEffectiveness;
    LifeSpan[i] = lifeSpan;
    Relibility[i] = relibility;
    Friendliness[i] = friendliness;
    Danger[i] = danger;
    LifeSpanValue[i] = lifeSpanValue;
    Title[i] = title;
    // The order must follow TopTrumpCardCategory, as an index into this row is cast back to a
    // category. The life span uses integer division: 5000000000 gives 1 * 10 = 10, while 400 gives
    // 0 * 10 = 0.
    Values[i] = {costEffectiveness, relibility, lifeSpanValue / LONGEST_LIFE_SPAN * 10,
                 friendliness, danger};
}

void TopTrumpProperties::Initialize() {
    if (Initialized) {
        return;
    }
    // Set before the work and not undone, so the table is filled once even when the pictures were
    // unavailable.
    Initialized = true;
    const SharedReferences* references = SharedReferences::Instance;
    // Without SharedReferences each picture is null and the rest of the card is still entered.
    // With it, at() requires a sprite slot for the card's number.
    auto image = [references](TopTrumpCardType card) -> const engine::Sprite* {
        return references ? references->TopTrumpSprites.at(static_cast<size_t>(card)) : nullptr;
    };
    using T = TopTrumpCardType;
    // Display text only; the comparable number is LONGEST_LIFE_SPAN, passed separately, and the
    // two must agree.
    constexpr std::string_view kForever = "5 billion years";
    InitCardProperty(T::Bio, image(T::Bio),
                     "Biomass power stations burn trees and plants to make electricity. The "
                     "process is carbon neutral as plants take in carbon dioxide as they grow.",
                     1, kForever, 8, 5, 6, LONGEST_LIFE_SPAN, "Biomass");
    // Becomes {8, 10, 0, 1, 7} in Values, so reliability is its strongest category.
    InitCardProperty(T::Coal, image(T::Coal),
                     "Coal power has been around since the industrial revolution. Newer "
                     "technologies reduce the amount of carbon dioxide and sulphur dioxide "
                     "released.",
                     8, "300 years", 10, 1, 7, 300, "Coal Power");
    InitCardProperty(T::Solar, image(T::Solar),
                     "Solar panels are also called photovoltaic cells. They can work when it is "
                     "cloudy. They are often used in remote places.",
                     3, kForever, 6, 8, 0, LONGEST_LIFE_SPAN, "Solar");
    InitCardProperty(T::Hydroelectric, image(T::Hydroelectric),
                     "A river is dammed and the falling water passes through turbines. "
                     "Hydroelectricity is the most widespread renewable source.",
                     7, kForever, 8, 6, 1, LONGEST_LIFE_SPAN, "Hydroelectric");
    InitCardProperty(T::Tidal, image(T::Tidal),
                     "Water levels connected to the sea go up and down about every twelve hours. "
                     "The changing gravitational energy or the kinetic of water can be used.",
                     2, kForever, 7, 6, 1, LONGEST_LIFE_SPAN, "Tidal Power");
    // Becomes {10, 8, 10, 10, 1} in Values: three categories share the top rating, and a search
    // that keeps the first maximum settles on cost.
    InitCardProperty(T::Geothermal, image(T::Geothermal),
                     "The heat of the Earth turns water to steam with which electricity is "
                     "generated. Not many places have exploitable heat close to the Earth\u2019s "
                     "surface.",
                     10, kForever, 8, 10, 1, LONGEST_LIFE_SPAN, "Geothermal");
    InitCardProperty(T::SolarTower, image(T::SolarTower),
                     "Solar towers use mirrors or lenses to focus direct sunlight. Water is heated "
                     "and passed through a turbine.",
                     3, kForever, 5, 9, 0, LONGEST_LIFE_SPAN, "Solar Tower");
    InitCardProperty(T::NaturalGas, image(T::NaturalGas),
                     "Natural gas is mostly methane, the same gas used in cookers and Bunsen "
                     "burners. It is the cleanest of the fossil fuels.",
                     9, "50 years", 9, 3, 9, 50, "Natural Gas");
    InitCardProperty(T::Incineration, image(T::Incineration),
                     "Incinerators burn rubbish that would otherwise go to landfill sites. "
                     "Incineration can produce highly toxic gases.",
                     4, kForever, 6, 1, 9, LONGEST_LIFE_SPAN, "Incineration");
    InitCardProperty(T::Wind, image(T::Wind),
                     "Wind turbines don\u2019t work with too weak or strong wind. Wind farms are "
                     "often built at sea, this frees up valuable land space. Bats beware!",
                     6, kForever, 7, 9, 1, LONGEST_LIFE_SPAN, "Wind Farm");
    InitCardProperty(T::Wave, image(T::Wave),
                     "Systems to convert the kinetic energy of the sea into electrical energy are "
                     "comparatively new. The world\u2019s first wave power station opened in "
                     "Scotland 2001.",
                     3, kForever, 6, 7, 1, LONGEST_LIFE_SPAN, "Wave Power");
    InitCardProperty(T::Oil, image(T::Oil),
                     "Crude oil is extracted from underground reserves. As it runs out petrol "
                     "prices are set to increase and alternatives must be developed.",
                     5, "30 years", 9, 2, 8, 30, "Oil");
    // Shares reliability 10 with coal; between those two the tie-break on years decides, 400
    // against 300.
    InitCardProperty(T::Nuclear, image(T::Nuclear),
                     "In nuclear fission radioactive plutonium or uranium atoms are split "
                     "releasing energy. 75% of French energy comes from nuclear fission.",
                     5, "400 years", 10, 9, 6, 400, "Nuclear Fission");
}

// The larger number wins the round in each category, danger included. The card must be a real
// enumerator, since the array access is unchecked.
int64_t TopTrumpProperties::CompareValue(TopTrumpCardType card,
                                         TopTrumpCardCategory category) const {
    const auto i = static_cast<size_t>(card);
    switch (category) {
        case TopTrumpCardCategory::Cost:
            return CostEffectiveness[i];
        case TopTrumpCardCategory::Reliability:
            return Relibility[i];
        case TopTrumpCardCategory::LifeSpan:
            // Years rather than the scaled rating, so that 400 beats 300 although both rate 0 in
            // Values.
            return LifeSpanValue[i];
        case TopTrumpCardCategory::Friendliness:
            return Friendliness[i];
        case TopTrumpCardCategory::Danger:
            return Danger[i];
    }
    // Reached only by a number that is no enumerator; it then compares as equal for both cards.
    return 0;
}
