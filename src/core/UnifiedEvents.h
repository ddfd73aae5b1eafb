#pragma once

#include "platform/Event.h"
#include "platform/Singleton.h"

/// The hub of game-wide events that tasks and tutorials count. The events exist from the
/// object's creation, before anyone listens.
class UnifiedEvents : public engine::Singleton<UnifiedEvents> {
  public:
    engine::SimpleEvent OnVerticalGardenUsed;  ///< two seeds sown into a vertical garden
    engine::SimpleEvent OnRecycle;             ///< each right answer in the sorting game
    engine::SimpleEvent OnFieldPloughed;       ///< a newly placed plough starts
    engine::IntEvent OnTrashAdded;             ///< trash units a recycle bin received
    engine::SimpleEvent OnSlotsPlayed;         ///< a slot-machine spin
    engine::BoolEvent OnTopTrumpCompleted;     ///< a card game ended; true when the player won
    engine::IntIntEvent OnProductAdded;        ///< (Product, amount added)
    engine::IntEvent OnCarbonCaptured;         ///< CO2 delta
    engine::IntIntEvent OnDiamondsConverted;   ///< (coins bought, diamonds paid)
    engine::IntEvent OnDiamondsChanged;        ///< diamond delta
    engine::SimpleEvent OnRewardAdComplete;    ///< never raised: no advert ever completes
    engine::SimpleEvent OnTrashCollected;      ///< a piece of trash was tapped up
    engine::SimpleEvent OnAnimalAppeared;      ///< an oily animal washed up on the shore
};
