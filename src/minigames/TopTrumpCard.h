#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "platform/Ui.h"

class CardTurn;

/// The view of one energy card on the table, wrapping the card's scene object:
///   child 0        the picture (Display)
///   child 1 / 0    the title
///   child 2 / k    the row of category k, a button; its child 0 is the row's label and its
///                  child 1 the value text
///   child 3        the about button
///   child 4        the back; active means face down
/// The player's card is built with a category callback, which its rows call when tapped; the
/// computer's card has none and its rows do nothing.
class TopTrumpCard {
  public:
    using CategoryCallback = std::function<void(Enums::TopTrumpCardCategory)>;

    static constexpr std::array<Enums::TopTrumpCardCategory, 5> Categories = {
        Enums::TopTrumpCardCategory::Cost, Enums::TopTrumpCardCategory::Reliability,
        Enums::TopTrumpCardCategory::LifeSpan, Enums::TopTrumpCardCategory::Friendliness,
        Enums::TopTrumpCardCategory::Danger};

    engine::Button* AboutButton = nullptr;
    engine::Text* Cost = nullptr;
    engine::Text* Reliability = nullptr;
    engine::Text* LifeSpan = nullptr;
    engine::Text* Friendliness = nullptr;
    engine::Text* Danger = nullptr;
    engine::Text* Title = nullptr;
    engine::Image* Display = nullptr;
    engine::Image* Back = nullptr;
    Enums::TopTrumpCardType Type = Enums::TopTrumpCardType::Solar;
    int TypeInt = 0;
    /// The round's result is shown: taps on the categories are ignored.
    bool GameOver = false;
    /// The value text of the chosen category, or nullptr.
    engine::Text* SelectedCategory = nullptr;
    std::array<engine::Text*, 5> Texts{};

    TopTrumpCard(engine::SceneObject& card, CategoryCallback callback);
    TopTrumpCard(const TopTrumpCard&) = delete;
    TopTrumpCard& operator=(const TopTrumpCard&) = delete;

    /// Shows the card `type` with every row neutral.
    void SetType(Enums::TopTrumpCardType type);
    /// Notes which value the round compares; it paints nothing.
    void SelectCategory(Enums::TopTrumpCardCategory category);
    /// Shows the round's result on the compared row, or on the life-span row after a tie.
    void SetCorrectness(bool correct, bool draw);
    Enums::TopTrumpCardType GetType() const { return Type; }
    void FaceUp();
    void FaceDown();
    /// Face up, or turning to face up.
    bool IsFaceUp() const;
    /// The chosen category, when one is.
    int SelectedIndex() const;

  private:
    void OnRowTapped(int k);
    /// Paints a value text and its row's label.
    static void Paint(engine::Text* value, engine::Color32 colour);

    engine::SceneObject& card_;
    CardTurn* turn_ = nullptr;
    CategoryCallback callback_;
};
