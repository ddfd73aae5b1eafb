/*
 * Turns the fill counts of the trash containers into a queue of randomly chosen pieces and has the
 * player sort them one by one. OnEnable builds the queue afresh at each opening, and SetNextTrash
 * moves the front piece into CorrectAnswer and shows it. A bin tap passes through OnBinClick,
 * which judges the piece, then calls SetNextTrash for the next one. The active state of the
 * GameOver panel doubles as the record that the game has ended, so Over, the piece count and the
 * taps all depend on it.
 */
#include "minigames/RecyclingGame.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "core/SharedReferences.h"
#include "core/UnifiedEvents.h"
#include "economy/ScoreManager.h"
#include "hud/PieceFlight.h"
#include "platform/Animator.h"
#include "platform/DumpRegistry.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "trash/TrashContainer.h"

using Enums::Product;

namespace {

// The answers are treated as one unbroken run of Product values from first to last: pieces are
// drawn from that run, and the distance from the first picks the bin opening.
constexpr int kFirstAnswer = static_cast<int>(Product::RecycledGlass);
constexpr int kLastAnswer = static_cast<int>(Product::RecycledCloth);

}  // namespace

void RecyclingGame::Awake() {
    if (engine::DumpRegistry* registry = engine::DumpRegistry::Find(scene())) {
        registry->Add("recycling", sceneObject(), [this]() -> nlohmann::ordered_json {
            // A closed panel reports null, so queue data left from the last opening is not taken
            // for a running game.
            if (!sceneObject().activeInHierarchy()) {
                return nullptr;
            }
            return DumpState();
        });
    }
}

void RecyclingGame::OnEnable() {
    CurrentTargetBin = 0;
    TargetBin = TrashContainer::All(scene());
    if (Frame != nullptr) {
        Frame->color = Constants::COLOR_RECYCLE_GAME_NEUTRAL;
    }
    Candidates.clear();
    sorted_ = 0;
    engine::Random& random = SharedReferences::Instance->SysRandom();
    for (const TrashContainer* container : TargetBin) {
        // Containers hold a count, not kinds, so the kind of each piece is drawn here. Fills of 2,
        // 0 and 3 queue five pieces. The + 1 is there because Range leaves out its upper bound.
        for (int unit = 0; unit < container->Filled; ++unit) {
            Candidates.push_back(random.Range(kFirstAnswer, kLastAnswer + 1));
        }
    }
    // The end panel goes first, so a game that opens with nothing to sort shows it.
    if (GameOver != nullptr) {
        GameOver->SetActive(false);
    }
    SetNextTrash();
}

void RecyclingGame::OnDisable() {
    // The flash stops with the panel; the next opening starts neutral.
    routine_ = 0;
}

bool RecyclingGame::Over() const {
    return GameOver != nullptr && GameOver->activeSelf();
}

void RecyclingGame::SetNextTrash() {
    if (Candidates.empty()) {
        // EndGame must come before ShowLeft, which asks Over whether a piece is still on show. The
        // other way round an empty queue would read "1 piece to sort".
        EndGame();
        ShowLeft();
        return;
    }
    const int answer = Candidates.front();
    // From here the piece exists in CorrectAnswer alone; a wrong answer has to put it back or it
    // is lost.
    Candidates.pop_front();
    CorrectAnswer = static_cast<Product>(answer);
    SharedReferences* references = SharedReferences::Instance;
    const auto found = references->SpriteResources.find(CorrectAnswer);
    const std::vector<const engine::Sprite*>* sprites =
        found == references->SpriteResources.end() ? nullptr : found->second;
    // A product without pictures leaves the previous picture standing, while the answer still
    // changes.
    if (TargetImage != nullptr && sprites != nullptr && !sprites->empty()) {
        const int pick = references->SysRandom().Range(0, static_cast<int>(sprites->size()));
        TargetImage->sprite = (*sprites)[static_cast<size_t>(pick)];
    }
    ShowLeft();
}

void RecyclingGame::ShowLeft() {
    if (LeftText != nullptr) {
        // The piece on show has left the queue, so it is added back: four queued and one shown
        // read "5 pieces".
        const size_t left = Candidates.size() + (Over() ? 0 : 1);
        LeftText->text = std::to_string(left) + (left == 1 ? " piece" : " pieces") + " to sort";
    }
}

void RecyclingGame::OnBinClick(Product type) {
    if (Over()) {
        return;  // every piece is sorted
    }
    if (type == CorrectAnswer) {
        OnCorrectAnswer();
    } else {
        OnIncorrectAnswer();
    }
    // Comes after the answer is handled, because both handlers still need the current
    // CorrectAnswer and picture. A last piece sorted wrongly is back in the queue by now and is
    // shown again at once.
    SetNextTrash();
}

void RecyclingGame::OnCorrectAnswer() {
    Flash(Constants::COLOR_RECYCLE_GAME_CORRECT);
    if (Flight != nullptr && TargetImage != nullptr) {
        // RecycledGlass gives 0, the first opening. The order of BinOpenings must follow the order
        // of the Product values.
        const auto bin = static_cast<size_t>(static_cast<int>(CorrectAnswer) - kFirstAnswer);
        Flight->Fly(TargetImage->sprite, BinOpenings.at(bin));
    }
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetProduct(CorrectAnswer, 1, true);
        score->SetExperience(1);
    }
    // Trash leaves the containers on right answers alone, so closing the game early keeps the
    // unsorted rest.
    TakeTrash();
    ++sorted_;
    if (TargetImage != nullptr) {
        if (auto* look = TargetImage->sceneObject().GetComponent<engine::Animator>()) {
            look->SetTrigger("appear");
        }
    }
    if (UnifiedEvents* events = UnifiedEvents::Instance) {
        events->OnRecycle.Invoke();
    }
}

void RecyclingGame::TakeTrash() {
    // Emptied containers are passed over, also one emptied elsewhere while the game is open;
    // the search never runs past the last container.
    const int last = static_cast<int>(TargetBin.size()) - 1;
    while (CurrentTargetBin < last &&
           TargetBin[static_cast<size_t>(CurrentTargetBin)]->Filled < 1) {
        ++CurrentTargetBin;
    }
    if (CurrentTargetBin <= last) {
        TargetBin[static_cast<size_t>(CurrentTargetBin)]->ConsumeTrash();
    }
}

void RecyclingGame::OnIncorrectAnswer() {
    Flash(Constants::COLOR_RECYCLE_GAME_INCORRECT);
    if (TargetImage != nullptr) {
        if (auto* shake = TargetImage->sceneObject().GetComponent<engine::Animator>()) {
            shake->SetTrigger("start");
        }
    }
    // The count of pieces left does not fall. With glass shown and plastic, cloth queued, a wrong
    // tap makes the queue plastic, cloth, glass.
    Candidates.push_back(static_cast<int>(CorrectAnswer));
}

void RecyclingGame::EndGame() {
    if (GameOver != nullptr) {
        GameOver->SetActive(true);
    }
}

void RecyclingGame::Flash(engine::Color32 colour) {
    // An older flash would otherwise turn the frame neutral too early: with answers at 0 s and
    // 0.15 s, the first would end the second flash after 0.05 s.
    if (routine_ != 0) {
        StopCoroutine(routine_);
        routine_ = 0;
    }
    routine_ = StartCoroutine(Flicker(colour));
}

engine::Routine RecyclingGame::Flicker(engine::Color32 colour) {
    if (Frame != nullptr) {
        Frame->color = colour;
    }
    co_await engine::WaitSeconds{FLASH_SECONDS};
    if (Frame != nullptr) {
        Frame->color = Constants::COLOR_RECYCLE_GAME_NEUTRAL;
    }
    // Tells Flash that nothing is left to stop.
    routine_ = 0;
}

nlohmann::ordered_json RecyclingGame::DumpState() const {
    nlohmann::ordered_json containers = nlohmann::ordered_json::array();
    for (const TrashContainer* container : TargetBin) {
        containers.push_back(container->Filled);
    }
    // "queue" leaves out the piece on show, unlike LeftText. "piece" is null once the game is
    // over, because CorrectAnswer still holds the last piece sorted.
    return {{"queue", Candidates.size()},
            {"piece", Over() ? nlohmann::ordered_json(nullptr)
                             : nlohmann::ordered_json(Enums::Name(CorrectAnswer))},
            {"pieceSprite", TargetImage && TargetImage->sprite && !Over()
                                ? nlohmann::ordered_json(TargetImage->sprite->name)
                                : nlohmann::ordered_json(nullptr)},
            {"sorted", sorted_},
            {"containers", containers},
            {"currentContainer", CurrentTargetBin},
            {"flash", Frame == nullptr                                          ? "none"
                      : Frame->color == Constants::COLOR_RECYCLE_GAME_CORRECT   ? "correct"
                      : Frame->color == Constants::COLOR_RECYCLE_GAME_INCORRECT ? "incorrect"
                                                                                : "none"},
            {"over", Over()}};
}
