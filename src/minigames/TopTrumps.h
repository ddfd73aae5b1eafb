#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/Enums.h"
#include "minigames/TopTrumpCard.h"
#include "platform/Math.h"
#include "platform/Singleton.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

/// The energy card game against the computer, on the card game's panel (this behaviour sits on
/// the panel's frame, so it hears each opening). Each round both players get a card; whoever has
/// the turn chooses a category, the higher value wins the round and its owner chooses next. A
/// game is 20 rounds; its end raises UnifiedEvents::OnTopTrumpCompleted once.
///
/// Every opening of the panel starts a clean game, so each finished game is counted, and a game
/// left in the middle of a round does not resume half-dealt. Nothing of it is stored.
class TopTrumps : public engine::Singleton<TopTrumps> {
  public:
    static constexpr std::string_view DEAL = "Deal";
    static constexpr std::string_view CONFIRM = "Confirm";
    static constexpr std::string_view CHOOSE_CATEGORY = "Choose Category";
    /// The round counter's denominator: the counter reads 21/21 when the 20th round is over.
    static constexpr int MAX_ROUNDS = 21;
    /// The rounds of one game.
    static constexpr int ROUNDS = MAX_ROUNDS - 1;
    /// The arrow's x under the player's card (negative) and the computer's (positive).
    static constexpr float ARROW_X = 480;

    // Scene references, set by the content.
    engine::SceneObject* PlayerCardTransform = nullptr;
    engine::SceneObject* PCCardTransform = nullptr;
    engine::Text* RoundNumberText = nullptr;
    engine::Text* UserScoreText = nullptr;
    engine::Text* PCScoreText = nullptr;
    engine::Text* DealButtonText = nullptr;
    engine::Text* GameOverText = nullptr;
    engine::Button* DealButton = nullptr;
    engine::SceneObject* GameOverPopup = nullptr;
    engine::RectTransform* Arrow = nullptr;

    std::unique_ptr<TopTrumpCard> PlayerCard;
    std::unique_ptr<TopTrumpCard> PCCard;
    int RoundNumber = 1;
    int UserScore = 0;
    int PCScore = 0;
    int MAX_CARD_TYPES = 0;
    Enums::TopTrumpCardState State = Enums::TopTrumpCardState::Initialized;
    Enums::TopTrumpCardCategory SelectedCategory = Enums::TopTrumpCardCategory::Cost;
    bool PlayerTurn = true;
    /// The end of this game has been reported.
    bool Completed = false;
    engine::Vector2 ArrowCurrentPosition;
    engine::Vector2 ArrowTargetPosition;

    /// Clears the table for a new game; each opening of the panel does it, and so does the
    /// game-over popup's "Play again".
    void NewGame();
    /// The deal button: deals the next round, or confirms the chosen category.
    void Deal();
    /// The player's category tap; also the computer's choice.
    void SelectCategory(Enums::TopTrumpCardCategory category);
    /// The computer's card for its draw: the card drawn, or the next one (Nuclear wraps to
    /// Solar) when it is the player's, so the two cards of a round always differ.
    static int ComputerCard(int player, int drawn);
    /// The category with the computer's highest value, the first of equal ones.
    static Enums::TopTrumpCardCategory BestCategory(Enums::TopTrumpCardType card);
    /// The running arrow motion, 0 when none.
    uint64_t Routine() const { return routine_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { routine_ = 0; }

  private:
    void Initialize();
    void NextRound();
    void Check();
    void Win(bool playerWon, bool draw);
    void Draw();
    void UpdateStats();
    void UpdateArrowPosition();
    engine::Routine MoveArrow();
    void SetCaption(std::string_view caption);
    nlohmann::ordered_json DumpState() const;

    uint64_t routine_ = 0;
};
