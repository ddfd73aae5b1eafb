/*
 * Runs the card game between the player and the computer as a small state machine driven by one
 * button. Deal starts a round from Initialized or Over, and settles it from Chosen; in Dealt it
 * waits for a category. The choice comes from a tap on the player's card or, on the computer's
 * turn, from BestCategory, and both go through SelectCategory. Check compares the cards and hands
 * over to Win or Draw, which end in UpdateStats, where the end of the game is detected and
 * reported.
 */
#include "minigames/TopTrumps.h"

#include <algorithm>
#include <string>

#include "core/SharedReferences.h"
#include "core/UnifiedEvents.h"
#include "economy/SettingsManager.h"
#include "platform/DumpRegistry.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

using Enums::TopTrumpCardCategory;
using Enums::TopTrumpCardState;
using Enums::TopTrumpCardType;

namespace {

// Without a SettingsManager the zero-filled table stands in, so comparisons come out equal and the
// round is a draw instead of a crash.
const TopTrumpProperties& Cards() {
    static const TopTrumpProperties empty;
    const SettingsManager* settings = SettingsManager::Instance;
    return settings ? settings->catalogues().topTrumps : empty;
}

nlohmann::ordered_json CardState(const TopTrumpCard& card) {
    return {{"type", Enums::Name(card.Type)},
            {"title", card.Title ? card.Title->text : std::string()},
            {"faceUp", card.IsFaceUp()}};
}

}  // namespace

void TopTrumps::Awake() {
    Completed = false;
    if (PlayerCardTransform != nullptr) {
        // Only this card gets a callback; its rows are the player's way to choose, while the
        // computer's choice is made in NextRound.
        PlayerCard = std::make_unique<TopTrumpCard>(
            *PlayerCardTransform, [this](TopTrumpCardCategory c) { SelectCategory(c); });
    }
    if (PCCardTransform != nullptr) {
        PCCard = std::make_unique<TopTrumpCard>(*PCCardTransform, nullptr);
    }
    MAX_CARD_TYPES = Enums::Count<TopTrumpCardType>();
    if (engine::DumpRegistry* registry = engine::DumpRegistry::Find(scene())) {
        registry->Add("topTrumps", sceneObject(), [this]() -> nlohmann::ordered_json {
            // A closed panel dumps as null, so its leftover round is not mistaken for one in play.
            if (!sceneObject().activeInHierarchy()) {
                return nullptr;
            }
            return DumpState();
        });
    }
}

void TopTrumps::OnEnable() {
    NewGame();
}

void TopTrumps::NewGame() {
    // A new game at every opening: the last one's end is not reported for this one, and a
    // round left half-played starts over.
    Completed = false;
    State = TopTrumpCardState::Initialized;
    if (DealButton != nullptr) {
        DealButton->interactable = true;
    }
    if (PlayerCard && PCCard) {
        PlayerCard->FaceDown();
        PCCard->FaceDown();
    }
    Initialize();
    // Must follow Initialize, which gives the turn back to the player; the arrow's target is taken
    // from PlayerTurn.
    UpdateArrowPosition();
}

void TopTrumps::Initialize() {
    PlayerTurn = true;
    RoundNumber = 1;
    UserScore = 0;
    PCScore = 0;
    SetCaption(DEAL);
    if (GameOverPopup != nullptr) {
        GameOverPopup->SetActive(false);
    }
    UpdateStats();
}

// Each press moves the round one stage on. Dealt ignores the press, so a round cannot be settled
// before a category is chosen.
void TopTrumps::Deal() {
    switch (State) {
        case TopTrumpCardState::Initialized:
        case TopTrumpCardState::Over:
            NextRound();
            break;
        case TopTrumpCardState::Chosen:
            Check();
            break;
        case TopTrumpCardState::Dealt:
            break;
    }
}

void TopTrumps::NextRound() {
    // After the last round the button only refreshes the figures and shows the result popup again;
    // no further cards are dealt.
    if (RoundNumber > ROUNDS) {
        UpdateStats();
        return;
    }
    if (!PlayerCard || !PCCard) {
        return;
    }
    State = TopTrumpCardState::Dealt;
    SetCaption(CHOOSE_CATEGORY);
    if (DealButton != nullptr) {
        DealButton->interactable = false;
    }
    // Counted when dealt, not when settled: the number is 2 during the first round and ROUNDS + 1
    // during the last. That lets UpdateStats see the end as soon as the last result is in.
    ++RoundNumber;
    engine::Random& random = SharedReferences::Instance->SysRandom();
    const int player = random.Range(0, MAX_CARD_TYPES);
    const int computer = ComputerCard(player, random.Range(0, MAX_CARD_TYPES));
    PlayerCard->SetType(static_cast<TopTrumpCardType>(player));
    PCCard->SetType(static_cast<TopTrumpCardType>(computer));
    PlayerCard->FaceUp();
    PCCard->FaceDown();
    // The computer's round is played out within this call: SelectCategory moves the state to
    // Chosen, so the nested Deal goes to Check, which turns the computer's card up again. The
    // player's next press then deals a new round.
    if (!PlayerTurn) {
        SelectCategory(BestCategory(PCCard->GetType()));
        Deal();
    }
}

// Keeps the two cards different without another draw by taking the next type, wrapping at the end:
// with 13 types, 5 and 5 give 6, and 12 and 12 give 0.
int TopTrumps::ComputerCard(int player, int drawn) {
    return drawn == player ? (drawn + 1) % Enums::Count<TopTrumpCardType>() : drawn;
}

TopTrumpCardCategory TopTrumps::BestCategory(TopTrumpCardType card) {
    const auto& values = Cards().Values.at(static_cast<size_t>(card));
    size_t best = 0;
    for (size_t k = 1; k < values.size(); ++k) {
        // Strictly greater, so the first of equal ratings wins: {9, 9, 0, 3, 9} chooses index 0.
        // The computer looks at its own card alone.
        if (values[k] > values[best]) {
            best = k;
        }
    }
    return static_cast<TopTrumpCardCategory>(best);
}

// May run several times before the button is pressed; the last choice counts. Both cards are told,
// so that the result is coloured on the same row of each.
void TopTrumps::SelectCategory(TopTrumpCardCategory category) {
    State = TopTrumpCardState::Chosen;
    PlayerCard->SelectCategory(category);
    PCCard->SelectCategory(category);
    SetCaption(CONFIRM);
    if (DealButton != nullptr) {
        DealButton->interactable = true;
    }
    SelectedCategory = category;
}

void TopTrumps::Check() {
    State = TopTrumpCardState::Over;
    SetCaption(DEAL);
    PCCard->FaceUp();
    const TopTrumpProperties& cards = Cards();
    const int64_t mine = cards.CompareValue(PlayerCard->GetType(), SelectedCategory);
    const int64_t theirs = cards.CompareValue(PCCard->GetType(), SelectedCategory);
    if (mine != theirs) {
        Win(mine > theirs, false);
        return;
    }
    // Equal values: the longer life span takes the round.
    const int64_t myLife = cards.LifeSpanValue.at(static_cast<size_t>(PlayerCard->GetType()));
    const int64_t theirLife = cards.LifeSpanValue.at(static_cast<size_t>(PCCard->GetType()));
    // Reliability 8 against 8 on two renewable cards also ties here, as both have the longest life
    // span, and so ends in Draw.
    if (myLife != theirLife) {
        Win(myLife > theirLife, true);
    } else {
        Draw();
    }
}

// `draw` means that the chosen category tied and the life span decided; there is still a winner
// and a point is scored. The scores must change before UpdateStats, which may announce the final
// result from them.
void TopTrumps::Win(bool playerWon, bool draw) {
    PlayerCard->SetCorrectness(playerWon, draw);
    PCCard->SetCorrectness(!playerWon, draw);
    if (playerWon) {
        ++UserScore;
    } else {
        ++PCScore;
    }
    // The winner of a round chooses the category in the next one.
    PlayerTurn = playerWon;
    UpdateArrowPosition();
    UpdateStats();
}

// Neither card wins: both life-span rows get the incorrect colour, no score changes, and whoever
// had the turn keeps it.
void TopTrumps::Draw() {
    PlayerCard->SetCorrectness(false, true);
    PCCard->SetCorrectness(false, true);
    UpdateStats();
}

void TopTrumps::UpdateStats() {
    if (RoundNumberText != nullptr) {
        RoundNumberText->text = std::to_string(RoundNumber) + "/" + std::to_string(MAX_ROUNDS);
    }
    if (UserScoreText != nullptr) {
        UserScoreText->text = std::to_string(UserScore);
    }
    if (PCScoreText != nullptr) {
        PCScoreText->text = std::to_string(PCScore);
    }
    if (RoundNumber <= ROUNDS) {
        return;
    }
    if (GameOverText != nullptr) {
        GameOverText->text = UserScore > PCScore   ? "You Win!"
                             : UserScore < PCScore ? "You Lose!"
                                                   : "Draw!";
    }
    if (GameOverPopup != nullptr) {
        GameOverPopup->SetActive(true);
    }
    // UpdateStats can run again after the end, at each further press of the button, so the flag
    // limits the event to one per game. A drawn game reports false, like a lost one.
    if (!Completed) {
        Completed = true;
        if (UnifiedEvents* events = UnifiedEvents::Instance) {
            events->OnTopTrumpCompleted.Invoke(UserScore > PCScore);
        }
    }
}

void TopTrumps::UpdateArrowPosition() {
    ArrowTargetPosition = {PlayerTurn ? -ARROW_X : ARROW_X, 0};
    // Only one coroutine moves the arrow. If one is running, the new target is enough, because
    // MoveArrow reads it afresh each frame.
    if (routine_ == 0 && isActiveAndEnabled() &&
        !engine::Approximately(ArrowCurrentPosition.x, ArrowTargetPosition.x)) {
        routine_ = StartCoroutine(MoveArrow());
    }
}

engine::Routine TopTrumps::MoveArrow() {
    while (!engine::Approximately(ArrowCurrentPosition.x, ArrowTargetPosition.x)) {
        // Covers a share of the remaining distance per frame: 1/60 s gives 0.25, a quarter of the
        // way. From 1/15 s up the clamp makes it the whole way; without it a slow frame would
        // overshoot the target.
        const float step = std::clamp(scene().deltaTime() * 15, 0.0f, 1.0f);
        ArrowCurrentPosition.x += (ArrowTargetPosition.x - ArrowCurrentPosition.x) * step;
        if (Arrow != nullptr) {
            Arrow->anchoredPosition = {ArrowCurrentPosition.x, 0};
        }
        co_await engine::NextFrame{};
    }
    // Marks the arrow as idle, so that the next change of turn can start a new coroutine.
    routine_ = 0;
}

void TopTrumps::SetCaption(std::string_view caption) {
    if (DealButtonText != nullptr) {
        DealButtonText->text = std::string(caption);
    }
}

nlohmann::ordered_json TopTrumps::DumpState() const {
    nlohmann::ordered_json state{
        {"state", Enums::Name(State)},
        {"round", RoundNumber},
        {"roundText", RoundNumberText ? RoundNumberText->text : std::string()},
        {"userScore", UserScore},
        {"pcScore", PCScore},
        {"playerTurn", PlayerTurn},
        {"selectedCategory", State == TopTrumpCardState::Chosen || State == TopTrumpCardState::Over
                                 ? nlohmann::ordered_json(Enums::Name(SelectedCategory))
                                 : nlohmann::ordered_json(nullptr)},
        {"dealButton", DealButtonText ? DealButtonText->text : std::string()},
        {"dealEnabled", DealButton != nullptr && DealButton->interactable},
        {"completed", Completed}};
    if (PlayerCard && PCCard) {
        state["playerCard"] = CardState(*PlayerCard);
        state["pcCard"] = CardState(*PCCard);
    }
    // The result text also outlives its game, so the popup's being active decides whether it
    // counts.
    const bool over = GameOverPopup != nullptr && GameOverPopup->activeSelf();
    state["result"] = over && GameOverText ? nlohmann::ordered_json(GameOverText->text)
                                           : nlohmann::ordered_json(nullptr);
    return state;
}
