#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Enums.h"

namespace engine {
struct Sprite;
}

/// The 13 energy cards of the card game: picture, title, about text and the five rated values,
/// indexed by TopTrumpCardType. Filled once per game session by Initialize (SettingsManager's
/// start-up, through Catalogues); the pictures come from SharedReferences::TopTrumpSprites, which
/// the scene's content fills before any manager starts.
class TopTrumpProperties {
  public:
    static constexpr int Length = Enums::Count<Enums::TopTrumpCardType>();
    static constexpr int Categories = Enums::Count<Enums::TopTrumpCardCategory>();
    /// The life span of the renewable cards, in years; it rates 10 in Values, any other 0.
    static constexpr int64_t LONGEST_LIFE_SPAN = 5000000000;

    std::array<const engine::Sprite*, Length> Images{};
    std::array<std::string_view, Length> Title{};
    std::array<std::string_view, Length> About{};
    std::array<int, Length> CostEffectiveness{};
    std::array<int, Length> Relibility{};
    /// The life span as the card shows it.
    std::array<std::string_view, Length> LifeSpan{};
    /// The life span in years: compared for LifeSpan and for a tie-break.
    std::array<int64_t, Length> LifeSpanValue{};
    std::array<int, Length> Friendliness{};
    std::array<int, Length> Danger{};
    /// What the computer weighs when it chooses a category: each category's value on a 0..10
    /// scale, the life span scaled so that only the longest rates above 0.
    std::array<std::array<int64_t, Categories>, Length> Values{};
    bool Initialized = false;

    /// Enters every card; later calls do nothing.
    void Initialize();

    /// The card's value in a category as the round compares it (the life span in years).
    int64_t CompareValue(Enums::TopTrumpCardType card, Enums::TopTrumpCardCategory category) const;

  private:
    void InitCardProperty(Enums::TopTrumpCardType name, const engine::Sprite* image,
                          std::string_view about, int costEffectiveness, std::string_view lifeSpan,
                          int relibility, int friendliness, int danger, int64_t lifeSpanValue,
                          std::string_view title);
};
