#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/Enums.h"
#include "platform/Math.h"
#include "platform/Singleton.h"
#include "platform/Ui.h"

class TrashContainer;
class PieceFlight;

/// The recycling game (this behaviour sits on the game's frame, so it hears each opening): the
/// trash of every container is queued up, one piece is shown at a time, and the player taps the
/// bin it belongs in. A right answer pays one unit of that recycled product and one experience
/// point, takes one unit of trash from the containers for good and raises
/// UnifiedEvents::OnRecycle; a wrong one sends the piece to the back of the queue. The game ends
/// when the queue is empty. Nothing of it is stored: the containers keep what is left.
class RecyclingGame : public engine::Singleton<RecyclingGame> {
  public:
    /// How long the frame shows green or red after an answer, in seconds.
    static constexpr double FLASH_SECONDS = 0.2;

    // Scene references, set by the content.
    engine::Image* TargetImage = nullptr;
    engine::Image* Frame = nullptr;
    engine::SceneObject* GameOver = nullptr;
    /// How many pieces are still to sort, the one shown included.
    engine::Text* LeftText = nullptr;
    /// The picture of a rightly sorted piece flying into its bin.
    PieceFlight* Flight = nullptr;
    /// Where each bin's opening is, for the flight, by answer (glass, plastic, fabric).
    std::array<engine::Vector2, 3> BinOpenings{};

    /// Every trash container on the map when the game opened, in scene order.
    std::vector<TrashContainer*> TargetBin;
    /// The container trash is taken from next.
    int CurrentTargetBin = 0;
    /// The pieces still to sort, each its right answer: RecycledGlass, RecycledPlastic or
    /// RecycledCloth.
    std::deque<int> Candidates;
    Enums::Product CorrectAnswer = Enums::Product::RecycledGlass;

    // The three bin buttons.
    void OnGlassClick() { OnBinClick(Enums::Product::RecycledGlass); }
    void OnPlasticClick() { OnBinClick(Enums::Product::RecycledPlastic); }
    void OnFabricClick() { OnBinClick(Enums::Product::RecycledCloth); }

    /// The running frame flash, 0 when none.
    uint64_t Routine() const { return routine_; }
    bool Over() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnBinClick(Enums::Product type);
    void SetNextTrash();
    void OnCorrectAnswer();
    void OnIncorrectAnswer();
    void EndGame();
    /// Replaces the running flash with one of `colour`.
    void Flash(engine::Color32 colour);
    engine::Routine Flicker(engine::Color32 colour);
    /// Takes one unit from the first container from CurrentTargetBin on that holds any.
    void TakeTrash();
    void ShowLeft();
    nlohmann::ordered_json DumpState() const;

    uint64_t routine_ = 0;
    int sorted_ = 0;
};
